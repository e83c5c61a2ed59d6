/*
 * Lists serial ports from a sysfs tree and a folder of stable links, and translates between a
 * device node, its description and its stable link. Each call reads the file system afresh, and no
 * state is kept between calls. Symbolic links are resolved to canonical paths before they are
 * compared, so two names of one device match. Missing folders or targets give empty results rather
 * than errors.
 */
#include "serial/SerialDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

namespace {

// The device itself when it is there; the path as given when not (a fake tree names devices
// this machine lacks).
QString canonicalOrSelf(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// An attribute that cannot be opened reads as empty, just like a blank one. Trimming drops the
// newline that ends a sysfs value.
QString sysfsText(const QDir& dir, const QString& name) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The links lead to character devices, which Qt lists only with QDir::System.
QFileInfoList links(const QString& byIdDir) {
    return QDir(byIdDir).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

QStringList kernelSerialDevices(const QString& sysRoot) {
    QStringList out;
    const QDir ttys(sysRoot + QStringLiteral("/class/tty"));
    for (const QString& name : ttys.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
        if (QFileInfo::exists(ttys.filePath(name + QStringLiteral("/device/driver"))))
            out << QStringLiteral("/dev/") + name;
    return out;
}

QStringList stableDeviceLinks(const QString& byIdDir) {
    QStringList out;
    for (const QFileInfo& link : links(byIdDir))
        out << link.filePath();
    return out;
}

QStringList serialDevicesPresent(const QString& sysRoot, const QString& byIdDir) {
    return kernelSerialDevices(sysRoot) + stableDeviceLinks(byIdDir);
}

QString describeSerialDevice(const QString& devicePath, const QString& sysRoot) {
    const QString name = QFileInfo(canonicalOrSelf(devicePath)).fileName();
    if (name.isEmpty()) return {};
    const QString top = QFileInfo(sysRoot).canonicalFilePath();
    // Resolving the class link gives the real place in the device tree, where parent folders are
    // parent devices; the climb below depends on that.
    const QString device =
        QFileInfo(sysRoot + QStringLiteral("/class/tty/") + name + QStringLiteral("/device"))
            .canonicalFilePath();
    // With an empty top the loop's prefix would be a bare "/", which the root directory matches
    // too, so the climb could go on forever.
    if (top.isEmpty() || device.isEmpty()) return {};
    // Up from the port through its interface to the USB device, which alone has idVendor.
    for (QDir dir(device); dir.absolutePath().startsWith(top + QLatin1Char('/')); dir.cdUp()) {
        if (!dir.exists(QStringLiteral("idVendor"))) continue;
        QStringList parts;
        for (const char* field : {"manufacturer", "product"}) {
            const QString text = sysfsText(dir, QLatin1String(field));
            if (!text.isEmpty()) parts << text;
        }
        const QString serial = sysfsText(dir, QStringLiteral("serial"));
        if (!serial.isEmpty()) parts << QLatin1Char('(') + serial + QLatin1Char(')');
        return parts.join(QLatin1Char(' '));
    }
    return {};
}

QString stableDeviceName(const QString& devicePath, const QString& byIdDir) {
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    if (device.isEmpty()) return {};
    QString found;
    for (const QFileInfo& link : links(byIdDir)) {
        // A broken link resolves to an empty path, which cannot equal the non-empty device.
        if (link.canonicalFilePath() != device) continue;
        // A device named through one of the links keeps that one.
        if (link.absoluteFilePath() == QFileInfo(devicePath).absoluteFilePath()) return link.filePath();
        // Several links may lead to one device; the first by name wins unless the caller's own
        // link turns up later, so the loop goes on.
        if (found.isEmpty()) found = link.filePath();
    }
    return found;
}

QString resolveStableName(const QString& link) {
    return QFileInfo(link).canonicalFilePath();
}

} // namespace corvane
