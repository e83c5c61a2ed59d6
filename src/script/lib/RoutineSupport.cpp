/*
 * Wraps routines of the library's short signature in the engine's longer host signature, under the
 * memory guard, and registers them from a declaration text or a ready header.
 */
#include "script/lib/RoutineSupport.h"

namespace corvane::script::lib {

namespace {
THostRoutine Guarded(TRoutine routine) {
    return [routine](TIfPasScript& engine, void*, TProcedure&, TIfVariant* result,
                     TIFNamedVariableList& args) -> uint16_t {
        return WithMemoryGuard([&] { return routine(engine, result, args); });
    };
}
} // namespace

void RegisterRoutines(TIfPasScript& engine, std::span<const TRoutineEntry> table) {
    for (const TRoutineEntry& entry : table)
        if (TProcedure* proc = engine.RegisterHostRoutine(Guarded(entry.routine), entry.declaration))
            proc->flags |= TProcedure::NoScript;
}

void AddRoutine(TIfPasScript& engine, std::string_view name, TParamList header, TRoutine routine) {
    if (TProcedure* proc = engine.AddHostProcedure(name, std::move(header), Guarded(routine)))
        proc->flags |= TProcedure::NoScript;
}

} // namespace corvane::script::lib
