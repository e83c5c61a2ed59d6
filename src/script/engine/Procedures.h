// The procedure record shared by script procedures, methods and host routines.
#pragma once

#include "script/engine/ifs_var.h"

#include <functional>

namespace corvane::script {

// A host routine: (owner engine, host data, procedure record, result value or none,
// argument list) gives 0 for success or an engine error code.
using THostRoutine = std::function<uint16_t(TIfPasScript& owner, void* hostData, TProcedure& proc,
                                            TIfVariant* result, TIFNamedVariableList& args)>;

struct TProcedure {
    enum Kind : uint8_t { ScriptProcedure = 0, HostRoutine = 1 };
    enum Flags : uint16_t {
        VisibilityMask = 3, // 1 private, 2 public, 3 protected
        Virtual = 0x10,
        Override = 0x20,
        Constructor = 0x40,
        Destructor = 0x80,
        // A host routine that runs no script code and changes nothing but its `var`
        // arguments: translated code may keep reading a variable across a call of it.
        NoScript = 0x100,
        // A function of one argument whose result is an ordinal of it: a LONGINT index for an
        // array, a value of the argument's own type for an enumeration.
        OrdinalOfArgument = 0x200,
    };
    static constexpr int32_t kNoBody = -1;
    static constexpr int32_t kNotTranslated = -1;
    static constexpr int32_t kUntranslatable = -2;

    TIfPasScript* owner = nullptr;
    Kind kind = ScriptProcedure;
    uint16_t flags = 0;
    std::string name;       // upper case; methods carry a leading '!'
    std::string parameters; // encoded header
    TParamList header;      // the same header, decoded
    uint32_t hash = 0;
    TTypeRec* classType = nullptr;
    void* classDescriptor = nullptr;
    int32_t body = kNoBody;               // script procedures: text offset of the body
    int32_t bodyCursor = -1;              // where the body's first token was last found
    int32_t translation = kNotTranslated; // the engine's translated body, by index
    uint8_t translations = 0;             // how often the body was translated
    THostRoutine handler;                 // host routines
    int32_t spare = 0;

    void SetHeader(TParamList list) {
        parameters = EncodeParameters(list);
        header = std::move(list);
    }
    bool IsFunction() const { return header.result != nullptr; }
    bool IsMethod() const { return classType != nullptr; }
};

} // namespace corvane::script
