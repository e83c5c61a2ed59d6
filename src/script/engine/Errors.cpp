/*
 * Turns an error code and its parameter into message text. Load codes index the first table
 * directly, while run-time codes index the second after ERunTimeErrorBase is subtracted. Codes
 * whose text depends on the parameter are handled before either lookup, and a code with no text
 * gives "unknown error".
 */
#include "script/engine/Errors.h"

#include <array>

namespace corvane::script {

namespace {

// Entries follow the enum's order. The assert below compares the declared size with the last code,
// so it can't notice swapped strings or a short list, which would end in null pointers.
constexpr std::array<const char*, 46> kLoadMessages{
    "no error",
    "can not read property",
    "can not write property",
    "unknown identifier",
    "identifier expected",
    "semicolon expected",
    "begin expected",
    "duplicate identifier",
    "unexpected end of file",
    "colon expected",
    "syntax error",
    "string error",
    "error in statement",
    "assignment expected",
    "type mismatch",
    "error in expression",
    "round open expected",
    "round close expected",
    "variable expected",
    "comma expected",
    "then expected",
    "period expected",
    "parameter error",
    "to expected",
    "do expected",
    "of expected",
    "end expected",
    "open block expected",
    "close block expected",
    "constant expected",
    "is expected",
    "integer variable expected",
    "close round expected",
    "until expected",
    "class not allowed here",
    "class type expected",
    "can not override",
    "unsatisfied forward: ",
    "constructor expected",
    "no inherited allowed here",
    "can not read or write property",
    "object expected",
    "comment error",
    "char error",
    "except expected",
    "string expected",
};
static_assert(kLoadMessages.size() == EStringExpected + 1);

// Null marks a code without fixed text: index 5 is EExitCommand (32773 - 32768) and index 9 is
// ECustomError.
constexpr std::array<const char*, 11> kRunTimeMessages{
    "unit is not found",
    "class is not created",
    "out of range",
    "divide by zero",
    "command is not supported",
    nullptr,
    "class already freed",
    "class reference not assigned",
    "variant is nil",
    nullptr,
    "out of memory",
};
static_assert(kRunTimeMessages.size() == EOutOfMemory - ERunTimeErrorBase + 1);

} // namespace

std::string ErrorText(uint16_t code, const std::string& parameter) {
    if (code == EUnknownIdentifier)
        return parameter.empty() ? "unknown identifier" : "unknown identifier: " + parameter;
    if (code == EUnsatisfiedForward) return kLoadMessages[code] + parameter;
    // Must come before the run-time lookup, where this code's null entry would lose the script's
    // message.
    if (code == ECustomError) return parameter;
    if (code < kLoadMessages.size()) return kLoadMessages[code];
    if (code >= ERunTimeErrorBase && code <= EOutOfMemory) {
        const char* text = kRunTimeMessages[code - ERunTimeErrorBase];
        if (text) return text;
    }
    return "unknown error";
}

} // namespace corvane::script
