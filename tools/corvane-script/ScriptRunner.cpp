#include "ScriptRunner.h"

#include "RunnerLibraries.h"
#include "ScriptLibraries.h"
#include "ifspas.h"

#include <ostream>

namespace corvane::script {

int RunScript(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err) {
    TIfPasScript engine;
    engine.NestingLimit = 1000;
    engine.ArrayLengthLimit = kScriptArrayLengthLimit;
    // Only SYSTEM has routines to give; any other unit is refused, as in the script window, so
    // a misspelt or foreign unit name shows up at once.
    engine.UnitRequestHandler = [&](void*, TIfPasScript& e, const std::string& unit) -> uint16_t {
        if (unit != "SYSTEM") return EUnitNotFound;
        RegisterRunnerLibraries(e, in, out);
        return 0;
    };
    engine.PrepareScript(text);
    if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
    const uint16_t code = engine.CurrentErrorCode();
    if (code != ENoError) {
        err << "Error: " << engine.CurrentErrorModule() << '(' << engine.CurrentErrorPosition() << ") "
            << ErrorText(code, engine.CurrentErrorParam()) << '\n'
            << std::flush;
    }
    engine.ReleaseRunState();
    return code == ENoError ? 0 : 1;
}

} // namespace corvane::script
