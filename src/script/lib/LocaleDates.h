// Dates and times in the user's formats (the system locale), as byte texts.
#pragma once

#include "script/lib/DateCalc.h"

#include <optional>
#include <string>

namespace corvane::script::lib {

std::string ShortDateText(const TDateParts& date);
std::string LongTimeText(const TTimeParts& time);

// A date in the short date format (a two-digit year lands within 50 years of this year; a
// four-digit year is taken as typed), or else in the long date format.
std::optional<TDateParts> ParseLocaleDate(const std::string& text);
// A time with the locale's morning and afternoon markers.
std::optional<TTimeParts> ParseLocaleTime(const std::string& text);

// The current local date and time, from the program's clock.
TDecodedDateTime CurrentDateTime();

} // namespace corvane::script::lib
