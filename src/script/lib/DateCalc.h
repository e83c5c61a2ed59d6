// Dates and times as day numbers: days since 30 December 1899, the time of day as the
// fraction of a day. Plain C++.
#pragma once

#include <optional>

namespace corvane::script::lib {

struct TDateParts {
    int year = 0, month = 0, day = 0;
};
struct TTimeParts {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Years 1 to 9999, a real month and day; nothing otherwise.
std::optional<double> EncodeDateValue(int year, int month, int day);
// Hours below 24, minutes and seconds below 60, milliseconds below 1000; nothing otherwise.
std::optional<double> EncodeTimeValue(int hour, int minute, int second, int msec);
// A date and a time of day into one value; before 30 December 1899 the time counts backwards
// from the (negative) day number, so that the fraction stays the time of day.
double CombineDateTime(double date, double time);

// The date and time a value stands for, to the nearest millisecond; nothing for values
// outside the years 1 to 9999 and for values that are not numbers.
struct TDecodedDateTime {
    TDateParts date;
    TTimeParts time;
};
std::optional<TDecodedDateTime> DecodeDateTimeValue(double value);

} // namespace corvane::script::lib
