#pragma once

#include <QString>

// The application title: the text the desktop shows for the running program and the
// caption of its message boxes. Kept apart from the main window's own caption.
const QString& applicationTitle();
void setApplicationTitle(const QString& title);
