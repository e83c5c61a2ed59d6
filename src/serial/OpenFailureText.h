#pragma once

#include "serial/SerialBackend.h"

#include <QString>

namespace corvane {

// Where the system's views of devices and processes are read; tests point them at fake trees.
struct SystemViews {
    QString sysRoot = QStringLiteral("/sys");
    QString procRoot = QStringLiteral("/proc");
    QString byIdDir = QStringLiteral("/dev/serial/by-id");
};

// The lines, joined by "\n", that follow "Error: port is not available" when `path` did not
// open: the path and the system's reason, then what the user can do about it.
QString openFailureDetails(const OpenResult& result, const QString& path, const SystemViews& views = {});

} // namespace corvane
