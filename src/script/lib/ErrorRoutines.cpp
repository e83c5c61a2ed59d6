/*
 * Gives scripts access to the engine's last error and lets them raise their own. The readers copy
 * single parts of the LastError record into the result, or have ErrorText build a message from its
 * code and parameter. They return ENoError themselves, since reading an error is not a failure.
 * RegisterErrorRoutines binds the declarations to these functions.
 */
#include "script/lib/ErrorRoutines.h"

#include "script/lib/RoutineSupport.h"

namespace corvane::script {

namespace {

uint16_t GetLastErrorCode(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList&) {
    WriteInteger(result, engine.LastError().code);
    return ENoError;
}

uint16_t GetLastErrorParam(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList&) {
    WriteText(result, engine.LastError().parameter);
    return ENoError;
}

uint16_t GetLastErrorModule(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList&) {
    WriteText(result, engine.LastError().module);
    return ENoError;
}

uint16_t GetLastErrorAsString(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList&) {
    WriteText(result, ErrorText(engine.LastError().code, engine.LastError().parameter));
    return ENoError;
}

// Codes below the run-time range become 32777, whose message is the parameter itself.
uint16_t RaiseError(TIfPasScript& engine, TIfVariant*, TIFNamedVariableList& args) {
    // Keeps the low 16 bits, and the range test below works on that reduced value.
    const auto requested = static_cast<uint16_t>(ReadInteger(lib::Arg(args, 0)));
    const uint16_t code = requested >= ERunTimeErrorBase ? requested : uint16_t{ECustomError};
    engine.RaiseEngineErrorWithParam(code, lib::TextArg(args, 1));
    // The same code is both recorded in the engine with its parameter and returned as this
    // routine's outcome.
    return code;
}

uint16_t GetLastErrorPosition(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList&) {
    WriteInteger(result, engine.LastError().position);
    return ENoError;
}

// Argument indexes in the functions follow the order declared here: for RaiseError, ErrorCode is 0
// and Param is 1.
constexpr lib::TRoutineEntry kRoutines[] = {
    {"function GetLastErrorCode: word;", GetLastErrorCode},
    {"function GetLastErrorParam: string;", GetLastErrorParam},
    {"function GetLastErrorModule: string;", GetLastErrorModule},
    {"function GetLastErrorAsString: string;", GetLastErrorAsString},
    {"procedure RaiseError(ErrorCode: Word; Param: string);", RaiseError},
    {"function GetLastErrorPosition: Longint;", GetLastErrorPosition},
};

} // namespace

void RegisterErrorRoutines(TIfPasScript& engine) {
    lib::RegisterRoutines(engine, kRoutines);
}

} // namespace corvane::script
