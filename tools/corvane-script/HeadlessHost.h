#pragma once

#include "CaptureLog.h"
#include "ComDrv32.h"
#include "MacroHost.h"
#include "MacroSender.h"
#include "ReceivePipeline.h"
#include "ReceiveView.h"
#include "RxGraph.h"
#include "ScriptMainWindow.h"

#include <QString>
#include <memory>

// The line a headless run talks to: a device and its settings from the command line.
struct PortOptions {
    QString device; // empty: no port
    TComPortBaudRate speed = br9600;
    int32_t customSpeed = 0;
    TComPortDataBits dataBits = db8BITS;
    TComPortParity parity = ptNONE;
    TComPortStopBits stopBits = sb1BITS;
    TComPortHwHandshaking hw = hhNONE;
    TComPortSwHandshaking sw = shNONE;
};

// The receive box of a program without windows: only what the line assembly needs.
class HeadlessReceiveView final : public ReceiveView {
public:
    bool isEmpty() const override { return m_lines == 0; }
    int lineCount() const override { return m_lines; }
    int displayLineCount() override { return m_lines; }
    std::string lastLine() const override { return m_last; }
    void setLastLine(std::string_view text) override;
    void addEmptyLine() override;
    void clear() override;
    void appendHex(std::string_view text) override;
    void addColumnLine(Column, std::string_view) override {}
    void setFollowNewLines(bool) override {}
    void flush() override {}

private:
    int m_lines = 0;
    std::string m_last;
};

// What the script routines reach in a headless run: the port with the same receive pipeline
// and macro language as the desktop program, and a graph made when a script first draws.
class HeadlessHost final : public ScriptMainWindow, public MacroHost {
public:
    explicit HeadlessHost(const PortOptions& options);
    ~HeadlessHost() override;

    // Opens the port of the options, if any; false when it cannot be opened.
    bool connect();

    // ScriptMainWindow
    TCommPortDriver& portDriver() override { return m_driver; }
    RxGraph& rxGraph() override;
    uint8_t takeReceivedByte() override;
    std::string takeReceivedLine() override;
    void selectChoice(Choice choice, int item) override;
    void sendMacro(const std::string& macro) override { m_macro.SendMacro(macro); }
    void pressConnect() override;
    void setScriptState(const QString&) override {}

    // MacroHost: there are no windows, so no bank, log or script window to press.
    bool portIsOpen() override { return m_driver.IsOpen(); }
    void sendText(const std::string& bytes) override { m_driver.SendText(bytes); }
    void setRTS(bool on) override { m_driver.SetRTS(on); }
    void setBreak(bool on) override { m_driver.SetBreak(on); }
    void setPortSpeed(int bitsPerSecond) override;
    bool rtsOnTx() override { return false; }
    bool rtsInverted() override { return false; }
    int sendDelayMs() override { return 0; }
    void appendTxMemo(const std::string&) override {}
    void addToTxCounter(int count) override { addToCounter(m_state.txCount, count); }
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
    TCommPortDriver m_driver;
    ConsoleState m_state;
    CaptureLog m_log;
    HeadlessReceiveView m_view;
    ReceivePipeline m_pipeline{m_view, m_state, m_log};
    MacroSender m_macro{*this};
    std::unique_ptr<RxGraph> m_graph;
};
