// Why a device did not open, for real where root can produce the reason, and the texts that
// tell the user what to do.
#include "PtyPair.h"
#include "serial/OpenFailureText.h"
#include "serial/PosixSerialBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

namespace {

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A process of another name that holds the device open and locked until the test ends.
class Holder {
public:
    // Two pipes tie the processes together: over `ready` the child reports one byte, and m_release
    // keeps it alive. The constructor returns only after that byte or the end of the pipe, so the
    // lock is settled by the time a test looks at holding().
    explicit Holder(const QString& device) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_release) != 0) return;
        const QByteArray path = QFile::encodeName(device);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_release[1]); // so the parent's close is seen as the end of the pipe
            ::prctl(PR_SET_NAME, "holder");
            // O_NOCTTY keeps the terminal from becoming the child's controlling terminal.
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY);
            // LOCK_NB makes a lock already taken fail at once. The child then reports 'n' instead
            // of leaving the parent blocked in its read.
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            (void)::write(ready[1], &ok, 1);
            // Nothing is ever written to this pipe. The read returns 0 once the last write end is
            // closed, which also lets the child go if the test process dies.
            char ignored;
            (void)::read(m_release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_release[0]);
        char ok = 'n';
        // A child that ends without reporting closes its write end. The read then gives 0 instead
        // of 1, and m_holding stays false.
        m_holding = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~Holder() {
        ::close(m_release[1]);
        // The release pipe has to be closed before this wait, because the child leaves its read
        // only then; the other order would hang. After a failed pipe or fork m_pid is -1 and there
        // is nobody to wait for.
        if (m_pid > 0) ::waitpid(m_pid, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool holding() const { return m_holding; }
    pid_t pid() const { return m_pid; }

private:
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_holding = false;
};

class OpenFailures : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The sys and by-id folders are never created, so these views list no devices whatever the
    // machine has plugged in. `dir` must be declared first because the paths are built from it.
    SystemViews empty{dir.filePath("sys"), "/proc", dir.filePath("by-id")};

    QString makeFile(const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }
};

} // namespace

TEST_F(OpenFailures, EachReasonRootCanProduceIsReportedWithItsText) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        QString path;
        OpenFailure failure;
        int systemError;
        QString text;
    };
    const QString missing = dir.filePath("ttyUSB3");
    const QString plain = makeFile("capture.log");
    const QString folder = dir.filePath("folder");
    // The missing path fails with ENOENT, and only its text goes on to list the devices present. A
    // directory cannot be opened for writing, hence EISDIR, while a plain file and /dev/null open
    // but refuse terminal calls with ENOTTY.
    const Case cases[] = {
        {missing, OpenFailure::NoDevice, ENOENT,
         missing + ": " + reason(ENOENT) + "\n" + missing +
             " does not exist. Is the adapter plugged in?\nNo serial devices are present."},
        {plain, OpenFailure::NotSerial, ENOTTY,
         plain + ": " + reason(ENOTTY) + "\n" + plain + " is not a serial device."},
        {folder, OpenFailure::NotSerial, EISDIR,
         folder + ": " + reason(EISDIR) + "\n" + folder + " is not a serial device."},
        {"/dev/null", OpenFailure::NotSerial, ENOTTY,
         "/dev/null: " + reason(ENOTTY) + "\n/dev/null is not a serial device."},
    };
    for (const Case& c : cases) {
        PosixSerialBackend backend;
        const OpenResult result = backend.open(c.path);
        EXPECT_EQ(result.failure, c.failure) << c.path.toStdString();
        EXPECT_EQ(result.systemError, c.systemError) << c.path.toStdString();
        EXPECT_FALSE(backend.isOpen());
        EXPECT_EQ(openFailureDetails(result, c.path, empty), c.text);
    }
}

TEST_F(OpenFailures, ADeviceHeldByAnotherProcessNamesIt) {
    PtyPair pty;
    // Declared after the pty, so the child is released and reaped before the pseudo-terminal goes
    // away.
    Holder holder(pty.devicePath());
    ASSERT_TRUE(holder.holding());
    PosixSerialBackend backend;
    const OpenResult result = backend.open(pty.devicePath());
    EXPECT_EQ(result.failure, OpenFailure::Busy);
    // EWOULDBLOCK is what flock gives with LOCK_NB when another open of the file has the lock.
    EXPECT_EQ(result.systemError, EWOULDBLOCK);
    // No views are passed here, so the holder is looked up in the real system. The expected name
    // is the one the child gave itself with prctl.
    EXPECT_EQ(openFailureDetails(result, pty.devicePath()),
              QStringList({pty.devicePath() + ": " + reason(EWOULDBLOCK),
                           pty.devicePath() + " is in use by another program.",
                           QString("It is held by holder (process %1).").arg(holder.pid()),
                           "Close that program, then connect again."})
                  .join('\n'));
}

// An flock lock belongs to the open file and not to the process, so a second open within one
// process collides as well.
TEST_F(OpenFailures, ADeviceThisProgramHoldsSaysSo) {
    PtyPair pty;
    PosixSerialBackend first;
    ASSERT_TRUE(first.open(pty.devicePath()));
    PosixSerialBackend second;
    const OpenResult result = second.open(pty.devicePath());
    ASSERT_EQ(result.failure, OpenFailure::Busy);
    EXPECT_TRUE(openFailureDetails(result, pty.devicePath())
                    .contains(QString("It is held by this program (process %1).").arg(::getpid())));
}

TEST_F(OpenFailures, PermissionTextNamesTheGroupAndTheCommandThatJoinsIt) {
    const group* dialout = ::getgrnam("dialout");
    if (dialout == nullptr) GTEST_SKIP() << "no group dialout on this machine";
    const QString node = makeFile("ttyUSB0");
    // An owner of -1 leaves the owner as it is and changes the group alone.
    ASSERT_EQ(::chown(QFile::encodeName(node).constData(), static_cast<uid_t>(-1), dialout->gr_gid), 0);
    const QString user = QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name);
    // The failure is built by hand since permission bits do not stop root. Only the group is read
    // from the real file.
    EXPECT_EQ(openFailureDetails({OpenFailure::NoPermission, EACCES}, node, empty),
              QStringList({node + ": " + reason(EACCES),
                           "Your user may not use " + node + "; it belongs to group dialout.",
                           "To join that group: sudo usermod -aG dialout " + user,
                           "The new group counts from your next login."})
                  .join('\n'));
}

TEST_F(OpenFailures, OtherReasonsAndPortsWithoutADevice) {
    // A reason without advice gives the system's line alone.
    EXPECT_EQ(openFailureDetails({OpenFailure::Other, EIO}, "/dev/ttyS3", empty),
              "/dev/ttyS3: " + reason(EIO));
    // With no path there is nothing to put before a system error, so the text starts with the
    // advice.
    EXPECT_EQ(openFailureDetails({OpenFailure::NoDevice, ENOENT}, "", empty),
              "This port number names no device; the section \"Ports\" of the settings file can name one "
              "(COM60=/dev/rfcomm0).\nNo serial devices are present.");
    // A default result stands for no failure and gives no text.
    EXPECT_EQ(openFailureDetails({}, "/dev/ttyS0", empty), "");
}

} // namespace corvane
