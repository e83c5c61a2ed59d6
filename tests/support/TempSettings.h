#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace corvane {

// Points XDG_CONFIG_HOME at a fresh temporary folder for the lifetime of the object, so the
// program's settings store is a file the test owns.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();

    QString folder() const { return m_dir.path(); }
    QString filePath() const;
    // Maps a COM number to a device path in the Ports section.
    void mapPort(int comNumber, const QString& devicePath);
    // Writes one value into the file (creating it).
    void set(const QString& key, const QVariant& value);
    std::unique_ptr<QSettings> open() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace corvane
