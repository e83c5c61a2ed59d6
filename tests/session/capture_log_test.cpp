/*
 * Runs CaptureLog against real files in a temporary folder and compares them byte for byte. A log
 * is started as formatted, with header, text or hex entries and notes, or as a stream of bare
 * bytes; stop() ends a formatted log with a footer, while close() leaves it out. The fixture's
 * write() feeds single bytes and then flushes, so the file can be read while the log is still
 * open. The expected texts carry one fixed moment, so they hold only while the clock the log reads
 * stands there. Failures are provoked with /dev/full, a missing folder and a folder in the file's
 * place.
 */
#include "RecordingServices.h"
#include "platform/Guard.h"
#include "session/CaptureLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane {

using namespace std::string_literals;

namespace {
// Tests run in the C locale: short date "d MMM yyyy", long time "HH:mm:ss".
const std::string kHeader = "Corvane log file\r\n"
                            "Date: 16 Jan 2013 - 14:05:09\r\n"
                            "-----------------------------------------------\r\n";
const std::string kFooter = "-----------------------------------------------\r\n"
                            "Date: 16 Jan 2013 - 14:05:09\r\n"
                            "End log file\r\n";

class Log : public ::testing::Test {
protected:
    QString path(const char* name = "rx.log") const { return dir.filePath(name); }
    // The marker tells a file that is not there from one that is empty.
    std::string content(const char* name = "rx.log") const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
    void write(const std::string& bytes, CaptureLog::Form form, std::string_view crStamp = {}) {
        for (char c : bytes)
            log.writeByte(static_cast<uint8_t>(c), form, crStamp);
        log.flush();
    }
    // 'A' is 0x41, so each byte written in hex form becomes these three characters.
    static std::string hexEntries(int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += "41 ";
        return out;
    }

    RecordingServices services;
    QTemporaryDir dir;
    CaptureLog log;
};
} // namespace

TEST_F(Log, FormattedTextLogHasHeaderDataAndFooter) {
    log.start(path(), false);
    EXPECT_TRUE(log.isOpen());
    EXPECT_FALSE(log.isStream());
    EXPECT_EQ(content(), kHeader);
    // The stamp goes in directly after the CR, ahead of the LF. The s suffix keeps the zero byte,
    // at which a plain literal would be cut off.
    write("OK\r\n\0\x07"s, CaptureLog::Form::Text, "14:05:09.042> ");
    write("A\r", CaptureLog::Form::Text);
    log.stop();
    EXPECT_FALSE(log.isOpen());
    // stop() puts a line break before the footer, even straight after the CR of "A\r".
    EXPECT_EQ(content(), kHeader + "OK\r14:05:09.042> \n\0\x07"s + "A\r" + "\r\n" + kFooter);
}

TEST_F(Log, HexLogWrites16EntriesPerLineAndTheColumnCarriesToTheNextLog) {
    log.start(path("first.log"), false);
    // 21 bytes fill one line of 16, and the break follows the sixteenth entry at once. That leaves
    // 5 on the next line, which is the column reported after stop().
    write(std::string(21, 'A'), CaptureLog::Form::Hex);
    EXPECT_EQ(content("first.log"), kHeader + hexEntries(16) + "\r\n" + hexEntries(5));
    log.stop();
    EXPECT_EQ(log.hexColumn(), 5);

    log.start(path("second.log"), false);
    // Starting at column 5, 11 entries complete the line of 16 and the twelfth begins a new one,
    // though this file's first line is then shorter.
    write(std::string(12, 'A'), CaptureLog::Form::Hex);
    log.close();
    EXPECT_EQ(content("second.log"), kHeader + hexEntries(11) + "\r\n" + hexEntries(1));
}

TEST_F(Log, SwitchingTheDisplayChangesTheFormOfTheFollowingBytesOnly) {
    log.start(path(), false);
    write("A", CaptureLog::Form::Text);
    // In hex form a CR is just another entry, "0D ", and the text after it follows on the same
    // line.
    write("\r", CaptureLog::Form::Hex);
    write("B", CaptureLog::Form::Text);
    log.close();
    EXPECT_EQ(content(), kHeader + "A0D B");
}

TEST_F(Log, StreamLogHoldsExactlyTheReceivedBytes) {
    log.start(path(), true);
    EXPECT_TRUE(log.isStream());
    EXPECT_EQ(content(), "");
    // Form and stamp are both ignored in a stream, so the same bytes come out twice unchanged.
    const std::string bytes = "\0A\r\n\0\xFF"s;
    write(bytes, CaptureLog::Form::Hex, "9:05:07.042> ");
    write(bytes, CaptureLog::Form::Text, "9:05:07.042> ");
    log.stop();
    EXPECT_EQ(content(), bytes + bytes);
    EXPECT_FALSE(log.isStream());
}

TEST_F(Log, ClosingWithoutFooterKeepsHeaderAndData) {
    log.start(path(), false);
    write("AB", CaptureLog::Form::Text);
    log.close();
    EXPECT_EQ(content(), kHeader + "AB");
}

TEST_F(Log, NotesAreStampedLinesReachingTheFileAtOnce) {
    log.start(path(), false);
    log.writeNote("reset \xE9");
    // Read without a flush by the test: the note itself must push the data out. The \xE9 stays a
    // single byte.
    EXPECT_EQ(content(), kHeader + "*NOTE-2013.01.16@14:05:09 - reset \xE9\r\n");
}

TEST_F(Log, ANoteNeedsAFormattedLog) {
    // Without any log a note fails in the same way as with a stream.
    EXPECT_THROW(log.writeNote("x"), CorvaneError);
    log.start(path(), true);
    write("AB", CaptureLog::Form::Text);
    try {
        log.writeNote("x");
        ADD_FAILURE() << "no failure";
    } catch (const CorvaneError& e) {
        EXPECT_STREQ(e.what(), "File not open");
    }
    log.close();
    EXPECT_EQ(content(), "AB");
}

TEST_F(Log, AFileThatCannotBeCreatedOpensNoLog) {
    // A stream was asked for, yet isStream() must stay false when the start fails.
    EXPECT_THROW(log.start(dir.filePath("missing/rx.log"), true), CorvaneError);
    EXPECT_FALSE(log.isOpen());
    EXPECT_FALSE(log.isStream());
    // The header cannot be written: no log either.
    EXPECT_THROW(log.start(QStringLiteral("/dev/full"), false), CorvaneError);
    EXPECT_FALSE(log.isOpen());
}

TEST_F(Log, AFooterThatCannotBeWrittenStillClosesTheLog) {
    // /dev/full opens normally but refuses written data for lack of space. A stream has no header,
    // so the start succeeds and the error shows only at the flush.
    log.start(QStringLiteral("/dev/full"), true);
    log.writeByte('A', CaptureLog::Form::Text, {});
    EXPECT_THROW(log.flush(), CorvaneError);
    // A failed flush leaves the log open; only stop() closes it, and it does so even while
    // throwing.
    EXPECT_TRUE(log.isOpen());
    log.writeByte('B', CaptureLog::Form::Text, {});
    EXPECT_THROW(log.stop(), CorvaneError);
    EXPECT_FALSE(log.isOpen());
}

TEST_F(Log, TheDialogIsPresetToNowAndCancelChangesNothing) {
    // No answer is queued, which counts as cancelling the dialog. The proposed file name is the
    // current time written as digits, from year to second.
    EXPECT_FALSE(log.startFromDialog(false));
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(
        services.calls,
        QStringList{"save: Select log file|All files (*.*)|*.*|Log files (*.log)|*.log|20130116140509.log"});

    services.fileAnswers.push_back(path());
    EXPECT_TRUE(log.startFromDialog(true));
    EXPECT_TRUE(log.isStream());
}

TEST_F(Log, ReceiveBoxIsSavedToRxSaveDat) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Each line ends in CR LF, but the empty last one adds nothing. The accented character is
    // saved as one byte.
    saveReceiveBox({"AB", QString(QChar(0xE9)), ""});
    EXPECT_EQ(content("RxSave.dat"), "AB\r\n\xE9\r\n");
    // A second save replaces the file and does not append to it.
    saveReceiveBox({"CD"});
    EXPECT_EQ(content("RxSave.dat"), "CD\r\n");
    QFile::remove(dir.filePath("RxSave.dat"));
    // A folder of the same name keeps the file from being created.
    QDir(dir.path()).mkdir("RxSave.dat");
    EXPECT_THROW(saveReceiveBox({"CD"}), CorvaneError);
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    QDir::setCurrent(previous);
}

} // namespace corvane
