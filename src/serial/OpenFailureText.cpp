/*
 * Builds the explanation shown for a failed open from the failure kind, the errno and the path.
 * openFailureDetails writes the line with the path and the system's message, then appends the
 * hints reasonAndRemedy picks for that kind. The hints are looked up while the text is built, so
 * they describe the system at that moment rather than at the failed open.
 */
#include "serial/OpenFailureText.h"

#include "serial/SerialDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString systemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Empty when stat fails, which makes the caller drop the group advice; a group id without a name
// is given as its number.
QString groupOf(const QString& path) {
    struct stat node {};
    if (::stat(QFile::encodeName(path).constData(), &node) != 0) return {};
    if (const group* entry = ::getgrgid(node.st_gid)) return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(node.st_gid);
}

// Without a passwd entry the literal $USER remains, which a shell expands when the suggested
// command is pasted.
QString userName() {
    if (const passwd* entry = ::getpwuid(::getuid())) return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("$USER");
}

// "comm (process pid)" for every process with a descriptor open on the device.
QStringList holders(const QString& path, const QString& procRoot) {
    // Symlinks are resolved so that a by-id link matches the node behind it. An empty result must
    // stop here: it would equal the empty path of every descriptor that leads to no file, such as
    // a socket.
    const QString device = QFileInfo(path).canonicalFilePath();
    if (device.isEmpty()) return {};
    const QString self = QString::number(::getpid());
    QStringList out;
    const QDir proc(procRoot);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        pid.toLong(&number);
        if (!number) continue;
        // Processes of other users keep their descriptors hidden unless we are root.
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // QDir::System is needed because descriptors on a terminal link to device files, which Qt
        // otherwise leaves out.
        const QStringList entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        const bool holds = std::any_of(entries.begin(), entries.end(), [&](const QString& fd) {
            return QFileInfo(fds.filePath(fd)).canonicalFilePath() == device;
        });
        if (!holds) continue;
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        // A process that ends during the scan has no comm left to open and shows as "?".
        const QString name = pid == self ? QStringLiteral("this program")
                             : comm.open(QIODevice::ReadOnly)
                                 ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                 : QStringLiteral("?");
        out << QStringLiteral("%1 (process %2)").arg(name, pid);
    }
    return out;
}

QStringList reasonAndRemedy(const OpenResult& result, const QString& path, const SystemViews& views) {
    switch (result.failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::NoDevice: {
        const QStringList present = serialDevicesPresent(views.sysRoot, views.byIdDir);
        return {path.isEmpty()
                    ? QStringLiteral("This port number names no device; the section \"Ports\" of the "
                                     "settings file can name one (COM60=/dev/rfcomm0).")
                    : QStringLiteral("%1 does not exist. Is the adapter plugged in?").arg(path),
                present.isEmpty()
                    ? QStringLiteral("No serial devices are present.")
                    : QStringLiteral("Serial devices present: ") + present.join(QStringLiteral(", "))};
    }
    case OpenFailure::NoPermission: {
        // stat needs no permission on the node itself, so the group can be found even after the
        // open was refused.
        const QString group = groupOf(path);
        if (group.isEmpty()) return {QStringLiteral("Your user may not use %1.").arg(path)};
        return {QStringLiteral("Your user may not use %1; it belongs to group %2.").arg(path, group),
                QStringLiteral("To join that group: sudo usermod -aG %1 %2").arg(group, userName()),
                QStringLiteral("The new group counts from your next login.")};
    }
    case OpenFailure::Busy: {
        QStringList lines{QStringLiteral("%1 is in use by another program.").arg(path)};
        // The list can be empty although the port is busy, since another user's descriptors may be
        // unreadable; the line naming holders is then omitted.
        const QStringList users = holders(path, views.procRoot);
        if (!users.isEmpty())
            lines << QStringLiteral("It is held by ") + users.join(QStringLiteral(", ")) + '.';
        lines << QStringLiteral("Close that program, then connect again.");
        return lines;
    }
    case OpenFailure::NotSerial:
        return {QStringLiteral("%1 is not a serial device.").arg(path)};
    case OpenFailure::Other:
        return {};
    }
    return {};
}

} // namespace

QString openFailureDetails(const OpenResult& result, const QString& path, const SystemViews& views) {
    if (result) return {};
    QStringList lines;
    const QString reason = result.systemError != 0 ? systemText(result.systemError) : QString();
    // An unmapped COM60 arrives with no path and ENOENT; its "no such file" message would refer to
    // nothing, so only the hints appear.
    if (!path.isEmpty())
        lines << (reason.isEmpty() ? path : path + QStringLiteral(": ") + reason);
    else if (!reason.isEmpty() && result.failure != OpenFailure::NoDevice)
        lines << reason;
    lines << reasonAndRemedy(result, path, views);
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane
