#include "platform/LocaleText.h"

#include <QLocale>

namespace corvane {

namespace {
// The locale's long time format with its time-zone fields (unquoted runs of 't') removed.
QString longTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) out += c;
    }
    return out.simplified();
}
} // namespace

QString shortDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString longTimeText(const QTime& time) {
    const QLocale locale = QLocale::system();
    return locale.toString(time, longTimeFormat(locale));
}

QString dateTimeText(const QDateTime& when) {
    return shortDateText(when.date()) + QLatin1Char(' ') + longTimeText(when.time());
}

} // namespace corvane
