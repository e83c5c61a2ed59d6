#pragma once

#include "graph/RxGraph.h"
#include "macro/MacroHost.h"
#include "macro/MacroSender.h"
#include "script/host/ScriptMainWindow.h"
#include "session/HeadlessReceiveView.h"
#include "session/PortSession.h"

#include <QString>
#include <memory>

namespace corvane {

// The line a headless run talks to: a device and its settings from the command line.
struct PortOptions {
    QString device; // empty: no port
    PortChoices choices;
    bool reconnect = false; // reopen the device when it comes back after going away
};

// What the script routines reach in a headless run: a port session with the same receive
// pipeline and macro language as the desktop program, and a graph made when a script first draws.
class HeadlessHost final : public ScriptMainWindow, public MacroHost {
public:
    explicit HeadlessHost(const PortOptions& options);

    // Opens the port of the options, if any; false when it cannot be opened.
    bool connect();
    PortSession& session() { return m_session; }

    // ScriptMainWindow
    TCommPortDriver& portDriver() override { return m_session.driver(); }
    RxGraph& rxGraph() override;
    uint8_t takeReceivedByte() override { return m_session.takeReceivedByte(); }
    std::string takeReceivedLine() override { return m_session.takeReceivedLine(); }
    void selectChoice(Choice choice, int item) override;
    void sendMacro(const std::string& macro) override { m_macro.SendMacro(macro); }
    void pressConnect() override;
    void setScriptState(const QString&) override {}

    // MacroHost: there are no windows, so no bank, log or script window to press.
    bool portIsOpen() override { return m_session.isOpen(); }
    void sendText(const std::string& bytes) override { m_session.sendText(bytes); }
    void setRTS(bool on) override { m_session.setRTS(on); }
    void setBreak(bool on) override { m_session.setBreak(on); }
    void setPortSpeed(int bitsPerSecond) override { m_session.setPortSpeed(bitsPerSecond); }
    bool rtsOnTx() override { return false; }
    bool rtsInverted() override { return false; }
    int sendDelayMs() override { return 0; }
    void appendTxMemo(const std::string&) override {}
    void addToTxCounter(int count) override { m_session.addToTxCounter(count); }
    void pressMacroButton(int) override {}
    bool startLogEnabled() override { return false; }
    void pressStartLog() override {}
    bool stopLogEnabled() override { return false; }
    void pressStopLog() override {}
    bool scriptRunning() override { return false; }
    void pressScriptStop() override {}
    void loadScriptFile(const std::string& fileName) override;
    void pressScriptRun() override {}

private:
    PortOptions m_options;
    HeadlessReceiveView m_view;
    PortSession m_session{m_view};
    MacroSender m_macro{*this};
    std::unique_ptr<RxGraph> m_graph;
};

} // namespace corvane
