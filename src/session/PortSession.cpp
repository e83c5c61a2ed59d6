/*
 * Ties the driver to the receive pipeline and brings the port back after its device has gone.
 * Received bytes go from the driver's callback through receive() into the pipeline, which asks the
 * driver for its line errors in return. A lost device goes through onDeviceLost() to the watch,
 * whose changed signal leads to tryReconnect(); a successful reopening stops the watch and emits
 * reconnected.
 */
#include "session/PortSession.h"

#include "platform/Guard.h"
#include "serial/OpenFailureText.h"
#include "serial/SerialDevices.h"

#include <utility>

namespace corvane {

PortSession::PortSession(ReceiveView& view, std::unique_ptr<SerialBackend> backend, QObject* parent)
    : QObject(parent), m_driver(std::move(backend)), m_pipeline(view, m_console, m_log) {
    m_driver.setComPort(pnCOM1);
    m_driver.setComPortInBufSize(8192);
    m_driver.setEnableDTROnOpen(false);
    m_driver.setCustomBR(4800);
    m_driver.OnReceiveData = [this](TCommPortDriver*, const uint8_t* bytes, int size) {
        receive(bytes, size);
    };
    m_pipeline.takeLineErrors = [this] { return m_driver.TakeLineErrors(); };
    m_driver.OnDeviceLost = [this](TCommPortDriver*, const QString& device) { onDeviceLost(device); };
    connect(&m_return, &DeviceReturnWatch::changed, this, &PortSession::tryReconnect);
}

// Closing happens while all members still exist. m_driver is declared first and so destroyed last,
// after the pipeline and the log that its callbacks use.
PortSession::~PortSession() {
    m_driver.ClosePort();
}

void PortSession::chooseSpeed(int item) {
    m_choices.speedItem = item;
    applySpeedItem(m_driver, item, m_choices.customSpeed);
}

void PortSession::chooseDataBits(int item) {
    m_choices.dataBitsItem = item;
    applyDataBitsItem(m_driver, item);
}

void PortSession::chooseParity(int item) {
    m_choices.parityItem = item;
    applyParityItem(m_driver, item);
}

void PortSession::chooseStopBits(int item) {
    m_choices.stopBitsItem = item;
    applyStopBitsItem(m_driver, item);
}

void PortSession::chooseHandshaking(int item) {
    m_choices.handshakingItem = item;
    applyHandshakingItem(m_driver, item);
}

void PortSession::applyChoices(const PortChoices& choices) {
    m_choices = choices;
    applyPortChoices(m_driver, choices);
}

bool PortSession::open() {
    m_return.stop();
    if (!m_driver.OpenPort()) return false;
    // Kept from the time the port is open, so that onDeviceLost() can pass it to the watch later.
    m_stableName = stableDeviceName(m_driver.OpenedDevice());
    return true;
}

void PortSession::close() {
    m_return.stop();
    m_driver.ClosePort();
}

QString PortSession::openFailureText() const {
    return QStringLiteral("Error: port is not available\n") +
           openFailureDetails(m_driver.LastOpenResult(), m_driver.OpenedDevice());
}

void PortSession::setAutoReconnect(bool on) {
    m_autoReconnect = on;
    // Switching on counts from the next loss: a device lost while this was off is not watched for.
    if (!on) m_return.stop();
}

void PortSession::onDeviceLost(const QString& device) {
    // What arrived before the device went is in the log file before anyone hears of the loss.
    guarded([this] { m_log.flush(); });
    if (m_autoReconnect) m_return.start(device, m_stableName);
    emit deviceLost(device);
}

void PortSession::tryReconnect() {
    const QString path = m_return.presentPath();
    if (path.isEmpty()) return;
    // A path that is present may still refuse to open, so a failure asks for a later retry and
    // emits nothing.
    if (!openDevice(path)) {
        m_return.retryLater();
        return;
    }
    m_return.stop();
    emit reconnected(path);
}

// The device by its path now, which after a replug may differ from the COM number's.
bool PortSession::openDevice(const QString& path) {
    const QString configured = m_driver.devicePath();
    m_driver.setDevicePath(path);
    const bool opened = m_driver.OpenPort();
    // Put back whether or not the opening worked: with /dev/ttyUSB0 configured and the device
    // reopened as /dev/ttyUSB1, the next open() still uses /dev/ttyUSB0.
    m_driver.setDevicePath(configured);
    return opened;
}

void PortSession::receive(const uint8_t* data, int size) {
    guarded([&] { m_pipeline.receive(data, size); });
}

uint8_t PortSession::takeReceivedByte() {
    // A result of 0 means either a received zero byte or nothing received since the last call.
    return std::exchange(m_console.receivedByte, uint8_t{0});
}

std::string PortSession::takeReceivedLine() {
    return std::exchange(m_console.receivedLine, std::string());
}

} // namespace corvane
