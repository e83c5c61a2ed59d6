/*
 * Converts script texts to 32-bit whole numbers, and reals to whole numbers or fixed text. IntOf,
 * RoundOf and TruncOf each choose a whole value in their own way and pass it to ToLongint, which
 * alone checks the 32-bit range. A text that cannot be read gives an empty optional, while a real
 * out of range throws through FloatingPointFault.
 */
#include "script/lib/NumberConversions.h"

#include "platform/Guard.h"

#include <cmath>
#include <cstdio>

namespace corvane::script::lib {

std::optional<int32_t> ParseScriptInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const auto digitValue = [](char c, int base) {
        if (c >= '0' && c <= '9') return c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int base = 10;
    bool negative = false;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // Checking the limit after each digit keeps the int64_t far from overflow. "-2147483648" fails
    // because its magnitude passes the limit; "$FFFFFFFF" is accepted and becomes -1.
    const int64_t limit = base == 16 ? 0xFFFFFFFFLL : 2147483647LL;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    if (base == 16) return static_cast<int32_t>(static_cast<uint32_t>(value));
    return static_cast<int32_t>(negative ? -value : value);
}

void FloatingPointFault() {
    throw CorvaneError("Invalid floating point operation");
}

namespace {
int32_t ToLongint(long double whole) {
    // The negated test also catches NaN, for which both comparisons are false.
    if (!(whole >= -2147483648.0L && whole <= 2147483647.0L)) FloatingPointFault();
    return static_cast<int32_t>(whole);
}
} // namespace

int32_t IntOf(long double x) {
    return ToLongint(std::trunc(x + 0.5L));
}

int32_t RoundOf(long double x) {
    long double whole = std::round(x); // halves away from zero
    // A tie is rounded again at half its size: 2.5 gives round(1.25) = 1 and so 2, 3.5 gives
    // round(1.75) = 2 and so 4.
    if (std::fabs(x - std::trunc(x)) == 0.5L) whole = 2.0L * std::round(x / 2.0L);
    return ToLongint(whole);
}

int32_t TruncOf(long double x) {
    return ToLongint(std::trunc(x));
}

std::string FloatText(long double x) {
    const int n = std::snprintf(nullptr, 0, "%.12Lf", x);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.12Lf", x);
    text.resize(static_cast<size_t>(n));
    // Asking for a '0' as well keeps the sign of "-inf", which has no digits.
    const bool allZero =
        text.find_first_of("123456789") == std::string::npos && text.find('0') != std::string::npos;
    if (text[0] == '-' && allZero) text.erase(0, 1); // a negative value too small to show
    return text;
}

} // namespace corvane::script::lib
