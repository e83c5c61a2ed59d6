#pragma once

#include "script/engine/ifspas.h"

#include <functional>
#include <random>
#include <string>

namespace corvane {

class ScriptMainWindow;

// The routines that give scripts the serial port, the main window's port settings, the macro
// language, the Rx graph and the desktop. One dispatcher serves them all by name.
class PortRoutines {
public:
    PortRoutines(ScriptMainWindow& mainWindow, std::function<void(const std::string&)> writeLine);

    // Registers the routines on the engine, in their fixed order.
    void Register(script::TIfPasScript& engine);
    // Seeds Random from the clock.
    void Randomize();

private:
    using Args = script::TIFNamedVariableList;
    using Result = script::TIfVariant*;
    using Routine = void (PortRoutines::*)(Result result, Args& args);
    struct Entry {
        const char* declaration;
        const char* upperName;
        Routine run;
    };
    static const Entry kRoutines[];

    uint16_t Dispatch(script::TProcedure& proc, Result result, Args& args);

    void ComSendChr(Result, Args&);
    void ComReadChr(Result, Args&);
    void ComReadLn(Result, Args&);
    void ComRead(Result, Args&);
    void Delay(Result, Args&);
    void Beep(Result, Args&);
    void Graph_Rx(Result, Args&);
    void Graph_Text(Result, Args&);
    void Graph_Clear(Result, Args&);
    void Graph_Point(Result, Args&);
    void ComSetRTS(Result, Args&);
    void ComSetDTR(Result, Args&);
    void ShowMessage(Result, Args&);
    void ComSendStr(Result, Args&);
    void ComSendMacro(Result, Args&);
    void Writeln(Result, Args&);
    void Readln(Result, Args&);
    void ComBaud(Result, Args&);
    void ComDataBits(Result, Args&);
    void ComParity(Result, Args&);
    void ComConnect(Result, Args&);
    void ComIsOpen(Result result, Args&);
    void ComSendBreak(Result, Args&);
    void Random(Result, Args&);
    void StrCpy(Result, Args&);
    void RunApl(Result, Args&);
    void Browse(Result, Args&);
    void OpenFile(Result, Args&);
    void GetTimeStr(Result, Args&);
    void GetDateStr(Result, Args&);
    void WriteToFile(Result, Args&);

    ScriptMainWindow& m_main;
    std::function<void(const std::string&)> m_writeLine;
    std::mt19937 m_random;
};

} // namespace corvane
