#pragma once

#include <QtGlobal>

// A TCP port nothing listens on at the moment.
quint16 freePort();
