#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace corvane {

// Waits for a device that went away to come back. It watches, with inotify, the folders where the
// device's node or link appears again (the device's own folder, and /dev/serial/by-id for a
// USB adapter known by its stable name, which survives the kernel naming it ttyUSB1 instead of
// ttyUSB0 after a replug), and reports each change. Nothing runs while nothing changes. While a
// node is present but cannot be opened yet (udev gives it its group a moment after it appears),
// the owner asks for a retry on a slow timer.
class DeviceReturnWatch : public QObject {
    Q_OBJECT
public:
    explicit DeviceReturnWatch(QObject* parent = nullptr);

    // `path` is the device that was open, `stableName` its /dev/serial/by-id link or empty.
    void start(const QString& path, const QString& stableName);
    void stop();
    bool active() const { return m_active; }
    const QString& path() const { return m_path; }

    // Where the device is now: the stable name's target when it has one, else the path; empty
    // while neither is present.
    QString presentPath() const;
    // One more look after `ms` milliseconds (a node that could not be opened yet).
    void retryLater(int ms = 500);

signals:
    // Something changed where the device would appear: try to open it.
    void changed();

private:
    void watchFolders();

    // Made at the first start: an inotify watcher needs the event loop, which a run without a
    // port (the headless runner's) never starts.
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    QTimer m_retry;
    QString m_path;
    QString m_stableName;
    bool m_active = false;
};

} // namespace corvane
