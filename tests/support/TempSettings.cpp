/*
 * Redirects XDG_CONFIG_HOME in the constructor and puts it back in the destructor; reads and
 * writes in between all go through openSettings().
 */
#include "TempSettings.h"

#include "platform/SettingsFile.h"

namespace corvane {

TempSettings::TempSettings() {
    // An unset variable and an empty one both read back as an empty array, so this flag tells the
    // destructor which to restore.
    m_hadPrevious = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

TempSettings::~TempSettings() {
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TempSettings::filePath() const {
    return settingsFilePath();
}

std::unique_ptr<QSettings> TempSettings::open() const {
    return openSettings();
}

void TempSettings::mapPort(int comNumber, const QString& devicePath) {
    set(QStringLiteral("Ports/COM%1").arg(comNumber), devicePath);
}

void TempSettings::set(const QString& key, const QVariant& value) {
    auto s = open();
    s->setValue(key, value);
    s->sync();
}

} // namespace corvane
