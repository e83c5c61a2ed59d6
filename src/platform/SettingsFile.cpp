#include "SettingsFile.h"

#include <QDir>
#include <QStandardPaths>

QString settingsFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/corvane/corvane.ini");
}

std::unique_ptr<QSettings> openSettings() {
    return std::make_unique<QSettings>(settingsFilePath(), QSettings::IniFormat);
}

QString settingsText(const QSettings& settings, const QString& key, const QString& fallback) {
    const QVariant value = settings.value(key);
    if (!value.isValid()) return fallback;
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString readSetting(const QString& section, const QString& name, const QString& fallback) {
    return settingsText(*openSettings(), section + QLatin1Char('/') + name, fallback);
}

void writeSetting(const QString& section, const QString& name, const QString& text) {
    openSettings()->setValue(section + QLatin1Char('/') + name, text);
}
