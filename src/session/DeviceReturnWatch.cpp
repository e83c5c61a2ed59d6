/*
 * Turns folder changes and a one-shot timer into a single changed() signal. Starting drops the
 * previous watch, stores both names and registers the folders that exist; presentPath() then
 * answers from the file system, not from the event. Stopping unregisters the folders and halts the
 * timer, and m_active keeps later calls from reviving either.
 */
#include "session/DeviceReturnWatch.h"

#include "serial/SerialDevices.h"

#include <QFileInfo>

namespace corvane {

DeviceReturnWatch::DeviceReturnWatch(QObject* parent) : QObject(parent) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &DeviceReturnWatch::changed);
}

void DeviceReturnWatch::start(const QString& path, const QString& stableName) {
    stop();
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, [this] {
            // A folder of the list may have appeared meanwhile (/dev/serial at the first USB adapter).
            watchFolders();
            emit changed();
        });
    }
    m_path = path;
    m_stableName = stableName;
    m_active = true;
    watchFolders();
}

void DeviceReturnWatch::stop() {
    m_active = false;
    m_retry.stop();
    if (!m_watcher) return;
    const QStringList watched = m_watcher->directories();
    if (!watched.isEmpty()) m_watcher->removePaths(watched);
}

void DeviceReturnWatch::watchFolders() {
    if (!m_active) return;
    // For a link in /dev/serial/by-id the list is /dev, /dev/serial and /dev/serial/by-id, besides
    // the device's own folder.
    QStringList folders{QFileInfo(m_path).absolutePath()};
    if (!m_stableName.isEmpty()) {
        const QString byId = QFileInfo(m_stableName).absolutePath();
        // Each level, so that the by-id folder is seen even when udev makes it anew.
        folders << QFileInfo(QFileInfo(byId).absolutePath()).absolutePath() << QFileInfo(byId).absolutePath()
                << byId;
    }
    for (const QString& folder : folders)
        if (!m_watcher->directories().contains(folder) && QFileInfo(folder).isDir())
            m_watcher->addPath(folder);
}

// The stable name goes first because after a replug the old path may belong to another adapter.
QString DeviceReturnWatch::presentPath() const {
    const QString renamed = m_stableName.isEmpty() ? QString() : resolveStableName(m_stableName);
    if (!renamed.isEmpty()) return renamed;
    return QFileInfo::exists(m_path) ? m_path : QString();
}

// Asking again while the timer runs restarts the wait, so requests do not pile up.
void DeviceReturnWatch::retryLater(int ms) {
    if (m_active) m_retry.start(ms);
}

} // namespace corvane
