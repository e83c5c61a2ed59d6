#pragma once

#include "platform/LocaleText.h"

#include <QString>

namespace corvane {

// A span of time as "hh:nn:ss"; hours go on counting past a day.
QString durationText(qint64 milliseconds);

} // namespace corvane
