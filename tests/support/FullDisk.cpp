/*
 * Mounts a 256 KiB tmpfs over a temporary folder and fills it with one growing file.
 */
#include "FullDisk.h"

#include <QFile>
#include <sys/mount.h>

namespace corvane {

FullDisk::FullDisk() {
    m_mounted = m_dir.isValid() &&
                ::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0, "size=256k") == 0;
}

FullDisk::~FullDisk() {
    // A detaching unmount works even while files there are open; m_dir removes the folder
    // afterwards, as members are destroyed after this body.
    if (m_mounted) ::umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
}

void FullDisk::fill() {
    QFile filler(m_dir.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly)) return;
    const QByteArray block(4096, 'x');
    // Without the flush, a write could succeed into QFile's buffer and hide that the disk is full.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

} // namespace corvane
