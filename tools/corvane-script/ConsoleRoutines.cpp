/*
 * Binds three script routines to two streams; the lambdas hold the streams by reference, so both
 * must outlive the engine's use of them.
 */
#include "ConsoleRoutines.h"

#include <istream>
#include <ostream>

namespace corvane::script {

void RegisterConsoleRoutines(TIfPasScript& engine, std::istream& in, std::ostream& out) {
    auto writeLine = [&out](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
        std::string text;
        ReadText(args.Value(0), text);
        out << text << '\n' << std::flush;
        return uint16_t{0};
    };
    engine.RegisterHostRoutine(writeLine, "procedure Writeln(s: string)");
    engine.RegisterHostRoutine(
        [&in](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
            std::string line;
            // At the end of input the script gets an empty text, the same as for a blank line.
            if (!std::getline(in, line)) line.clear();
            // getline() removes only the newline, so "abc\r" from a CRLF file becomes "abc".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            WriteText(args.Value(0), line);
            return uint16_t{0};
        },
        "procedure Readln(var s: string)");
    engine.RegisterHostRoutine(writeLine, "procedure ShowMessage(s: string)");
}

} // namespace corvane::script
