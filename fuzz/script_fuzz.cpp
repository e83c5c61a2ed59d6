// libFuzzer target: runs arbitrary bytes as a script on the engine with the library that needs
// no window. Every input must end without a crash, a sanitizer report or a hang.
#include "ScriptLibraries.h"
#include "ifpsdate.h"
#include "ifpserr.h"
#include "ifpsstd.h"
#include "ifpstrans.h"
#include "ifspas.h"
#include "ifsstrlst.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

namespace {

using namespace corvane::script;

// Statements one input may run; a loop without end stops here as a Stop request would stop it.
constexpr uint32_t kStatementBudget = 100000;

uint16_t RegisterLibrary(TIfPasScript& engine, const std::string& unit) {
    if (unit != "SYSTEM") return EUnitNotFound;
    RegisterStandardRoutines(engine, false);
    RegisterStringListClass(engine);
    RegisterTransformRoutines(engine);
    RegisterErrorRoutines(engine);
    RegisterDateTimeRoutines(engine);
    return ENoError;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TIfPasScript engine;
    engine.NestingLimit = 1000;
    engine.ArrayLengthLimit = kScriptArrayLengthLimit;
    uint32_t statements = 0;
    engine.UnitRequestHandler = [](void*, TIfPasScript& e, const std::string& unit) {
        return RegisterLibrary(e, unit);
    };
    engine.StatementHandler = [&statements](void*, TIfPasScript&, int32_t) -> uint16_t {
        return ++statements > kStatementBudget ? EExitCommand : ENoError;
    };
    try {
        engine.PrepareScript(text);
        if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
    } catch (const std::exception&) {
        // Host routines may fail with an exception (a floating-point fault); the program's
        // handler boundary catches it the same way, and the engine must stay sound after it.
    }
    // The error's message is part of what a host shows.
    static_cast<void>(ErrorText(engine.CurrentErrorCode(), engine.CurrentErrorParam()));
    engine.ReleaseRunState();
    return 0;
}
