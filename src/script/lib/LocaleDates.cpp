/*
 * Formats and reads dates and times by the system locale, and supplies the current moment from the
 * application's services. Parsing a date tries the short format first, with special care for
 * two-digit years, and then the long format; text that fits neither gives nothing. Time parsing is
 * handed to ParseTimeText with the locale's AM and PM texts.
 */
#include "script/lib/LocaleDates.h"

#include "platform/Latin1.h"
#include "platform/LocaleText.h"
#include "platform/Services.h"
#include "script/lib/TimeText.h"

#include <QLocale>

namespace corvane::script::lib {

namespace {

TDateParts PartsOf(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

// Puts a year read as two digits within 50 years of the current one.
int CenturyWindow(int twoDigits) {
    // If the current year is 2030, the pivot is 1980: 80 stays 1980, while 79 gives 1979, which is
    // below the pivot and becomes 2079.
    const int pivot = services().now().date().year() - 50;
    const int year = pivot / 100 * 100 + twoDigits;
    return year < pivot ? year + 100 : year;
}

} // namespace

std::string ShortDateText(const TDateParts& date) {
    return toBytes(shortDateText(QDate(date.year, date.month, date.day)));
}

std::string LongTimeText(const TTimeParts& time) {
    return toBytes(longTimeText(QTime(time.hour, time.minute, time.second, time.msec)));
}

std::optional<TDateParts> ParseLocaleDate(const std::string& text) {
    const QLocale locale = QLocale::system();
    const QString typed = fromBytes(text).trimmed();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // The four-digit form is tried first, so that a year typed in full keeps its century.
    if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy"))) {
        QString fourDigits = format;
        const QDate full =
            locale.toDate(typed, fourDigits.replace(QLatin1String("yy"), QLatin1String("yyyy")));
        if (full.isValid()) return PartsOf(full);
        const QDate twoDigits = locale.toDate(typed, format);
        if (twoDigits.isValid()) {
            TDateParts parts = PartsOf(twoDigits);
            // Drops the century Qt chose and applies the window instead.
            parts.year = CenturyWindow(parts.year % 100);
            // Changing the century can turn a leap year into a common one, where 29 February does
            // not exist.
            if (parts.month == 2 && parts.day == 29 && !QDate::isLeapYear(parts.year)) return std::nullopt;
            return parts;
        }
    } else if (const QDate date = locale.toDate(typed, format); date.isValid()) {
        return PartsOf(date);
    }
    const QDate date = locale.toDate(typed, QLocale::LongFormat);
    if (date.isValid()) return PartsOf(date);
    return std::nullopt;
}

std::optional<TTimeParts> ParseLocaleTime(const std::string& text) {
    const QLocale locale = QLocale::system();
    return ParseTimeText(text, toBytes(locale.amText()), toBytes(locale.pmText()));
}

TDecodedDateTime CurrentDateTime() {
    // The clock is read once, so date and time cannot fall on different sides of midnight.
    const QDateTime now = services().now();
    const QTime time = now.time();
    return {PartsOf(now.date()), {time.hour(), time.minute(), time.second(), time.msec()}};
}

} // namespace corvane::script::lib
