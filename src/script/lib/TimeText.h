// Reading a time of day typed the way people write one: hours and minutes, optional seconds
// and fraction, separated by ':' or '.', with an optional morning or afternoon marker before
// or after. Plain C++; the markers come from the caller's locale.
#pragma once

#include "script/lib/DateCalc.h"

#include <optional>
#include <string_view>

namespace corvane::script::lib {

// Hours, minutes, seconds and milliseconds as written (not yet checked against their
// ranges, except that a marker needs an hour from 1 to 12); nothing when the text is not
// a time.
std::optional<TTimeParts> ParseTimeText(std::string_view text, std::string_view am, std::string_view pm);

} // namespace corvane::script::lib
