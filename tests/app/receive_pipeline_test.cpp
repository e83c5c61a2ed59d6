/*
 * Feeds byte strings to a receive pipeline joined to real text boxes, a console state and a
 * capture log, and checks what comes out: box text, latches, counters, log bytes and the lines
 * handed to the plot, the responder and the remote side. A test sets options and callbacks first
 * and then calls receive(), where one call is one receive event. The callbacks run in the middle
 * of the event, so a test can see from them what has already happened. Unfinished lines carry over
 * from one event to the next.
 */
#include "RecordingServices.h"
#include "app/MemoReceiveView.h"
#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "session/CaptureLog.h"
#include "session/ReceivePipeline.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace corvane {

using namespace std::string_literals;

namespace {
// One-digit hour, minute and second, so that stamps show where zeros are padded: normally
// "9:05:07.042", and "9:5:7.042" in one special case below.
const QTime kNine(9, 5, 7, 42);

class Pipeline : public ::testing::Test {
protected:
    // The box gets a fixed size and is shown because the number of wrapped screen lines depends on
    // its layout. The fixed clock makes the stamps predictable.
    Pipeline() {
        rx.resize(400, 300);
        rx.show();
        services.fixedNow = QDateTime(QDate(2013, 1, 16), kNine);
    }

    // The length is passed along with the bytes, so a zero byte inside the string does not end it.
    void receive(const std::string& bytes) {
        pipeline.receive(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    std::string box() const { return toBytes(view.lines().join(QLatin1Char('\n'))); }
    // Writes to the box behind the pipeline's back. The pipeline takes such text as the start of
    // the current line.
    void presetBox(const std::string& text) { rx.setPlainText(fromBytes(text)); }
    // Opens the file anew, so it sees only what the log has really written out. "<missing>" tells
    // an absent file from an empty one.
    std::string logFile() const {
        QFile file(dir.filePath("rx.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
    // Every receiver active and recorded, except the byte plot.
    void recordLineHandOffs() {
        // Each receiver has a question, whether it is active, and an action. The prefix in the
        // record tells who got the line and in which order; tests replace single callbacks after
        // this call.
        pipeline.handOffs.linePlotActive = [] { return true; };
        pipeline.handOffs.plotLine = [this](const std::string& line) { record.push_back("csv " + line); };
        pipeline.handOffs.responderEnabled = [] { return true; };
        pipeline.handOffs.respond = [this](const std::string& line) { record.push_back("respond " + line); };
        pipeline.handOffs.remoteEnabled = [] { return true; };
        pipeline.handOffs.sendRemote = [this](const std::string& line) {
            record.push_back("remote " + line);
        };
    }

    RecordingServices services;
    QTemporaryDir dir;
    QPlainTextEdit rx, dec, hex, bin;
    // Order matters from here on: the view uses the boxes, and the pipeline uses the view, the
    // state and the log. Each must be built after what it uses and destroyed before it.
    MemoReceiveView view{&rx, &dec, &hex, &bin};
    ConsoleState state;
    CaptureLog log;
    ReceivePipeline pipeline{view, state, log};
    std::vector<std::string> record;
};

// One receive event: the bytes, the whole box text expected after it, and the time the clock shows
// meanwhile.
struct Step {
    std::string bytes;
    std::string boxAfter;
    QTime time = kNine;
};

struct TextCase {
    const char* name;
    ReceiveOptions options;
    std::string boxBefore;
    std::vector<Step> steps;
    // The last completed line once all steps are done. It is empty if none was completed, or if
    // the last one was empty.
    std::string lineLatch;
    std::vector<std::string> remote;
};

// Starts from the default options and changes only what the case needs. The lambdas in the table
// capture nothing, so they convert to this plain function pointer.
ReceiveOptions with(void (*set)(ReceiveOptions&)) {
    ReceiveOptions options;
    set(options);
    return options;
}

// By default CR ends a line and LF is dropped: "AB\r\nCD" shows two lines and hands on "AB" with
// CR LF. With lfEndsLine, LF also breaks the line on screen, so CR LF breaks twice, but LF still
// hands on nothing. With lfCompletesLine, LF ends a line for the receivers too, while an LF right
// after a CR is swallowed, even when it arrives in the next event. Literals with a zero byte need
// the s suffix, or they would be cut there.
const TextCase kTextCases[] = {
    {"LfIsDroppedWithoutCrEqualsLf", {}, "", {{"AB\r\nCD", "AB\nCD"}}, "AB", {"AB\r\n"}},
    {"LfEndsALineForDisplayOnly",
     with([](ReceiveOptions& o) { o.lfEndsLine = true; }),
     "",
     {{"AB\r\nCD", "AB\n\nCD"}},
     "AB",
     {"AB\r\n"}},
    {"LineSplitAcrossEventsGetsTheStampOfItsEnd",
     with([](ReceiveOptions& o) { o.timeStamps = true; }),
     "",
     {{"AB", "AB"}, {"\r", "10:11:12.013> AB\n", QTime(10, 11, 12, 13)}},
     "AB",
     {"AB\r\n"}},
    {"CrLfLinesWithTime",
     with([](ReceiveOptions& o) { o.timeStamps = true; }),
     "",
     {{"OK\r\nGO\r\n", "9:05:07.042> OK\n9:05:07.042> GO\n"}},
     "GO",
     {"OK\r\n", "GO\r\n"}},
    {"ZeroByteShowsAndTravelsAsText", {}, "", {{"A\0B\r"s, "A<0>B\n"}}, "A<0>B", {"A<0>B\r\n"}},
    {"BackspaceEditsTheLineAcrossEvents", {}, "", {{"ABC", "ABC"}, {"\bD\r", "ABD\n"}}, "ABD", {"ABD\r\n"}},
    {"BackspaceMayEmptyTheCarriedLine", {}, "", {{"A", "A"}, {"\b", ""}, {"B\r", "B\n"}}, "B", {"B\r\n"}},
    {"FormFeedClearsTheBoxButKeepsTheLine",
     with([](ReceiveOptions& o) { o.clearChar = 12; }),
     "",
     {{"XY\r", "XY\n"}, {"AB\fCD", "AB\fCD"}},
     "XY",
     {"XY\r\n"}},
    {"ClearCharZeroIsOff",
     with([](ReceiveOptions& o) { o.clearChar = 0; }),
     "",
     {{"A\0B"s, "A<0>B"}},
     "",
     {}},
    {"LfEndingTheFirstLineOfAnEmptyBoxHasAnUnpaddedStamp",
     with([](ReceiveOptions& o) {
         // Neither line is handed on, since lfEndsLine works on the display alone. Only the first
         // line, ended in an empty box, has the unpadded stamp; the second is padded.
         o.lfEndsLine = true;
         o.timeStamps = true;
     }),
     "",
     {{"AB\nCD\n", "9:5:7.042> AB\n9:05:07.042> CD\n"}},
     "",
     {}},
    {"LfEndsLineHandsOnLinesEndedByLfAlone",
     with([](ReceiveOptions& o) { o.lfCompletesLine = true; }),
     "",
     {{"AB\nC", "AB\nC"}, {"D\n", "AB\nCD\n"}},
     "CD",
     {"AB\r\n", "CD\r\n"}},
    {"LfEndsLineKeepsCrLfOneLineAlsoAcrossReads",
     with([](ReceiveOptions& o) { o.lfCompletesLine = true; }),
     "",
     {{"AB\r\nCD\r", "AB\nCD\n"}, {"\nEF\n\r", "AB\nCD\nEF\n\n"}},
     "",
     {"AB\r\n", "CD\r\n", "EF\r\n", "\r\n"}},
    {"LfEndsLineWinsOverCrEqualsLf",
     with([](ReceiveOptions& o) {
         // With both options on, the LF after the CR adds no break, as lfEndsLine alone would make
         // it do. The second LF then ends an empty line, which gets its own stamp and is handed on
         // as a bare CR LF.
         o.lfCompletesLine = true;
         o.lfEndsLine = true;
         o.timeStamps = true;
     }),
     "",
     {{"AB\r\n\n", "9:05:07.042> AB\n9:05:07.042> \n"}},
     "",
     {"AB\r\n", "\r\n"}},
    {"TextFromElsewhereIsContinued",
     {},
     "COM1 COM3",
     {{"X\r", "COM1 COM3X\n"}},
     "COM1 COM3X",
     {"COM1 COM3X\r\n"}},
};

class TextDisplay : public Pipeline, public ::testing::WithParamInterface<TextCase> {};
} // namespace

// All steps of a case go through the same pipeline, so an unfinished line carries over. The box is
// checked after each step, the latch and the handed-on lines only at the end.
TEST_P(TextDisplay, ShowsAndHandsOnLines) {
    const TextCase& c = GetParam();
    pipeline.options = c.options;
    pipeline.handOffs.remoteEnabled = [] { return true; };
    pipeline.handOffs.sendRemote = [this](const std::string& line) { record.push_back(line); };
    presetBox(c.boxBefore);
    for (const Step& step : c.steps) {
        // Changes the time of day and keeps the date. It must be set before the bytes arrive,
        // because stamps are taken during the event.
        services.fixedNow.setTime(step.time);
        receive(step.bytes);
        EXPECT_EQ(box(), step.boxAfter) << "after " << testing::PrintToString(step.bytes);
    }
    EXPECT_EQ(state.receivedLine, c.lineLatch);
    EXPECT_EQ(record, c.remote);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextDisplay, ::testing::ValuesIn(kTextCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Pipeline, HexDisplayShowsEveryByteAndHandsOnNoLines) {
    recordLineHandOffs();
    // recordLineHandOffs() leaves the byte plot out, so it is switched on here. In hex display
    // bytes are still plotted, latched and counted, but CR ends no line.
    pipeline.handOffs.bytePlotActive = [] { return true; };
    pipeline.handOffs.plotByte = [this](uint8_t b) { record.push_back("byte " + std::to_string(b)); };
    pipeline.options.hexDisplay = true;
    receive("\r\nA");
    EXPECT_EQ(box(), "0D 0A 41 ");
    EXPECT_EQ(record, (std::vector<std::string>{"byte 13", "byte 10", "byte 65"}));
    EXPECT_EQ(state.receivedByte, 65);
    EXPECT_EQ(state.receivedLine, "");
    EXPECT_EQ(state.rxCount, 3);
}

// A line is handed on as the box shows it. The hex text "41 " is already there when the mode
// changes, so the completed line is "41 B".
TEST_F(Pipeline, ModeChangeContinuesAfterTheShownText) {
    pipeline.options.hexDisplay = true;
    receive("A");
    pipeline.options.hexDisplay = false;
    receive("B\r");
    EXPECT_EQ(box(), "41 B\n");
    EXPECT_EQ(state.receivedLine, "41 B");
}

TEST_F(Pipeline, LineHandOffsComeInTheirOrderBeforeTheLatchAndTheDisplay) {
    recordLineHandOffs();
    // The old value shows when the latch changes: all three receivers still see "old", and the box
    // still holds only "X" while the line given to them is already "XAB".
    state.receivedLine = "old";
    const auto note = [this](const std::string& what) {
        record.push_back(what + " latch=" + state.receivedLine + " box=" + box());
    };
    pipeline.handOffs.plotLine = [&](const std::string& line) { note("csv " + line); };
    pipeline.handOffs.respond = [&](const std::string& line) { note("respond " + line); };
    pipeline.handOffs.sendRemote = [&](const std::string& line) { note("remote " + line); };
    presetBox("X");
    receive("AB\rC");
    EXPECT_EQ(record, (std::vector<std::string>{"csv XAB latch=old box=X", "respond XAB latch=old box=X",
                                                "remote XAB\r\n latch=old box=X"}));
    EXPECT_EQ(state.receivedLine, "XAB");
    EXPECT_EQ(box(), "XAB\nC");
}

// Only the LF arrived, yet the remote side gets CR LF. The plot and the responder get the line
// without its ending.
TEST_F(Pipeline, AnLfEndedLineGoesToEveryLineReceiver) {
    recordLineHandOffs();
    pipeline.options.lfCompletesLine = true;
    receive("1,2\n");
    EXPECT_EQ(record, (std::vector<std::string>{"csv 1,2", "respond 1,2", "remote 1,2\r\n"}));
    EXPECT_EQ(state.receivedLine, "1,2");
}

// The actions stay connected, so a call in spite of a "no" would show in the record. The latch
// does not depend on any receiver.
TEST_F(Pipeline, InactiveReceiversGetNothing) {
    recordLineHandOffs();
    pipeline.handOffs.linePlotActive = [] { return false; };
    pipeline.handOffs.responderEnabled = [] { return false; };
    pipeline.handOffs.remoteEnabled = [] { return false; };
    pipeline.handOffs.bytePlotActive = [] { return false; };
    pipeline.handOffs.plotByte = [this](uint8_t) { record.push_back("byte"); };
    receive("AB\r");
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(state.receivedLine, "AB");
}

// For each byte the order is latch, plot, count. The plot callback for "A" therefore sees 65 in
// the latch and a count of 0.
TEST_F(Pipeline, EachByteIsLatchedBeforeItIsPlottedAndCounted) {
    pipeline.handOffs.bytePlotActive = [] { return true; };
    pipeline.handOffs.plotByte = [this](uint8_t b) {
        record.push_back(std::to_string(b) + " latch=" + std::to_string(state.receivedByte) +
                         " rx=" + std::to_string(state.rxCount));
    };
    receive("AB");
    EXPECT_EQ(record, (std::vector<std::string>{"65 latch=65 rx=0", "66 latch=66 rx=1"}));
}

TEST_F(Pipeline, TheResponderSeesEverythingSoFarOnScreenAndInTheLog) {
    log.start(dir.filePath("rx.log"), true);
    pipeline.options.decColumn = true;
    pipeline.handOffs.responderEnabled = [] { return true; };
    // When the responder is called, the log file and the decimal column must already hold
    // everything up to and including the CR, and nothing of "CD", which follows in the same event.
    pipeline.handOffs.respond = [this](const std::string&) {
        record.push_back(logFile());
        record.push_back(toBytes(dec.toPlainText()));
    };
    receive("AB\rCD");
    EXPECT_EQ(record, (std::vector<std::string>{"AB\r", "65\n66\n13"}));
    EXPECT_EQ(logFile(), "AB\rCD");
}

// Line endings count as received bytes and get their own entry in each column: three bytes give
// three rows, the middle one for CR, and two of them match the counted character.
TEST_F(Pipeline, CountsBytesAndTheCountedCharacterAndFillsTheColumns) {
    pipeline.options.countedChar = 'A';
    pipeline.options.decColumn = pipeline.options.hexColumn = pipeline.options.binColumn = true;
    receive("A\rA");
    EXPECT_EQ(state.rxCount, 3);
    EXPECT_EQ(state.charCount, 2);
    EXPECT_EQ(dec.toPlainText(), "65\n13\n65");
    EXPECT_EQ(hex.toPlainText(), "41\n0D\n41");
    EXPECT_EQ(bin.toPlainText(), "01000001\n00001101\n01000001");
}

TEST_F(Pipeline, CountersWrapAroundLikeA32BitRegister) {
    // One more byte takes 2147483647 to -2147483648. Overflow of a signed integer is undefined in
    // C++, so the counting must not rely on a plain signed increment.
    state.rxCount = std::numeric_limits<int32_t>::max();
    receive("x");
    EXPECT_EQ(state.rxCount, std::numeric_limits<int32_t>::min());
}

TEST(IntToBin, GivesTheLowEightBitsMostSignificantFirst) {
    EXPECT_EQ(IntToBin(65), "01000001");
    EXPECT_EQ(IntToBin(0), "00000000");
    EXPECT_EQ(IntToBin(255), "11111111");
    // 261 keeps only its low eight bits, which are 5. In two's complement -1 has all bits set.
    EXPECT_EQ(IntToBin(256 + 5), "00000101");
    EXPECT_EQ(IntToBin(-1), "11111111");
}

TEST_F(Pipeline, ABoxOfMoreThan2000LinesIsEmptiedBeforeTheEvent) {
    std::string lines = "L";
    // Starts at 1 because the string already has its first line. Exactly 2000 lines are not over
    // the limit, so the "Z" joins the last one.
    for (int i = 1; i < 2000; ++i)
        lines += "\nL";
    presetBox(lines);
    receive("Z");
    EXPECT_EQ(view.lineCount(), 2000);
    EXPECT_EQ(view.lastLine(), "LZ");

    // One line more passes the limit. The box is emptied before the new byte is shown, so "Z"
    // stands alone.
    presetBox(lines + "\nL\n");
    receive("Z");
    EXPECT_EQ(box(), "Z");
}

// The box empties itself at the start of the event that brings the rest of a line: what is handed
// on is still the whole line.
TEST_F(Pipeline, ALineSplitAcrossTheLimitIsHandedOnWhole) {
    recordLineHandOffs();
    std::string lines;
    for (int i = 0; i < kReceiveMaxLines; ++i)
        lines += "L" + std::to_string(1000 + i) + "\r\n";
    receive(lines);
    // Forgets the lines that only filled the box.
    record.clear();
    receive("L0002");
    // The test means something only if the box is over its limit now, so that the next event
    // empties it in the middle of the line.
    ASSERT_GT(view.lineCount(), 2000);
    receive("047\r\n");
    EXPECT_EQ(record, (std::vector<std::string>{"csv L0002047", "respond L0002047", "remote L0002047\r\n"}));
    EXPECT_EQ(state.receivedLine, "L0002047");
    // The part that was shown before the emptying, "L0002", is back in the box in front of the
    // rest.
    EXPECT_EQ(box(), "L0002047\n");
}

TEST_F(Pipeline, ALineThatNeverEndsKeepsTheBoxBoundedAndIsHandedOnWhole) {
    recordLineHandOffs();
    std::string sent;
    // Each event brings 65536 bytes, ending in "y". The marks make the text uneven, so a missing
    // or shifted piece spoils the comparison below.
    const std::string chunk(64 * 1024 - 1, 'x');
    while (sent.size() < static_cast<size_t>(kReceiveMaxLines + 200) * kDisplayLineChars) {
        receive(chunk + "y");
        sent += chunk + "y";
        // Checked after each event, so the box may pass its limit by a fixed margin but not grow
        // with the line. The added 1 leaves room for a line break in each display line.
        ASSERT_LE(rx.document()->characterCount(), (kReceiveMaxLines + 128) * (kDisplayLineChars + 1));
    }
    // The backspace removes the "z" again, so only "Z" is added to the expected text.
    receive("z\bZ");
    sent += "Z";
    const size_t boxChars = toBytes(view.searchText()).size();
    EXPECT_LT(boxChars, sent.size()) << "the box emptied itself at its limit";
    // The box holds just the end of the line, without gaps; the whole line is kept elsewhere for
    // the receivers.
    EXPECT_EQ(toBytes(view.searchText()), sent.substr(sent.size() - boxChars));
    receive("\r");
    // One entry each for plot, responder and remote. ASSERT stops the test here if there are
    // fewer, before record[1] is read.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[1], "respond " + sent);
    EXPECT_EQ(state.receivedLine, sent);
    EXPECT_TRUE(view.lastLine().empty());
}

TEST_F(Pipeline, InHexDisplayWrappedLinesCountTowardsTheLimit) {
    // In a narrow box the 36000 characters of one line wrap into more than 2000 screen lines.
    rx.resize(120, 300);
    std::string hexText;
    for (int i = 0; i < 12000; ++i)
        hexText += "41 ";
    presetBox(hexText);
    ASSERT_GT(view.displayLineCount(), 2000);

    receive("B");
    EXPECT_EQ(view.lineCount(), 2) << "text display counts lines, not screen lines: nothing emptied";
    EXPECT_EQ(view.lastLine(), hexText + "B");

    // Hex display writes no line breaks, so screen lines are what counts there. The same box is
    // now over the limit and is emptied before "43 " is shown.
    pipeline.options.hexDisplay = true;
    receive("C");
    EXPECT_EQ(box(), "43 ");
}

struct LineErrorCase {
    TLineErrors errors;
    const char* shown;
};

class LineState : public Pipeline, public ::testing::WithParamInterface<LineErrorCase> {};

TEST_P(LineState, IsTakenOnceAndShownBeforeTheBytes) {
    int taken = 0;
    QStringList shown;
    // Called once for each event and not for each byte: six bytes and then an empty event make two
    // calls, and each shows the state anew.
    pipeline.takeLineErrors = [&] {
        ++taken;
        return GetParam().errors;
    };
    pipeline.showLineState = [&](const QString& text) { shown << text; };
    receive("ABCDEF");
    receive("");
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(shown, QStringList({GetParam().shown, GetParam().shown}));
    EXPECT_EQ(state.rxCount, 6);
}

// Only one text is shown for several flags: a frame error goes before an overrun, and an overrun
// before a break. A parity error alone still shows "Rx OK".
INSTANTIATE_TEST_SUITE_P(Cases, LineState,
                         ::testing::Values(LineErrorCase{0, "Rx OK"}, LineErrorCase{leParity, "Rx OK"},
                                           LineErrorCase{leOverrun, "OVERRUN ERROR"},
                                           LineErrorCase{leOverrun | leBreak, "OVERRUN ERROR"},
                                           LineErrorCase{leFrame | leOverrun, "FRAME ERROR"}));

TEST_F(Pipeline, ALogThatCannotBeWrittenIsReportedAndStaysOpen) {
    // This Linux device opens normally and refuses each write as if the disk were full, so start()
    // succeeds and the failure comes during receive(). By then the bytes have been counted and
    // shown.
    log.start(QStringLiteral("/dev/full"), true);
    EXPECT_THROW(receive("ABC"), CorvaneError);
    EXPECT_TRUE(log.isOpen());
    EXPECT_EQ(state.rxCount, 3);
    EXPECT_EQ(box(), "ABC");
}

TEST_F(Pipeline, ALogFailureBeforeTheResponderDropsTheRestOfTheEvent) {
    recordLineHandOffs();
    log.start(QStringLiteral("/dev/full"), true);
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it must
    // name the file.
    try {
        receive("AB\rCD");
        ADD_FAILURE() << "no failure";
    } catch (const CorvaneError& e) {
        EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos) << e.what();
    }
    // At the CR the plot comes first; then the log is written out for the responder, and that
    // fails. So the responder and the remote side get nothing, the latch stays empty, and "CD" is
    // not counted. The text before the CR still reaches the box.
    EXPECT_EQ(record, std::vector<std::string>{"csv AB"});
    EXPECT_EQ(state.rxCount, 3);
    EXPECT_EQ(state.receivedLine, "");
    EXPECT_EQ(box(), "AB");
    EXPECT_TRUE(log.isOpen());
}

TEST_F(Pipeline, AFormattedLogHoldsTheBytesWithStampsAfterEachCr) {
    pipeline.options.timeStamps = true;
    log.start(dir.filePath("rx.log"), false);
    // Taken right after start(), so the test does not depend on what the header says.
    const std::string header = logFile();
    receive("OK\r\n");
    pipeline.options.timeStamps = false;
    receive("A\r");
    // In the log the stamp follows the CR directly, so the LF lands behind it; in the box the
    // stamp stands in front of its line. The second CR gets none, as stamps are off by then.
    EXPECT_EQ(logFile(), header + "OK\r9:05:07.042> \nA\r");
    EXPECT_EQ(box(), "9:05:07.042> OK\nA\n");
}

} // namespace corvane
