#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvane {

// A small tmpfs mounted on a temporary folder, for tests of a full disk: put the files a test
// needs there first, then fill() takes the rest of the room. Mounting needs root (or the right
// to mount); available() is false where the disk cannot be made, and the test should skip.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool available() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    void fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace corvane
