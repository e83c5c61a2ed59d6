// What the library's routines share: arguments followed to their values, error results with
// a message, and the registration of a table of declarations.
#pragma once

#include "script/engine/ifspas.h"

#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::script::lib {

// Argument n, with `var` and `const` references followed.
inline TIfVariant* Arg(TIFNamedVariableList& args, uint32_t n) {
    return FollowReference(args.Value(n));
}

inline std::string TextArg(TIFNamedVariableList& args, uint32_t n) {
    std::string text;
    ReadText(Arg(args, n), text);
    return text;
}

// The text of argument n without a copy; `one` keeps a character's byte and must outlive the
// view.
inline std::string_view TextArgView(TIFNamedVariableList& args, uint32_t n, char& one) {
    return TextView(Arg(args, n), one);
}

// The text of a STRING variable handed in by reference, or none for any other kind.
inline std::string* VarText(TIFNamedVariableList& args, uint32_t n) {
    TIfVariant* v = Arg(args, n);
    return v->Kind() == TypeKind::String ? &v->text : nullptr;
}

// Stores a character in a CHAR value; other kinds are left alone.
inline void WriteChar(TIfVariant* v, char c) {
    v = FollowReference(v);
    if (v->Kind() == TypeKind::Char) v->v.i = static_cast<uint8_t>(c);
}

// Error 32777 whose message is `text`.
inline uint16_t CustomError(TIfPasScript& engine, std::string text) {
    engine.RaiseEngineErrorWithParam(ECustomError, std::move(text));
    return ECustomError;
}

// Runs a routine's body; running out of memory becomes error 32778, every other exception
// passes to the host.
template <class Body> uint16_t WithMemoryGuard(Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return EOutOfMemory;
    } catch (const std::length_error&) {
        return EOutOfMemory;
    }
}

// A routine of a table: gives 0 or an engine error code.
using TRoutine = uint16_t (*)(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args);

struct TRoutineEntry {
    std::string_view declaration;
    TRoutine routine;
};

// Registers every declaration of the table, in order, with its routine under WithMemoryGuard.
// Table routines run no script code (they are marked so).
void RegisterRoutines(TIfPasScript& engine, std::span<const TRoutineEntry> table);

// The same for a routine whose header is built instead of declared.
void AddRoutine(TIfPasScript& engine, std::string_view name, TParamList header, TRoutine routine);

} // namespace corvane::script::lib
