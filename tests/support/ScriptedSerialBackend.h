#pragma once

#include "serial/SerialBackend.h"

#include <optional>
#include <string>

namespace corvane {

// A serial device for tests: plays the modem lines and line errors the test sets, records
// DTR, RTS, break and the line settings, and carries bytes through two queues the test reads
// and writes. The driver owns its backend, so tests keep a pointer to it.
class ScriptedSerialBackend final : public SerialBackend {
public:
    // Set by the test.
    OpenResult openResult; // what open gives (success by default)
    bool gone = false;     // unplugged: opens and writes fail, reads fail once `input` is
                           // drained, deviceGone says so
    bool refuseSettings = false;
    std::string input;        // bytes that have arrived, read from the front
    int outputRoom = 1 << 30; // how many more bytes writes may take
    int queuedOutput = 0;     // what outputQueued reports
    ModemInputs lines;        // the modem input lines
    LineErrorCounts errors;   // errors since the last take; taking clears them

    // Recorded.
    QString openedPath;                     // the last path opened
    std::string output;                     // bytes written
    std::optional<SerialSettings> settings; // the last settings accepted
    int configureCalls = 0;
    int discardCalls = 0;
    bool dtr = false;
    bool rts = false;
    bool breakOn = false;

    OpenResult open(const QString& path) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool configure(const SerialSettings& settings) override;
    int read(uint8_t* buffer, int maxBytes) override;
    int write(const uint8_t* data, int count) override;
    void waitForOutputRoom(int ms) override;
    void discard() override;
    void setDtr(bool on) override { dtr = on; }
    void setRts(bool on) override { rts = on; }
    void setBreak(bool on) override { breakOn = on; }
    ModemInputs modemInputs() override { return lines; }
    LineErrorCounts takeLineErrors() override;
    int outputQueued() override { return queuedOutput; }
    bool deviceGone() override { return m_open && gone; }

private:
    bool m_open = false;
};

} // namespace corvane
