#include "ScriptRunner.h"

#include "RunnerLibraries.h"
#include "ifspas.h"

#include <ostream>

namespace corvane::script {

int RunScript(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err) {
    TIfPasScript engine;
    engine.NestingLimit = 1000;
    // Every unit name is accepted; only SYSTEM brings routines.
    engine.UnitRequestHandler = [&](void*, TIfPasScript& e, const std::string& unit) {
        if (unit == "SYSTEM") RegisterRunnerLibraries(e, in, out);
        return uint16_t{0};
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
