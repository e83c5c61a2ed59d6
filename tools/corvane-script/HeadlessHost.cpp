/*
 * Copies the command line's port options into a session once, in the constructor, and then lets
 * scripts and macros drive that session. Construction does not call open(); that waits for
 * connect() or pressConnect().
 */
#include "HeadlessHost.h"

#include "platform/Guard.h"
#include "platform/WidgetApplication.h"

namespace corvane {

HeadlessHost::HeadlessHost(const PortOptions& options) : m_options(options) {
    m_session.setDevicePath(options.device);
    m_session.chooseStopBits(options.choices.stopBitsItem);
    m_session.applyChoices(options.choices);
    m_session.setAutoReconnect(options.reconnect);
}

bool HeadlessHost::connect() {
    return !m_options.device.isEmpty() && m_session.open();
}

RxGraph& HeadlessHost::rxGraph() {
    // Drawing text needs the toolkit: the same display rule as script windows.
    ensureWidgetApplication();
    // Made on the first call; later calls return the same graph, so what was drawn stays.
    if (!m_graph) m_graph = std::make_unique<RxGraph>();
    return *m_graph;
}

void HeadlessHost::selectChoice(Choice choice, int item) {
    switch (choice) {
    case Choice::BaudRate:
        m_session.chooseSpeed(item);
        break;
    case Choice::DataBits:
        m_session.chooseDataBits(item);
        break;
    case Choice::Parity:
        m_session.chooseParity(item);
        break;
    }
}

void HeadlessHost::pressConnect() {
    // Works as a toggle. The result of connect() is dropped, so a caller learns of a failed open
    // from portIsOpen().
    if (m_session.isOpen())
        m_session.close();
    else
        connect();
}

void HeadlessHost::loadScriptFile(const std::string&) {
    throw CorvaneError("%SCRS needs the script window of the desktop program");
}

} // namespace corvane
