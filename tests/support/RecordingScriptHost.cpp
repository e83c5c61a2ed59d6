/*
 * Hooks the engine's unit requests so that a test can see what a script asked for and printed. Run
 * prepares the script, during which the handler fills SYSTEM, then runs it; the results stay in
 * the lists and the engine.
 */
#include "RecordingScriptHost.h"

namespace corvane::script {

RecordingScriptHost::RecordingScriptHost() {
    engine.UnitRequestHandler = [this](void*, TIfPasScript& e, const std::string& unit) -> uint16_t {
        units.push_back(unit);
        // Other units are only recorded and get the test's answer; nothing is registered for them.
        if (unit != "SYSTEM") return unitAnswer;
        if (registerMore) registerMore(e);
        e.RegisterHostRoutine(
            [this](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                std::string text;
                ReadText(args.Value(0), text);
                lines.push_back(text);
                return uint16_t{0};
            },
            "procedure Writeln(s: string)");
        return 0;
    };
}

uint16_t RecordingScriptHost::Run(const std::string& script) {
    engine.PrepareScript(script);
    // A script that failed to prepare is not run, so its error code is what Run returns.
    if (engine.CurrentErrorCode() == ENoError) engine.RunMainBlock();
    return engine.CurrentErrorCode();
}

TIfVariant* RecordingScriptHost::Global(const std::string& name) {
    return engine.Globals().Value(static_cast<uint32_t>(engine.Globals().Find(name)));
}

} // namespace corvane::script
