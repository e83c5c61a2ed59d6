// corvane-script given what is not a script, output that cannot be written and a script that
// never stops asking for memory.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace corvane {

namespace {
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the runner with `arguments`; `stdoutFile` and `stderrFile` replace the pipes when given.
Outcome runner(const QStringList& arguments, const QString& stdoutFile = {}, const QString& stderrFile = {}) {
    QProcess process;
    if (!stdoutFile.isEmpty()) process.setStandardOutputFile(stdoutFile);
    if (!stderrFile.isEmpty()) process.setStandardErrorFile(stderrFile);
    process.start(QStringLiteral(CORVANE_SCRIPT_RUNNER), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed";
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class RunnerTest : public testing::Test {
protected:
    QString script(const QByteArray& text) {
        const QString path = dir.filePath(QString("s%1.csc").arg(++m_scripts));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QTemporaryDir dir;

private:
    int m_scripts = 0;
};
} // namespace

// What is not a regular file of a sane size is refused with a clear error, never read.
TEST_F(RunnerTest, RefusesWhatIsNotAScriptFile) {
    const QString big = dir.filePath("big.csc");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize((64 << 20) + 1));
    file.close();
    const QString fifo = dir.filePath("fifo.csc");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString missing = dir.filePath("missing.csc");
    const std::vector<std::pair<QString, QString>> cases = {
        {dir.path(), "Error: " + dir.path() + " is not a regular file\n"},
        {"/dev/zero", "Error: /dev/zero is not a regular file\n"},
        {fifo, "Error: " + fifo + " is not a regular file\n"},
        {big, "Error: " + big + " is larger than 64 MiB\n"},
        {missing, "Error: cannot read " + missing + ": No such file or directory\n"},
    };
    for (const auto& [path, error] : cases) {
        const Outcome run = runner({path});
        EXPECT_EQ(run.status, 1) << path.toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(run.err), error);
        EXPECT_EQ(run.out, "");
    }
}

// Output that is lost is a failed run, said on standard error where that still works.
TEST_F(RunnerTest, OutputThatCannotBeWrittenEndsWithStatusOne) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const QString hello = script("program p;\nbegin\n  Writeln('hello');\nend.");
    Outcome run = runner({hello}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error: cannot write standard output\n");

    const QString failing = script("program p;\nbegin\n  Writeln('hello')\n  x;\nend.");
    run = runner({failing}, {}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    run = runner({hello}, {}, "/dev/full");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "hello\n");
}

// Without a limit of its own, a runaway script would take the machine; the default limit ends it.
TEST_F(RunnerTest, ARunawayScriptRunsOutOfMemory) {
    const std::vector<QByteArray> scripts = {
        "program p;\nvar s: string;\nbegin\n  s := 'x';\n  while true do s := s + s;\nend.",
        "program p;\nvar a: array of string; i: longint;\nbegin\n  i := 0;\n  while true do begin\n"
        "    SetArrayLength(a, i + 1); a[i] := 'some text for the array'; i := i + 1;\n  end;\nend.",
    };
    const Outcome bad = runner({"--memory-limit", "lots", script(scripts[0])});
    EXPECT_EQ(bad.status, 2);
#if defined(__SANITIZE_ADDRESS__)
    // The runner is built with the test: AddressSanitizer's allocator dies on a failed mmap instead
    // of failing the allocation, so an address-space limit cannot end a run with "out of memory".
    GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#endif
    for (const QByteArray& text : scripts) {
        const Outcome run = runner({"--memory-limit", "256", script(text)});
        EXPECT_EQ(run.status, 1) << text.toStdString();
        EXPECT_TRUE(run.err.startsWith("Error: ") && run.err.endsWith("out of memory\n"))
            << run.err.toStdString();
    }
}

} // namespace corvane
