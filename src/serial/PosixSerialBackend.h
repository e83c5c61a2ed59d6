#pragma once

#include "serial/SerialBackend.h"

namespace corvane {

// A serial device through termios and the Linux serial ioctls, opened non-blocking and
// exclusively.
class PosixSerialBackend final : public SerialBackend {
public:
    PosixSerialBackend() = default;
    ~PosixSerialBackend() override;
    PosixSerialBackend(const PosixSerialBackend&) = delete;
    PosixSerialBackend& operator=(const PosixSerialBackend&) = delete;

    OpenResult open(const QString& path) override;
    void close() override;
    bool isOpen() const override { return m_fd >= 0; }
    bool configure(const SerialSettings& settings) override;
    int read(uint8_t* buffer, int maxBytes) override;
    int write(const uint8_t* data, int count) override;
    void waitForOutputRoom(int ms) override;
    void discard() override;
    void setDtr(bool on) override;
    void setRts(bool on) override;
    void setBreak(bool on) override;
    ModemInputs modemInputs() override;
    LineErrorCounts takeLineErrors() override;
    int outputQueued() override;
    bool deviceGone() override;

private:
    void setModemLine(int line, bool on);
    // Current kernel error counters; nothing when the device keeps none.
    bool readCounters(LineErrorCounts& counts) const;
    // Remembers a failure that says the device has vanished.
    void noteFailure(int error);

    int m_fd = -1;
    QByteArray m_path; // as opened, to notice its removal
    bool m_lost = false;
    LineErrorCounts m_counted;
};

} // namespace corvane
