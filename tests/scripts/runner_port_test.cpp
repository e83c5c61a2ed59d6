// corvane-script on a serial line: the same port routines and receive pipeline as the desktop
// program, against a pseudo-terminal whose far end plays the device.
#include "PtyPair.h"
#include "WaitUntil.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <termios.h>

namespace corvane {

namespace {
// The test holds the far end of the pseudo-terminal and plays the device, while the runner opens
// the near end by its path. A test calls start(), talks through pty and then calls finish() for
// everything the runner printed.
class RunnerOnPort : public testing::Test {
protected:
    // Starts the runner on the pseudo-terminal with a script and extra options.
    void start(const QString& script, QStringList options = {}) {
        // The assertions in this helper leave just the helper; the calling test goes on after a
        // failure.
        const QString file = dir.filePath("s.csc");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(script.toLatin1());
        out.close();
        options << "--port" << pty.devicePath() << file;
        // Error messages join the normal output, so a test that compares the whole output also
        // notices an unexpected error.
        runner.setProcessChannelMode(QProcess::MergedChannels);
        runner.start(QStringLiteral(CORVANE_SCRIPT_RUNNER), options);
        ASSERT_TRUE(runner.waitForStarted());
    }
    QByteArray finish() {
        // A fatal assertion cannot be used in a function that returns a value, so a timeout is
        // recorded and whatever was printed is still returned.
        EXPECT_TRUE(runner.waitForFinished(20000));
        return runner.readAll();
    }

    // Members are destroyed in reverse order: the process first, then its terminal, then the
    // folder with its script.
    QTemporaryDir dir;
    PtyPair pty;
    QProcess runner;
};
} // namespace

// ComReadLn gives an empty string until a whole line has arrived, so the script polls it with
// short delays.
TEST_F(RunnerOnPort, ASendsWaitsForALineAndWritesItToAFile) {
    const QString result = dir.filePath("result.txt");
    start(QString("program p;\nvar s: string;\nbegin\n  ComSendStr('hello'#13);\n"
                  "  s := '';\n  while s = '' do begin Delay(10); s := ComReadLn; end;\n"
                  "  WriteToFile('%1', s);\n  Writeln('got ' + s);\nend.")
              .arg(result));
    // Waiting for these six bytes makes sure that the runner has the port open before the answer
    // is written.
    EXPECT_EQ(pty.read(6, 10000), "hello\r");
    // The backspace removes the 'r' before it, so "wor", backspace, "ld" is received as "wold".
    pty.write("wor\bld\r\n");
    EXPECT_EQ(finish(), "got wold\n");
    EXPECT_EQ(runner.exitCode(), 0);
    QFile file(result);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // WriteToFile ends the line with a carriage return and a line feed, unlike Writeln above.
    EXPECT_EQ(file.readAll(), "wold\r\n");
}

// The script sends "go" under the settings of the options and then waits 200 ms, which leaves time
// to read them before ComBaud changes the speed.
TEST_F(RunnerOnPort, TheLineSettingsOfTheOptionsAndOfComBaudReachTheDevice) {
    start("program p;\nbegin\n  ComSendStr('go');\n  Delay(200);\n  ComBaud('57600');\n  "
          "ComSendStr('done');\nend.",
          {"--baud", "19200", "--stop", "2"});
    EXPECT_EQ(pty.read(2, 10000), "go");
    termios t{};
    // Both ends of a pseudo-terminal share their line settings, so those the runner made can be
    // read from this end.
    ASSERT_EQ(tcgetattr(pty.masterFd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(pty.read(4, 10000), "done");
    EXPECT_EQ(finish(), "");
    ASSERT_EQ(tcgetattr(pty.masterFd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B57600);
}

// The runner is started directly because start() would give it the working port.
TEST_F(RunnerOnPort, ADeviceThatCannotBeOpenedEndsAtOnce) {
    runner.setProcessChannelMode(QProcess::MergedChannels);
    runner.start(QStringLiteral(CORVANE_SCRIPT_RUNNER),
                 {"--port", dir.filePath("none"), dir.filePath("x.csc")});
    QFile(dir.filePath("x.csc")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(runner.waitForFinished(10000));
    EXPECT_EQ(runner.exitCode(), 1);
    EXPECT_TRUE(runner.readAll().startsWith("Error: cannot open"));
}

// Status 2 sets a bad command line apart from a run that failed, which ends with 1. The last case
// has no arguments at all.
TEST_F(RunnerOnPort, BadOptionsShowTheUsage) {
    for (const QStringList& args :
         {QStringList{"--parity", "None", "x.csc"}, QStringList{"--data", "9", "x.csc"},
          QStringList{"--baud", "fast", "x.csc"}, QStringList{}}) {
        QProcess bad;
        bad.setProcessChannelMode(QProcess::MergedChannels);
        bad.start(QStringLiteral(CORVANE_SCRIPT_RUNNER), args);
        ASSERT_TRUE(bad.waitForFinished(10000));
        EXPECT_EQ(bad.exitCode(), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(bad.readAll().contains("Usage: corvane-script")) << args.join(' ').toStdString();
    }
}

// The runner knows the device by a link whose name stays the same while the terminal behind it
// changes. The script reports each stage, and the test waits for that report before its next step,
// so neither side gets ahead.
TEST(RunnerReconnect, AScriptSeesTheDeviceGoAndComeBack) {
    QTemporaryDir dir;
    const QString link = dir.filePath("ttyTEST0");
    const auto plugIn = [&](const PtyPair& device) {
        // QFile::link does not replace an existing file, so the old link goes first; on the first
        // call there is none to remove.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(device.devicePath(), link));
    };
    const QString file = dir.filePath("s.csc");
    QFile script(file);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("program p;\nvar s: string;\nbegin\n  Writeln('open');\n  while ComIsOpen do Delay(10);\n"
                 "  Writeln('gone');\n  while not ComIsOpen do Delay(10);\n  Writeln('back');\n  s := '';\n"
                 "  while s = '' do begin Delay(10); s := ComReadLn; end;\n  Writeln('got ' + s);\nend.");
    script.close();
    auto first = std::make_unique<PtyPair>();
    plugIn(*first);
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    runner.start(QStringLiteral(CORVANE_SCRIPT_RUNNER), {"--port", link, "--reconnect", file});
    QByteArray out;
    const auto seen = [&](const char* text) {
        return waitUntil([&] {
            // Without an event loop this call is what fetches the process's output, and it also
            // paces the polling. The text is collected in out because later checks search the
            // earlier output too.
            runner.waitForReadyRead(50);
            out += runner.readAll();
            return out.contains(text);
        });
    };
    ASSERT_TRUE(seen("open\n")) << out.toStdString();
    // Closing the far end is the unplugging; the link stays behind, pointing at a terminal that is
    // gone.
    first.reset();
    ASSERT_TRUE(seen("gone\n")) << out.toStdString();
    PtyPair second;
    plugIn(second);
    ASSERT_TRUE(seen("back\n")) << out.toStdString();
    // A lone carriage return is enough to end a line.
    second.write("hi\r");
    ASSERT_TRUE(runner.waitForFinished(20000));
    out += runner.readAll();
    EXPECT_EQ(runner.exitCode(), 0);
    // The runner's own messages are searched for anywhere, as they mix with the script's lines in
    // the merged output.
    EXPECT_TRUE(out.contains("corvane-script: device removed: " + link.toLocal8Bit() + "\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("corvane-script: reconnected: " + link.toLocal8Bit() + "\n"))
        << out.toStdString();
    EXPECT_TRUE(out.endsWith("got hi\n")) << out.toStdString();
}

} // namespace corvane
