#pragma once

#include <QByteArray>
#include <QList>
#include <QSettings>

namespace corvane {

// The settings file's INI dialect, the one QSettings writes: "[Section]" lines and "key=value"
// lines; keys with "%XX" escapes and "\" for "/"; values in UTF-8 with C escapes, double quotes
// around text with commas or edge blanks, and "@@" for a leading "@". Every value is text.
//
// QSettings' own reader lets an unclosed quote or a trailing backslash run on into the lines
// after it, so one slip in a hand-edited file takes every later section with it. This reader
// reads one line at a time: a line it cannot read costs that line only.
struct IniText {
    QSettings::SettingsMap values; // "Section/key", or "key" for the [General] section
    QList<int> skippedLines;       // 1-based numbers of the lines that could not be read
};

IniText parseIni(const QByteArray& bytes);
QByteArray formatIni(const QSettings::SettingsMap& values);

} // namespace corvane
