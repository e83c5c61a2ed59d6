/*
 * Turns a comma-separated line into y coordinates. splitCommaList cuts the line, then seriesValue
 * takes one piece at a time: wholeNumber reads it, the scale multiplies it, roundHalfEven rounds
 * it and 255 minus that is the result. A malformed number counts as 0, while a bad scale or a
 * result out of range gives no value.
 */
#include "graph/CsvValues.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvane {

std::vector<std::string> splitCommaList(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        // With no further comma the length reaches past the end and substr stops there; after a
        // trailing comma, start equals the size and the last piece is empty.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

int wholeNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    const unsigned base = hex ? 16 : 10;
    std::uint64_t value = 0;
    const std::size_t digitsStart = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return 0;
        value = value * base + digit;
        // Tested after each digit, so value is at most one digit beyond 32 bits and cannot
        // overflow its 64.
        if (value > limit) return 0;
    }
    if (i == digitsStart) return 0;
    // The negation wraps, so -$1 and $FFFFFFFF both end as -1.
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - value : value);
    return static_cast<std::int32_t>(bits);
}

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    // 2.5 goes to 2 and 3.5 to 4; -2.5 has the odd floor -3 and goes to -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::optional<int> seriesValue(const std::string& piece, const QString& scaleText, const QLocale& locale) {
    QLocale numbers = locale;
    numbers.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double scale = numbers.toDouble(scaleText.trimmed(), &ok);
    if (!ok) return std::nullopt;
    const double rounded = roundHalfEven(scale * wholeNumber(piece));
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // NaN fails both comparisons and is refused with the rest.
    if (!(rounded >= low && rounded <= high)) return std::nullopt;
    // Kept as a double, because 255 minus the lowest 32-bit number does not fit an int.
    const double y = 255 - rounded;
    if (!(y >= low && y <= high)) return std::nullopt;
    return static_cast<int>(y);
}

} // namespace corvane
