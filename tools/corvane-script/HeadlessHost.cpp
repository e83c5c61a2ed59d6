#include "HeadlessHost.h"

#include "Guard.h"
#include "ifsdfrm.h"

void HeadlessReceiveView::setLastLine(std::string_view text) {
    if (m_lines == 0) m_lines = 1;
    m_last = text;
}

void HeadlessReceiveView::addEmptyLine() {
    m_lines = std::max(m_lines, 1) + 1;
    m_last.clear();
}

void HeadlessReceiveView::clear() {
    m_lines = 0;
    m_last.clear();
}

void HeadlessReceiveView::appendHex(std::string_view text) {
    if (m_lines == 0) m_lines = 1;
    m_last += text;
}

HeadlessHost::HeadlessHost(const PortOptions& options) : m_options(options) {
    m_driver.setDevicePath(options.device);
    m_driver.setComPortInBufSize(8192);
    m_driver.setEnableDTROnOpen(false);
    m_driver.setCustomBR(options.customSpeed);
    m_driver.setComPortSpeed(options.speed);
    m_driver.setComPortDataBits(options.dataBits);
    m_driver.setComPortParity(options.parity);
    m_driver.setComPortStopBits(options.stopBits);
    m_driver.setComPortHwHandshaking(options.hw);
    m_driver.setComPortSwHandshaking(options.sw);
    m_driver.OnReceiveData = [this](TCommPortDriver*, const uint8_t* bytes, int size) {
        m_pipeline.receive(bytes, size);
    };
    m_pipeline.takeLineErrors = [this] { return m_driver.TakeLineErrors(); };
}

HeadlessHost::~HeadlessHost() {
    m_driver.ClosePort();
}

bool HeadlessHost::connect() {
    return !m_options.device.isEmpty() && m_driver.OpenPort();
}

RxGraph& HeadlessHost::rxGraph() {
    // Drawing text needs the toolkit: the same display rule as script windows.
    corvane::script::EnsureWidgetApplication();
    if (!m_graph) m_graph = std::make_unique<RxGraph>();
    return *m_graph;
}

uint8_t HeadlessHost::takeReceivedByte() {
    return std::exchange(m_state.receivedByte, uint8_t{0});
}

std::string HeadlessHost::takeReceivedLine() {
    return std::exchange(m_state.receivedLine, std::string());
}

void HeadlessHost::selectChoice(Choice choice, int item) {
    switch (choice) {
    case Choice::BaudRate:
        m_driver.setComPortSpeed(static_cast<TComPortBaudRate>(item + br600));
        break;
    case Choice::DataBits:
        m_driver.setComPortDataBits(static_cast<TComPortDataBits>(item));
        break;
    case Choice::Parity:
        m_driver.setComPortParity(static_cast<TComPortParity>(item));
        break;
    }
}

void HeadlessHost::pressConnect() {
    if (m_driver.IsOpen())
        m_driver.ClosePort();
    else
        connect();
}

void HeadlessHost::setPortSpeed(int bitsPerSecond) {
    for (int rate = br600; rate <= br57600; ++rate)
        if (baudRateValue(static_cast<TComPortBaudRate>(rate)) == bitsPerSecond)
            m_driver.setComPortSpeed(static_cast<TComPortBaudRate>(rate));
}

void HeadlessHost::loadScriptFile(const std::string&) {
    throw CorvaneError("%SCRS needs the script window of the desktop program");
}
