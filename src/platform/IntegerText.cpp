/*
 * Reads a 32-bit integer in one pass over blanks, sign, base prefix and digits, gathering the
 * magnitude in 64 bits before the range is checked. toInteger wraps parseInteger and throws where
 * that returns nothing.
 */
#include "platform/IntegerText.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"

namespace corvane {

std::optional<int32_t> parseInteger(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A sign or prefix without digits, such as "-" or "$", ends here, as does empty text.
    if (i >= n) return std::nullopt;
    int64_t value = 0;
    for (; i < n; ++i) {
        const int digit =
            QChar(text[i]).isDigit() && text[i].unicode() < 128 ? text[i].unicode() - '0'
            : base == 16 && text[i].toLower() >= QLatin1Char('a') && text[i].toLower() <= QLatin1Char('f')
                ? text[i].toLower().unicode() - 'a' + 10
                : -1;
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps long input from overflowing the 64 bits. The decimal
        // limit is one above INT32_MAX so that -2147483648 gets through.
        if (value > (base == 16 ? 0xFFFFFFFFLL : 0x80000000LL)) return std::nullopt;
    }
    // Unsigned hexadecimal is a bit pattern: "$FFFFFFFF" gives -1, while "-$FFFFFFFF" fails the
    // range check below.
    if (base == 16 && !negative) return static_cast<int32_t>(static_cast<uint32_t>(value));
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

QString notAnIntegerMessage(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

int32_t toInteger(const QString& text) {
    if (auto value = parseInteger(text)) return *value;
    throw CorvaneError(toBytes(notAnIntegerMessage(text)));
}

} // namespace corvane
