#pragma once

#include <QString>

namespace corvane {

// The program's name, version and author as its windows show them (the \xDF is Latin-1 sharp s).
inline const char* const kProgramCaption = "Corvane v1.9b - 20130116\xDF - by Mabrin";

// The application title: the text the desktop shows for the running program and the
// caption of its message boxes. Kept apart from the main window's own caption.
const QString& applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace corvane
