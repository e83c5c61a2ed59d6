/*
 * Formats a span in whole seconds, rounding down and taking negative spans as zero: 90061999 ms
 * gives "25:01:01".
 */
#include "remote/DateTimeText.h"

#include <algorithm>

namespace corvane {

QString durationText(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace corvane
