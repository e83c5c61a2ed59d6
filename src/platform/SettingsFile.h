#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store: one INI file, $XDG_CONFIG_HOME/corvane/corvane.ini.
QString settingsFilePath();
std::unique_ptr<QSettings> openSettings();

// A stored value as text, or `fallback` when it is missing. A value typed into the file by
// hand with commas and no quotes comes back from QSettings as a list; it is joined again.
QString settingsText(const QSettings& settings, const QString& key, const QString& fallback = QString());

// The store operations every window may use: one named text value of a section.
QString readSetting(const QString& section, const QString& name, const QString& fallback = QString());
void writeSetting(const QString& section, const QString& name, const QString& text);
