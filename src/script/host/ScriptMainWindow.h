#pragma once

#include <QString>
#include <cstdint>
#include <string>

namespace corvane {

class RxGraph;
class TCommPortDriver;

// What scripts reach of the main window: the port, the latches of received data, the port
// choices, the macro language, the Connect button, the graph and the status bar.
class ScriptMainWindow {
public:
    enum class Choice { BaudRate, DataBits, Parity };

    virtual ~ScriptMainWindow() = default;

    virtual TCommPortDriver& portDriver() = 0;
    virtual RxGraph& rxGraph() = 0;
    // The received-byte latch and the received-line latch; reading clears them.
    virtual uint8_t takeReceivedByte() = 0;
    virtual std::string takeReceivedLine() = 0;
    // Selects an item of one of the main window's port choices, as a user's click would.
    virtual void selectChoice(Choice choice, int item) = 0;
    virtual void sendMacro(const std::string& macro) = 0;
    virtual void pressConnect() = 0;
    // The main window's status panel 4 (file-send report and script state).
    virtual void setScriptState(const QString& text) = 0;
};

} // namespace corvane
