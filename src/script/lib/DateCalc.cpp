/*
 * Converts between calendar dates, clock times and day numbers using integer arithmetic on whole
 * days and milliseconds. Encoding checks its parts and returns nothing for impossible ones;
 * decoding rounds to a millisecond before splitting, so a carry reaches the date as well. Both
 * directions go through days counted from 1970, shifted by kDayZero.
 */
#include "script/lib/DateCalc.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace corvane::script::lib {

namespace {

constexpr int64_t kMsecsPerDay = 86400000;
// Day numbers of 1 January 0001 and 31 December 9999.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

// Days from 1 January 1970 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years run from March here, which puts the leap day last; January and February belong to the
    // year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

TDateParts CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 30 December 1899 counted from 1 January 1970.
constexpr int64_t kDayZero = DaysFromCivil(1899, 12, 30);

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table unchecked, so callers must verify 1 to 12 first, as
    // EncodeDateValue does by its order of tests.
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

} // namespace

std::optional<double> EncodeDateValue(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    // 1 January 1900 gives 2, since 30 December 1899 is day 0.
    return static_cast<double>(DaysFromCivil(year, month, day) - kDayZero);
}

std::optional<double> EncodeTimeValue(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || msec < 0 ||
        msec >= 1000)
        return std::nullopt;
    const int64_t ms = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    // 18:00 is 64800000 ms, which gives 0.75.
    return static_cast<double>(ms) / kMsecsPerDay;
}

double CombineDateTime(double date, double time) {
    // Day -1 at 18:00 becomes -1.75; decoding truncates to day -1 and takes 0.75 as the time.
    return date >= 0 ? date + time : date - time;
}

std::optional<TDecodedDateTime> DecodeDateTimeValue(double value) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected before
    // llround.
    if (!(value > kFirstDay - 1 && value < kLastDay + 1)) return std::nullopt;
    const auto total = static_cast<int64_t>(std::llround(value * static_cast<double>(kMsecsPerDay)));
    const int64_t days = total / kMsecsPerDay; // toward zero: the fraction is the time of day
    const int64_t ms = std::llabs(total) % kMsecsPerDay;
    // Checked again because rounding can carry a value just below midnight on the last day into
    // the next one.
    if (days < kFirstDay || days > kLastDay) return std::nullopt;
    TDecodedDateTime out;
    out.date = CivilFromDays(days + kDayZero);
    out.time = {static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
    return out;
}

} // namespace corvane::script::lib
