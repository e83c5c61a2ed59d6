#pragma once

#include <string>

namespace corvane {

// What the macro language needs from the rest of the program. The main window implements it:
// the port calls go to its TCommPortDriver, the rest to its own controls and to the other
// windows. Message boxes, the shell and waits do not come through here (services(), waitMs()).
class MacroHost {
public:
    virtual ~MacroHost() = default;

    // The serial port; a closed port ignores setRTS, setBreak and sendText.
    virtual bool portIsOpen() = 0;
    // SendText with the given bytes (the language always passes one byte); the result is not used.
    virtual void sendText(const std::string& bytes) = 0;
    virtual void setRTS(bool on) = 0;
    virtual void setBreak(bool on) = 0;
    // Sets the driver's ComPortSpeed to the rate of that many bit/s; called only with
    // 600, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 56000 or 57600.
    virtual void setPortSpeed(int bitsPerSecond) = 0;

    // The main window's transmit controls.
    virtual bool rtsOnTx() = 0;     // HandshakingRG is on "RTS on TX"
    virtual bool rtsInverted() = 0; // RTSinvCB is ticked
    virtual int sendDelayMs() = 0;  // sendDelay, in ms
    virtual void appendTxMemo(const std::string& line) = 0;
    virtual void addToTxCounter(int count) = 0;

    // Presses bMacroN of the macro window (1 to 12); it sends that macro through the language.
    virtual void pressMacroButton(int number) = 0;

    // The capture log buttons StartLog and StopLog of the main window.
    virtual bool startLogEnabled() = 0;
    virtual void pressStartLog() = 0;
    virtual bool stopLogEnabled() = 0;
    virtual void pressStopLog() = 0;

    // The script window: its run state, stopBtn, loading scriptMemo from a file and runBtn.
    virtual bool scriptRunning() = 0;
    virtual void pressScriptStop() = 0;
    // Throws (CorvaneError or a std exception) with the error's text when the file cannot be read.
    virtual void loadScriptFile(const std::string& fileName) = 0;
    virtual void pressScriptRun() = 0;
};

} // namespace corvane
