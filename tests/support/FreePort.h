#pragma once

#include <QtGlobal>

namespace corvane {

// A TCP port nothing listens on at the moment.
quint16 freePort();

} // namespace corvane
