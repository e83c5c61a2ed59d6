#include "PortSession.h"

#include "Guard.h"

#include <utility>

PortSession::PortSession(ReceiveView& view, std::unique_ptr<SerialBackend> backend, QObject* parent)
    : QObject(parent), m_driver(std::move(backend)), m_pipeline(view, m_console, m_log) {
    m_driver.setComPort(pnCOM1);
    m_driver.setComPortInBufSize(8192);
    m_driver.setEnableDTROnOpen(false);
    m_driver.setCustomBR(4800);
    m_driver.OnReceiveData = [this](TCommPortDriver*, const uint8_t* bytes, int size) { receive(bytes, size); };
    m_pipeline.takeLineErrors = [this] { return m_driver.TakeLineErrors(); };
}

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
    return m_driver.OpenPort();
}

void PortSession::close() {
    m_driver.ClosePort();
}

void PortSession::receive(const uint8_t* data, int size) {
    guarded([&] { m_pipeline.receive(data, size); });
}

uint8_t PortSession::takeReceivedByte() {
    return std::exchange(m_console.receivedByte, uint8_t{0});
}

std::string PortSession::takeReceivedLine() {
    return std::exchange(m_console.receivedLine, std::string());
}
