#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The text of a comma-separated line cut at every comma; blanks stay in the pieces, an
// empty text gives one empty piece and "1,,3" gives 1, an empty piece and 3.
std::vector<std::string> splitCommaList(const std::string& text);

// A 32-bit whole number: leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits (up to $FFFFFFFF, taken as two's complement), nothing after them.
// Any other text counts as 0.
int wholeNumber(const std::string& text);

// Nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// The y coordinate of one value of a line: 255 - (scale * number) rounded. Nothing when the
// scale text is not a decimal number in `locale` or the result leaves the 32-bit range.
std::optional<int> seriesValue(const std::string& piece, const QString& scaleText, const QLocale& locale);

} // namespace corvane
