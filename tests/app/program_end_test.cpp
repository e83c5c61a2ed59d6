// The program itself ended by a signal: a settings save that fails is told on standard error
// (nobody may be left to answer a message box) and the old settings file is kept.
#include "FullDisk.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace corvane {

namespace {
// Whether the process has its own handler for `signal` yet (SigCgt in /proc/PID/status).
bool catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}
} // namespace

TEST(ProgramEnd, ASignalWithAFullDiskTellsOnStandardErrorAndKeepsTheOldFile) {
    FullDisk disk;
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString file = disk.path() + "/corvane/corvane.ini";
    ASSERT_TRUE(QDir().mkpath(disk.path() + "/corvane"));
    const QByteArray old = "[WindowState]\nTCBox_Checked=True\n";
    {
        QFile settings(file);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(old);
    }
    disk.fill();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", disk.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(disk.path());
    program.start(QStringLiteral(CORVANE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return catches(program.processId(), SIGTERM); }));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardError().contains(
        QString("corvane: Settings not saved. Cannot write file \"%1\". No space left on device\n")
            .arg(file)
            .toUtf8()));
    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), old);
}

} // namespace corvane
