#pragma once

#include <QDateTime>
#include <QString>

namespace corvane {

// Date and time in the user's formats: the short date, and the "long time", which is the
// locale's time with seconds and without a time zone.
QString shortDateText(const QDate& date);
QString longTimeText(const QTime& time);
// Short date, a blank, long time.
QString dateTimeText(const QDateTime& when);

} // namespace corvane
