#pragma once

#include "serial/ComDrv32.h"
#include "session/CaptureLog.h"
#include "session/DeviceReturnWatch.h"
#include "session/PortChoices.h"
#include "session/ReceivePipeline.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

namespace corvane {

class ReceiveView;

// One serial port and everything that belongs to it, without widgets: the driver, the port
// choices and their mapping onto it, the receive pipeline with its counters and latches, and the
// capture log, and what happens when the device goes away (the port is closed, the log kept
// whole) and comes back (reopened with the same settings while automatic reconnecting is on).
// The main window is a view over one session; the headless runner uses another.
class PortSession : public QObject {
    Q_OBJECT
public:
    // The backend defaults to the POSIX one; tests pass a scripted backend. The view is the
    // receive box the pipeline writes to; it must outlive the session.
    explicit PortSession(ReceiveView& view, std::unique_ptr<SerialBackend> backend = nullptr,
                         QObject* parent = nullptr);
    ~PortSession() override;

    TCommPortDriver& driver() { return m_driver; }
    ConsoleState& console() { return m_console; }
    CaptureLog& captureLog() { return m_log; }
    ReceivePipeline& pipeline() { return m_pipeline; }

    const PortChoices& choices() const { return m_choices; }
    // A device named directly instead of a COM number (the headless runner's --port).
    void setDevicePath(const QString& path) { m_driver.setDevicePath(path); }
    // Kept for the next apply or choice of "custom"; the driver is not touched.
    void setCustomSpeed(int32_t bitsPerSecond) { m_choices.customSpeed = bitsPerSecond; }
    // Each choice goes to the driver at once (an open port is re-applied).
    void chooseSpeed(int item);
    void chooseDataBits(int item);
    void chooseParity(int item);
    void chooseStopBits(int item);
    void chooseHandshaking(int item);
    // Every choice but the stop bits, as a change of port applies them.
    void applyChoices(const PortChoices& choices);
    bool rtsOnTx() const { return m_choices.handshakingItem == PortChoices::rtsOnTxItem; }

    bool isOpen() const { return m_driver.IsOpen(); }
    // Opens the port of the choices (or the device path); false when it cannot be opened. A user's
    // open or close ends the wait for a device that went away.
    bool open();
    void close();
    // Why the last open failed, in lines: the program's own "Error: port is not available", then
    // the device, the system's reason and what to do.
    QString openFailureText() const;

    // While on, a device that went away is watched for and reopened when it returns.
    void setAutoReconnect(bool on);
    bool autoReconnect() const { return m_autoReconnect; }
    bool waitingForDevice() const { return m_return.active(); }

    // One receive event of the driver; a failure is shown through the guard.
    void receive(const uint8_t* data, int size);

    // The port half of the macro language's and the script routines' host.
    void sendText(const std::string& bytes) { m_driver.SendText(bytes); }
    void setRTS(bool on) { m_driver.SetRTS(on); }
    void setBreak(bool on) { m_driver.SetBreak(on); }
    void setPortSpeed(int bitsPerSecond) { applyMacroSpeed(m_driver, bitsPerSecond); }
    void addToTxCounter(int count) { addToCounter(m_console.txCount, count); }
    // The received-byte and received-line latches; reading clears them.
    uint8_t takeReceivedByte();
    std::string takeReceivedLine();

signals:
    // The device went away: the port is closed already and an open capture log is complete.
    void deviceLost(const QString& device);
    // The device came back and is open again with the same settings.
    void reconnected(const QString& device);

private:
    void onDeviceLost(const QString& device);
    void tryReconnect();
    bool openDevice(const QString& path);

    TCommPortDriver m_driver;
    PortChoices m_choices;
    ConsoleState m_console;
    CaptureLog m_log;
    ReceivePipeline m_pipeline;
    DeviceReturnWatch m_return;
    QString m_stableName; // the /dev/serial/by-id link of the open device, if it has one
    bool m_autoReconnect = false;
};

} // namespace corvane
