// Numbers as the script library reads and writes them: whole numbers in texts, reals turned
// into 32-bit whole numbers, and reals in fixed notation. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::script::lib {

// Leading blanks, then "$" and hexadecimal digits (a 32-bit pattern) or an optional sign and
// decimal digits of magnitude at most 2147483647, up to the end of the text.
std::optional<int32_t> ParseScriptInteger(std::string_view text);

// The platform's floating-point failure: real arguments a routine cannot take (the square
// root of a negative number, a whole number outside 32 bits). It ends the run.
[[noreturn]] void FloatingPointFault();

// x + 0.5 toward zero.
int32_t IntOf(long double x);
// The nearest whole number, halves to the even neighbour.
int32_t RoundOf(long double x);
// The whole part, toward zero.
int32_t TruncOf(long double x);

// Fixed notation with twelve digits after the point; "-" only when a digit is not zero.
std::string FloatText(long double x);

} // namespace corvane::script::lib
