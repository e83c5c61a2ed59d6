// GETTYPE, GETARRAYLENGTH, SETARRAYLENGTH, ASSIGNED, LOW, HIGH, ORD, PRED and SUCC: their
// parameters take values of any type, so their headers are built here rather than declared.
#include "script/engine/Arrays.h"
#include "script/lib/RoutineSupport.h"
#include "script/lib/StandardRoutineParts.h"

#include <algorithm>
#include <vector>

namespace corvane::script::lib {

namespace {

uint16_t GetType(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    // A type without a name of its own is reported as "VAR", so the script does not get an empty
    // text.
    const std::string& name = Arg(args, 0)->type->name;
    WriteText(result, name.empty() ? "VAR" : name);
    return ENoError;
}

uint16_t GetArrayLength(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    TIfVariant* array = Arg(args, 0);
    if (array->Kind() != TypeKind::Array) return ETypeMismatch;
    WriteInteger(result, static_cast<int64_t>(ElementCount(*array)));
    return ENoError;
}

uint16_t SetArrayLength(TIfPasScript& engine, TIfVariant*, TIFNamedVariableList& args) {
    TIfVariant* array = Arg(args, 0);
    // The length is read as a signed 64-bit number, so a negative one stays below the limit here
    // and is raised to 0 when the array is resized. It is not an error: the array just becomes
    // empty.
    const int64_t length = ReadInteger(Arg(args, 1));
    if (array->Kind() != TypeKind::Array) return ETypeMismatch;
    if (length > static_cast<int64_t>(engine.ArrayLengthLimit)) return EOutOfMemory;
    // An array of anything gets untyped slots.
    ResizeArray(*array, static_cast<size_t>(std::max<int64_t>(length, 0)), engine.Types().VarType());
    return ENoError;
}

// Tells whether a value refers to something, with a test of its own for each kind that can be
// empty. Other kinds, such as numbers and texts, give a type mismatch rather than true.
uint16_t Assigned(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const TIfVariant* v = Arg(args, 0);
    bool set = false;
    switch (v->Kind()) {
    case TypeKind::Class:
        // An object that has been freed counts as unassigned even though the variable still points
        // to its record.
        set = v->v.object && !v->v.object->freed;
        break;
    case TypeKind::ClassRef:
        set = v->v.classRef != nullptr;
        break;
    case TypeKind::ProcPtr:
        set = v->v.proc.proc != nullptr;
        break;
    case TypeKind::Variant:
        // An untyped value is set as soon as it holds content, whatever that content is; an empty
        // class reference inside it is not looked at.
        set = v->content != nullptr;
        break;
    default:
        return ETypeMismatch;
    }
    WriteBoolean(result, set);
    return ENoError;
}

// Makes the result an ordinal of `type` (an enumeration, or LONGINT).
void StoreOrdinal(TIfVariant* result, TTypeRec* type, int64_t ordinal) {
    // The results of LOW, HIGH, PRED and SUCC are declared with the any type, so the value must
    // take its concrete type before the ordinal is stored in it.
    RetypeValue(*result, type);
    result->v.i = ordinal;
}

// Enumerations and arrays both start at 0. The difference is the type of the result: the
// enumeration itself, or LONGINT for an array index.
uint16_t Low(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    TIfVariant* v = Arg(args, 0);
    if (v->Kind() == TypeKind::Enum)
        StoreOrdinal(result, v->type, 0);
    else if (v->Kind() == TypeKind::Array)
        StoreOrdinal(result, engine.Types().LongIntType(), 0);
    else
        return ETypeMismatch;
    return ENoError;
}

// An array of 5 elements gives 4, and an empty one gives -1, so a loop counting up from LOW to
// HIGH does not run for it. The subtraction is done after the cast to a signed type; on the
// unsigned count, 0 - 1 would wrap.
uint16_t High(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    TIfVariant* v = Arg(args, 0);
    if (v->Kind() == TypeKind::Enum)
        StoreOrdinal(result, v->type, v->type->enumHigh);
    else if (v->Kind() == TypeKind::Array)
        StoreOrdinal(result, engine.Types().LongIntType(), static_cast<int64_t>(ElementCount(*v)) - 1);
    else
        return ETypeMismatch;
    return ENoError;
}

uint16_t Ord(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const TIfVariant* v = Arg(args, 0);
    switch (v->Kind()) {
    case TypeKind::Char:
    case TypeKind::Enum:
        WriteInteger(result, v->v.i);
        return ENoError;
    case TypeKind::String:
        // A text stands for a character only when it is exactly one byte long; an empty or longer
        // one is out of range.
        if (v->text.size() != 1) return EOutOfRange;
        // The cast through uint8_t keeps bytes above 127 positive: byte 0xE9 gives 233, not -23.
        WriteInteger(result, static_cast<uint8_t>(v->text[0]));
        return ENoError;
    default:
        return ETypeMismatch;
    }
}

uint16_t Pred(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    TIfVariant* v = Arg(args, 0);
    if (v->Kind() != TypeKind::Enum) return ETypeMismatch;
    // The first element has no predecessor. Stopping here keeps the ordinal from going below 0.
    if (v->v.i <= 0) return EOutOfRange;
    StoreOrdinal(result, v->type, v->v.i - 1);
    return ENoError;
}

uint16_t Succ(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    TIfVariant* v = Arg(args, 0);
    if (v->Kind() != TypeKind::Enum) return ETypeMismatch;
    // The highest ordinal has no successor: with enumHigh 2, an ordinal of 1 gives 2, and 2 itself
    // is out of range.
    if (v->v.i >= v->type->enumHigh) return EOutOfRange;
    StoreOrdinal(result, v->type, v->v.i + 1);
    return ENoError;
}

TParameter Param(TParamMode mode, std::string name, TTypeRec* type) {
    // The hash is taken before the name is moved into the parameter, since the moved-from string
    // no longer has a dependable value.
    const uint32_t hash = NameHash(name);
    return {mode, std::move(name), hash, type};
}

} // namespace

void RegisterOrdinalRoutines(TIfPasScript& engine) {
    const TTypeList& types = engine.Types();
    TTypeRec* any = types.VarType();
    TTypeRec* anyArray = types.ArrayOfAnythingType();
    auto add = [&](const char* name, TTypeRec* result, std::vector<TParameter> params, TRoutine routine) {
        TParamList header;
        header.result = result;
        header.params = std::move(params);
        AddRoutine(engine, name, std::move(header), routine);
    };
    add("GETTYPE", types.StringType(), {Param(pmValue, "MYVAR", any)}, GetType);
    add("GETARRAYLENGTH", types.LongIntType(), {Param(pmVar, "ARR", anyArray)}, GetArrayLength);
    add("SETARRAYLENGTH", nullptr,
        {Param(pmVar, "ARR", anyArray), Param(pmValue, "NEWLEN", types.LongIntType())}, SetArrayLength);
    add("ASSIGNED", types.BooleanType(), {Param(pmValue, "MYVAR", any)}, Assigned);
    add("LOW", any, {Param(pmConst, "ARR", any)}, Low);
    add("HIGH", any, {Param(pmConst, "ARR", any)}, High);
    add("ORD", types.LongIntType(), {Param(pmValue, "ARR", any)}, Ord);
    add("PRED", any, {Param(pmValue, "ARR", any)}, Pred);
    add("SUCC", any, {Param(pmValue, "ARR", any)}, Succ);
    for (const char* ordinal : {"LOW", "HIGH", "PRED", "SUCC"})
        engine.FindProcedure(ordinal)->flags |= TProcedure::OrdinalOfArgument;
}

} // namespace corvane::script::lib
