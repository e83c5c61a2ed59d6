// The engine's error record and its codes. Codes below 32768 are load and syntax errors,
// codes from 32768 up are run-time errors that a script's try block can catch.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::script {

enum TIFSErrorCode : uint16_t {
    ENoError = 0,
    ECanNotReadProperty = 1,
    ECanNotWriteProperty = 2,
    EUnknownIdentifier = 3,
    EIdentifierExpected = 4,
    ESemicolonExpected = 5,
    EBeginExpected = 6,
    EDuplicateIdentifier = 7,
    EUnexpectedEndOfFile = 8,
    EColonExpected = 9,
    ESyntaxError = 10,
    EStringError = 11,
    EErrorInStatement = 12,
    EAssignmentExpected = 13,
    ETypeMismatch = 14,
    EErrorInExpression = 15,
    ERoundOpenExpected = 16,
    ERoundCloseExpected = 17,
    EVariableExpected = 18,
    ECommaExpected = 19,
    EThenExpected = 20,
    EPeriodExpected = 21,
    EParameterError = 22,
    EToExpected = 23,
    EDoExpected = 24,
    EOfExpected = 25,
    EEndExpected = 26,
    EOpenBlockExpected = 27,
    ECloseBlockExpected = 28,
    EConstantExpected = 29,
    EIsExpected = 30,
    EIntegerVariableExpected = 31,
    ECloseRoundExpected = 32,
    EUntilExpected = 33,
    EClassNotAllowedHere = 34,
    EClassTypeExpected = 35,
    ECanNotOverride = 36,
    EUnsatisfiedForward = 37,
    EConstructorExpected = 38,
    ENoInheritedAllowedHere = 39,
    ECanNotReadOrWriteProperty = 40,
    EObjectExpected = 41,
    ECommentError = 42,
    ECharError = 43,
    EExceptExpected = 44,
    EStringExpected = 45,
    ERunTimeErrorBase = 32768,
    EUnitNotFound = 32768,
    EClassNotCreated = 32769,
    EOutOfRange = 32770,
    EDivideByZero = 32771,
    ECommandNotSupported = 32772,
    EExitCommand = 32773,
    EClassAlreadyFreed = 32774,
    EClassReferenceNotAssigned = 32775,
    EVariantIsNil = 32776,
    ECustomError = 32777,
    EOutOfMemory = 32778,
};

struct TIFSError {
    uint16_t code = ENoError;
    int32_t position = -1;
    std::string parameter;
    std::string module;

    void Clear() { *this = TIFSError(); }
};

// The message for an error code, with its parameter where the code takes one.
std::string ErrorText(uint16_t code, const std::string& parameter);

} // namespace corvane::script
