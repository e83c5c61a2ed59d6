// libFuzzer target: runs arbitrary bytes as a script on the engine with the library that needs
// no window, once with procedures translated and once from their tokens. Every input must end
// without a crash, a sanitizer report or a hang, and both runs must end alike.
#include "script/engine/ifspas.h"
#include "script/lib/ErrorRoutines.h"
#include "script/lib/ScriptLibraries.h"
#include "script/lib/StandardRoutines.h"
#include "script/lib/StringListClass.h"
#include "script/lib/ifpsdate.h"
#include "script/lib/ifpstrans.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace corvane::script;

// Statements one input may run; a loop without end stops here as a Stop request would stop it.
constexpr uint32_t kStatementBudget = 100000;
// What one input's Writeln calls may print; the rest of a run's output is not kept.
constexpr size_t kOutputBudget = 65536;
// Elements an array may have: the hosts' limit would let an array of texts take more memory
// than a fuzzing run has.
constexpr uint32_t kFuzzArrayLengthLimit = 1u << 20;

uint16_t RegisterLibrary(TIfPasScript& engine, const std::string& unit) {
    if (unit != "SYSTEM") return EUnitNotFound;
    RegisterStandardRoutines(engine, false);
    RegisterStringListClass(engine);
    RegisterTransformRoutines(engine);
    RegisterErrorRoutines(engine);
    RegisterDateTimeRoutines(engine);
    return ENoError;
}

// What a run shows its host: where the statement handler was called and how it ended.
struct Outcome {
    std::string output; // what Writeln printed
    std::vector<int32_t> positions;
    uint16_t code = ENoError;
    int32_t position = -1;
    std::string parameter;
    bool operator==(const Outcome&) const = default;
};

Outcome Run(std::string_view text, bool translate) {
    Outcome outcome;
    TIfPasScript engine;
    // Below the program's 1000, so that both evaluators reach it before the sanitizers' larger
    // frames use up the host's stack at depths of their own (an error a try turns into another
    // hides which came first).
    engine.NestingLimit = 250;
    engine.ArrayLengthLimit = kFuzzArrayLengthLimit;
    engine.TranslateProcedures = translate;
    engine.UnitRequestHandler = [&outcome](void*, TIfPasScript& e, const std::string& unit) {
        const uint16_t code = RegisterLibrary(e, unit);
        // The scripts the corpus starts from print with Writeln, as the console runner's do.
        if (code == ENoError)
            e.RegisterHostRoutine(
                [&outcome](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                    const std::string& line = FollowReference(args.Value(0))->text;
                    if (outcome.output.size() < kOutputBudget)
                        outcome.output.append(line.substr(0, kOutputBudget - outcome.output.size()))
                            .push_back('\n');
                    return uint16_t{ENoError};
                },
                "procedure Writeln(s: string)");
        return code;
    };
    engine.StatementHandler = [&outcome](void*, TIfPasScript&, int32_t position) -> uint16_t {
        outcome.positions.push_back(position);
        return outcome.positions.size() > kStatementBudget ? EExitCommand : ENoError;
    };
    try {
        engine.PrepareScript(text);
        if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
    } catch (const std::exception&) {
        // Host routines may fail with an exception (a floating-point fault); the program's
        // handler boundary catches it the same way, and the engine must stay sound after it.
    }
    outcome.code = engine.CurrentErrorCode();
    outcome.position = engine.CurrentErrorPosition();
    outcome.parameter = engine.CurrentErrorParam();
    // The error's message is part of what a host shows.
    static_cast<void>(ErrorText(outcome.code, outcome.parameter));
    engine.ReleaseRunState();
    return outcome;
}

} // namespace

// Procedures translated into trees must run as the token walker runs them. A run that ends out
// of memory has used up the host's stack, at a depth that depends on how much of it each
// evaluator's frames take (the sanitizers' guard zones make them larger still): it is not
// compared with a run that ended so too, or that went on deeper until its statement budget was
// spent.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome translated = Run(text, true);
    const Outcome walked = Run(text, false);
    const auto ranOut = [](const Outcome& o) { return o.code == EOutOfMemory; };
    const auto ended = [&](const Outcome& o) { return ranOut(o) || o.positions.size() > kStatementBudget; };
    const bool exhausted = (ranOut(translated) || ranOut(walked)) && ended(translated) && ended(walked);
    if (!exhausted && !(translated == walked)) __builtin_trap();
    return 0;
}
