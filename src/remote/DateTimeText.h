#pragma once

#include <QDateTime>
#include <QString>

// Date and time as the desktop shows them: the user's short date format and the time with
// seconds, without a time zone.
QString dateTimeText(const QDateTime& when);

// A span of time as "hh:nn:ss"; hours go on counting past a day.
QString durationText(qint64 milliseconds);
