#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace corvane {

// Whole numbers as the program's users type them: optional blanks before, a sign, then
// decimal digits or a "$" (or "0x") hexadecimal form; nothing else may follow. Values must
// fit 32 bits. Nothing when the text is not such a number.
std::optional<int32_t> parseInteger(const QString& text);

// The conversion error text for a text that is not a whole number.
QString notAnIntegerMessage(const QString& text);

// parseInteger or a CorvaneError with notAnIntegerMessage.
int32_t toInteger(const QString& text);

} // namespace corvane
