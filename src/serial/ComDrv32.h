#pragma once

#include "serial/SerialBackend.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

// Ordinals are used directly by the main window's radio groups.
using TComPortNumber = int; // pnCOM1 (0) .. pnCOM70 (69)
constexpr TComPortNumber pnCOM1 = 0;
constexpr TComPortNumber pnCOM70 = 69;

enum TComPortBaudRate {
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br28800,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000,
    brCustom
};
enum TComPortDataBits { db5BITS, db6BITS, db7BITS, db8BITS };
enum TComPortStopBits { sb1BITS, sb1HALFBITS, sb2BITS };
enum TComPortParity { ptNONE, ptODD, ptEVEN, ptMARK, ptSPACE };
enum TComPortHwHandshaking { hhNONE, hhRTSCTS };
enum TComPortSwHandshaking { shNONE, shXONXOFF };

enum TModemLine : unsigned { msCTS = 1, msDSR = 2, msRING = 4, msRLSD = 8 };
using TModemLines = unsigned;

enum TLineError : unsigned {
    leFrame = 1,
    leParity = 2,
    leOverrun = 4,
    leBreak = 8,
    leIO = 16,
    leMode = 32,
    leRxOverflow = 64,
    leTxFull = 128
};
using TLineErrors = unsigned;

// Speed in bit/s of a rate other than brCustom.
int baudRateValue(TComPortBaudRate rate);

class TCommPortDriver;
using TComPortReceiveDataEvent = std::function<void(TCommPortDriver* sender, const uint8_t* data, int size)>;
using TComPortDeviceLostEvent = std::function<void(TCommPortDriver* sender, const QString& device)>;

// The one serial port of the program: opens it by COM number, polls it on the event loop and
// hands what arrives to OnReceiveData. Operations on a closed port do nothing.
class TCommPortDriver : public QObject {
    Q_OBJECT
public:
    // The backend defaults to the POSIX one; tests pass a scripted backend.
    explicit TCommPortDriver(std::unique_ptr<SerialBackend> backend = nullptr, QObject* parent = nullptr);
    ~TCommPortDriver() override;

    TComPortNumber ComPort() const { return m_comPort; }
    void setComPort(TComPortNumber port);
    TComPortBaudRate ComPortSpeed() const { return m_speed; }
    void setComPortSpeed(TComPortBaudRate speed);
    TComPortDataBits ComPortDataBits() const { return m_dataBits; }
    void setComPortDataBits(TComPortDataBits bits);
    TComPortStopBits ComPortStopBits() const { return m_stopBits; }
    void setComPortStopBits(TComPortStopBits bits);
    TComPortParity ComPortParity() const { return m_parity; }
    void setComPortParity(TComPortParity parity);
    TComPortHwHandshaking ComPortHwHandshaking() const { return m_hw; }
    void setComPortHwHandshaking(TComPortHwHandshaking hw);
    TComPortSwHandshaking ComPortSwHandshaking() const { return m_sw; }
    void setComPortSwHandshaking(TComPortSwHandshaking sw);
    uint16_t ComPortInBufSize() const { return m_inBufSize; }
    void setComPortInBufSize(uint16_t size);
    uint16_t ComPortOutBufSize() const { return m_outBufSize; }
    void setComPortOutBufSize(uint16_t size);
    uint16_t ComPortPollingDelay() const { return m_pollingDelay; }
    void setComPortPollingDelay(uint16_t ms);
    bool EnableDTROnOpen() const { return m_enableDtrOnOpen; }
    void setEnableDTROnOpen(bool enable) { m_enableDtrOnOpen = enable; }
    uint16_t OutputTimeout() const { return m_outputTimeout; }
    void setOutputTimeout(uint16_t ms) { m_outputTimeout = ms; }
    int32_t CustomBR() const { return m_customBR; }
    void setCustomBR(int32_t bps);

    // A device named directly (the headless runner's --port), used instead of the COM number.
    void setDevicePath(const QString& path) { m_devicePath = path; }
    const QString& devicePath() const { return m_devicePath; }

    TComPortReceiveDataEvent OnReceiveData;
    // The open device went away (unplugged, hung up, its path removed). Called once, after
    // the driver has closed the port itself, with the device path it had opened.
    TComPortDeviceLostEvent OnDeviceLost;

    bool OpenPort();
    // Why the last OpenPort failed (success when it opened), and the device it tried; a port
    // number without a device gives NoDevice and an empty path.
    const OpenResult& LastOpenResult() const { return m_lastOpen; }
    QString OpenedDevice() const { return m_openedDevice; }
    void ClosePort();
    bool IsOpen() const;
    void ApplySettings();
    int32_t SendBytes(const uint8_t* data, int32_t count);
    bool SendText(const std::string& text);
    int32_t ReadPending(std::string& text);
    void SetDTR(bool on);
    void SetRTS(bool on);
    void SetBreak(bool on);
    TModemLines ModemLines();
    TLineErrors TakeLineErrors();
    uint16_t OutputFree();

    SerialBackend& backend() { return *m_backend; }

private:
    void poll();
    // Fills the read buffer from the device, at most `limit` bytes; false in `more` when the
    // device had nothing further.
    int fillReadBuffer(int limit, bool& more);
    // Closes the port of a vanished device and reports it.
    void loseDevice();
    SerialSettings lineSettings() const;
    int pollInterval() const;
    int readSize() const;
    void replaceReadBuffer();

    std::unique_ptr<SerialBackend> m_backend;
    QTimer m_pollTimer;
    std::vector<uint8_t> m_readBuffer;
    bool m_inReceiveEvent = false;
    unsigned m_openings = 0; // tells a poll that a handler closed (and maybe reopened) the port
    OpenResult m_lastOpen;
    QString m_openedDevice;

    TComPortNumber m_comPort = pnCOM1;
    TComPortBaudRate m_speed = br9600;
    TComPortDataBits m_dataBits = db8BITS;
    TComPortStopBits m_stopBits = sb1BITS;
    TComPortParity m_parity = ptNONE;
    TComPortHwHandshaking m_hw = hhNONE;
    TComPortSwHandshaking m_sw = shNONE;
    uint16_t m_inBufSize = 2048;
    uint16_t m_outBufSize = 2048;
    uint16_t m_pollingDelay = 50;
    bool m_enableDtrOnOpen = true;
    uint16_t m_outputTimeout = 4000;
    int32_t m_customBR = 9600;
    QString m_devicePath;
};

} // namespace corvane
