/*
 * Keeps the settings in an INI file through QSettings, with readIni and writeIni as its callbacks,
 * and remembers per path what went wrong. openSettings() first tests whether the file can be
 * opened, then lets QSettings read it, then shows the notice that either step left. The callbacks
 * can only return true or false to QSettings, so reasons travel through the shared StoreState:
 * writeIni leaves writeError, saveSettings() builds a message from it, and
 * takeSettingsSaveFailure() hands that out once. A path put in notToWrite stays refused for the
 * rest of the run.
 */
#include "platform/SettingsFile.h"

#include "platform/IniFormat.h"
#include "platform/Services.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <map>
#include <utility>

namespace corvane {

namespace {
// What this run knows about the settings files it has met; tests meet several.
struct StoreState {
    QSet<QString> notToWrite;        // files this run could not read whole nor keep a copy of
    QSet<QString> told;              // files the user has been told about
    QHash<QString, QString> notices; // what to tell about a file, once it is open
    QString writeError;              // the reason of the last failed write
    QString saveFailure;             // for takeSettingsSaveFailure()
};

StoreState& state() {
    static StoreState s;
    return s;
}

// QSaveFile reports the name of its target, not of its temporary file, so reading and writing look
// up the same path. A device that is not a file gives an empty name.
QString fileNameOf(QIODevice& device) {
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file ? file->fileName() : QString();
}

void refuseToWrite(const QString& path, const QString& reason) {
    if (state().notToWrite.contains(path)) return;
    state().notToWrite.insert(path);
    state().notices.insert(path,
                           QStringLiteral("The settings file \"%1\" cannot be read (%2). The settings of "
                                          "this run will not be saved over it.")
                               .arg(path, reason));
}

// Keeps the file as it was beside it; false when even that could not be written.
bool keepBrokenCopy(const QString& path, const QByteArray& bytes, QString& error) {
    // QSaveFile replaces an earlier .broken copy only at commit(), so a failed attempt leaves that
    // one as it was.
    QSaveFile copy(path + QStringLiteral(".broken"));
    if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.commit()) return true;
    error = copy.errorString();
    return false;
}

bool readIni(QIODevice& device, QSettings::SettingsMap& map) {
    const QString path = fileNameOf(device);
    const QByteArray bytes = device.readAll();
    // readAll() does not report a failure itself. Without this check a file read halfway would
    // pass for the whole one, and the next save would drop the rest.
    if (auto* file = qobject_cast<QFileDevice*>(&device); file && file->error() != QFileDevice::NoError) {
        refuseToWrite(path, file->errorString());
        return false;
    }
    IniText text = parseIni(bytes);
    map = std::move(text.values);
    if (text.skippedLines.isEmpty()) return true;
    QStringList lines;
    for (int line : text.skippedLines)
        lines << QString::number(line);
    QString error;
    if (keepBrokenCopy(path, bytes, error)) {
        state().notices.insert(path,
                               QStringLiteral("The settings file \"%1\" has lines that cannot be read (line "
                                              "%2); they were left out. The file as it was is kept as "
                                              "\"%1.broken\".")
                                   .arg(path, lines.join(QStringLiteral(", "))));
    } else {
        // The file itself is now the only place that still has the skipped lines, so writeIni must
        // not replace it.
        state().notToWrite.insert(path);
        state().notices.insert(path,
                               QStringLiteral("The settings file \"%1\" has lines that cannot be read (line "
                                              "%2), and no copy of it could be kept (%3). The settings of "
                                              "this run will not be saved over it.")
                                   .arg(path, lines.join(QStringLiteral(", ")), error));
    }
    // True even without a copy: the lines that could be read are in use, and only writing is
    // refused.
    return true;
}

bool writeIni(QIODevice& device, const QSettings::SettingsMap& map) {
    if (state().notToWrite.contains(fileNameOf(device))) {
        state().writeError = QStringLiteral("It could not be read whole in this run");
        return false;
    }
    const QByteArray bytes = formatIni(map);
    auto* file = qobject_cast<QFileDevice*>(&device);
    // Flushed here, so that a full disk is seen while its reason can still be read.
    if (device.write(bytes) == bytes.size() && (!file || file->flush())) return true;
    state().writeError = device.errorString();
    return false;
}

QSettings::Format iniFormat() {
    // Registered once and kept, because each registration takes one of the limited number of
    // custom formats QSettings has.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readIni, writeIni, Qt::CaseSensitive);
    return format;
}

// QSettings ignores a file it cannot open and would write over it.
void refuseUnreadable(const QString& path) {
    QFile file(path);
    // A missing file is not refused, or the first run could never create it.
    if (file.exists() && !file.open(QIODevice::ReadOnly)) refuseToWrite(path, file.errorString());
}

void tellOnce(const QString& path) {
    const auto notice = state().notices.constFind(path);
    if (notice == state().notices.cend() || state().told.contains(path)) return;
    // Marked before the box opens: a modal box lets events run, and one that opens the settings
    // again would bring up a second box.
    state().told.insert(path);
    services().warning(*notice);
}

// Why a save failed before it reached the writer (QSettings could not take its lock file or
// make its temporary file): writing a file beside it the same way names the system's reason.
QString reasonBeforeWriting(const QString& path) {
    // The probe is never committed, so the settings file keeps its content whatever the outcome.
    QSaveFile probe(path);
    const bool written = probe.open(QIODevice::WriteOnly) && probe.write("\n") == 1 && probe.flush();
    const QString reason =
        written ? QStringLiteral("It could not be locked or replaced") : probe.errorString();
    probe.cancelWriting();
    return reason;
}
} // namespace

QString settingsFilePath() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an empty one; otherwise the file would depend on
    // the folder the program was started in.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/corvane/corvane.ini");
}

std::unique_ptr<QSettings> openSettings() {
    const QString path = settingsFilePath();
    refuseUnreadable(path);
    auto settings = std::make_unique<QSettings>(path, iniFormat());
    tellOnce(path);
    return settings;
}

bool saveSettings(QSettings& settings) {
    // Cleared so that a reason left by an earlier save is not reported for this one. If it is
    // still empty after a failed sync(), writeIni gave no reason and the probe has to find one.
    state().writeError.clear();
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    const QString path = settings.fileName();
    const QString reason = state().writeError.isEmpty() ? reasonBeforeWriting(path) : state().writeError;
    state().saveFailure =
        QStringLiteral("Settings not saved. Cannot write file \"%1\". %2").arg(path, reason);
    return false;
}

QString takeSettingsSaveFailure() {
    return std::exchange(state().saveFailure, QString());
}

QString settingsText(const QSettings& settings, const QString& key, const QString& fallback) {
    const QVariant value = settings.value(key);
    // Only a missing key gives the fallback; a key stored with empty text gives that empty text.
    return value.isValid() ? value.toString() : fallback;
}

QString readSetting(const QString& section, const QString& name, const QString& fallback) {
    return settingsText(*openSettings(), section + QLatin1Char('/') + name, fallback);
}

// A failed save is not returned here; its message waits for takeSettingsSaveFailure().
void writeSetting(const QString& section, const QString& name, const QString& text) {
    auto settings = openSettings();
    settings->setValue(section + QLatin1Char('/') + name, text);
    saveSettings(*settings);
}

std::optional<QStringList> readLineList(QSettings& settings, const QString& section) {
    bool ok = false;
    const int count = settingsText(settings, section + QStringLiteral("/Count")).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    // Ordered by number, since sorting the keys as text would put Item10 before Item2.
    std::map<int, QString> items;
    settings.beginGroup(section);
    for (const QString& key : settings.childKeys()) {
        if (!key.startsWith(QLatin1String("Item"))) continue;
        const int index = key.mid(4).toInt(&ok);
        // Comparing with the rebuilt name turns away spellings such as "Item07", which toInt()
        // also reads as 7. Gaps are closed up: a Count of 3 with only Item0 and Item2 gives two
        // lines, and a negative Count gives an empty list.
        if (ok && index >= 0 && index < count && key == QStringLiteral("Item%1").arg(index))
            items.emplace(index, settingsText(settings, key));
    }
    settings.endGroup();
    QStringList lines;
    for (auto& [index, text] : items)
        lines << std::move(text);
    return lines;
}

void writeLineList(QSettings& settings, const QString& section, const QStringList& lines) {
    // Removed first, since replacing five lines with two would otherwise leave Item2 to Item4 in
    // the section.
    settings.remove(section);
    settings.setValue(section + QStringLiteral("/Count"), QString::number(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        settings.setValue(section + QStringLiteral("/Item%1").arg(i), lines[i]);
}

} // namespace corvane
