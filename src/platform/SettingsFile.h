#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

namespace corvane {

// The per-user settings store: one INI file, $XDG_CONFIG_HOME/corvane/corvane.ini, read and
// written by QSettings through our own reader and writer of its INI dialect (IniFormat.h).
//
// Nothing the file holds is lost to a slip made by hand: a line that cannot be read costs
// that line only, the file as it was is kept beside it as "corvane.ini.broken", and the user
// is told once. A file that cannot be read at all is never written over.
QString settingsFilePath();
std::unique_ptr<QSettings> openSettings();

// Writes what `settings` holds to the file. False when that failed; the file keeps its old
// content and the failure is kept for settingsSaveFailure().
bool saveSettings(QSettings& settings);

// The last failed save of this run as a message naming the system's reason, then cleared;
// empty when every save worked.
QString takeSettingsSaveFailure();

// A stored value as text, or `fallback` when it is missing.
QString settingsText(const QSettings& settings, const QString& key, const QString& fallback = QString());

// The store operations every window may use: one named text value of a section.
QString readSetting(const QString& section, const QString& name, const QString& fallback = QString());
void writeSetting(const QString& section, const QString& name, const QString& text);

// A list of lines as the store keeps it: a section of its own holding "Count" and one value
// "Item%d" per line, from 0. Reading gives nothing without a readable count, and then only the
// items that are there below it, in order, whatever a count edited by hand claims.
std::optional<QStringList> readLineList(QSettings& settings, const QString& section);
// Replaces the section with the lines.
void writeLineList(QSettings& settings, const QString& section, const QStringList& lines);

} // namespace corvane
