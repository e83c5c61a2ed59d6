#pragma once

#include <QString>
#include <cstdint>

namespace corvane {

enum class SerialParity { None, Odd, Even, Mark, Space };
enum class SerialStopBits { One, OneAndHalf, Two };

// Line settings of one device, free of the driver's types.
struct SerialSettings {
    int32_t baudRate = 9600; // bit/s; 0 or less is refused
    int dataBits = 8;        // 5 to 8
    SerialParity parity = SerialParity::None;
    SerialStopBits stopBits = SerialStopBits::One;
    bool rtsCts = false;  // hardware flow control
    bool xonXoff = false; // software flow control both ways, XON 17, XOFF 19

    bool operator==(const SerialSettings&) const = default;
};

// The modem input lines that are on.
struct ModemInputs {
    bool cts = false;
    bool dsr = false;
    bool ring = false;
    bool carrier = false;

    bool operator==(const ModemInputs&) const = default;
};

// How many line errors of each kind occurred.
struct LineErrorCounts {
    unsigned frame = 0;
    unsigned parity = 0;
    unsigned overrun = 0;
    unsigned brk = 0;
    unsigned bufferOverrun = 0; // input queue overflow

    bool operator==(const LineErrorCounts&) const = default;
};

// Why a device did not open.
enum class OpenFailure { None, NoDevice, NoPermission, Busy, NotSerial, Other };

struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    int systemError = 0; // errno of the failing call, 0 when none
    explicit operator bool() const { return failure == OpenFailure::None; }
};

// One serial device held open by the program. Every call on a device that is not open, or
// that the device refuses, fails quietly: reads and writes report -1, queries report nothing.
class SerialBackend {
public:
    virtual ~SerialBackend() = default;

    // Opens the device at `path` for this program alone; the failure says why it did not.
    virtual OpenResult open(const QString& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Raw transfer with the given framing and flow control; false (and nothing changed) when
    // the device refuses the settings.
    virtual bool configure(const SerialSettings& settings) = 0;

    // Never block. read: bytes taken (0 when nothing has arrived), -1 on failure.
    // write: bytes the device took (0 when it has no room), -1 on failure.
    virtual int read(uint8_t* buffer, int maxBytes) = 0;
    virtual int write(const uint8_t* data, int count) = 0;
    // Sleeps until the device may take output again, at most `ms` milliseconds.
    virtual void waitForOutputRoom(int ms) = 0;

    // Drops everything pending in both queues.
    virtual void discard() = 0;

    virtual void setDtr(bool on) = 0;
    virtual void setRts(bool on) = 0;
    virtual void setBreak(bool on) = 0;

    // Devices without modem lines or error counters (pseudo-terminals) report none.
    virtual ModemInputs modemInputs() = 0;
    // The errors since the previous call (or since open).
    virtual LineErrorCounts takeLineErrors() = 0;
    // Bytes waiting in the output queue; 0 when unknown.
    virtual int outputQueued() = 0;

    // The open device has gone away (unplugged, hung up, its path removed). Never blocks.
    virtual bool deviceGone() = 0;
};

} // namespace corvane
