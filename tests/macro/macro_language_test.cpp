/*
 * Feeds macro strings to a MacroSender and compares what its recording host saw, as one text with
 * events in order: messages, port actions, the echo, the bytes sent and the transmit count. Table
 * tests build a new host and sender for each row, so no state passes between rows; fixture tests
 * keep one host, so flags such as open, running or rtsMode can be set before a send. A macro is
 * parsed to its end before its echo and bytes go out, and commands take effect during parsing. The
 * host also points back to the sender, because a %M command presses a button in the bank and that
 * macro is sent while the outer one is still being parsed.
 */
#include "RecordingMacroHost.h"
#include "macro/MacroSender.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace corvane {

namespace {
class MacroLanguage : public ::testing::Test {
protected:
    // Declaration order matters here: host is built from services and sender from host, and they
    // are destroyed in reverse, so neither outlives what it refers to.
    RecordingServices services;
    RecordingHost host{services};
    MacroSender sender{host};

    void SetUp() override {
        host.sender = &sender;
        // Entry 2 calls entry 3, which gives a two-level chain: pressing 2 sends c first and then
        // b.
        host.bank = {{1, "a"}, {2, "b%M03"}, {3, "c"}};
    }
    // Several sends in one test are each compared with their own events alone, so reading the
    // record has to start it afresh for the next send.
    QString send(const std::string& macro) {
        sender.SendMacro(macro);
        return host.record();
    }
};

// The macro is a C string and ends at its first NUL, so a macro with an embedded NUL cannot be a
// table row; the length limit test builds one as a std::string.
struct Case {
    const char* macro;
    const char* expected;
};

// The trace names the macro in a failure, and the loop goes on to the remaining rows after one.
void expectTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.macro);
        RecordingServices services;
        RecordingHost host(services);
        MacroSender sender(host);
        host.sender = &sender;
        host.bank = {{1, "a"}, {2, "b%M03"}, {3, "c"}};
        sender.SendMacro(c.macro);
        EXPECT_EQ(host.record().toStdString(), c.expected);
    }
}

// # takes three decimal places and $ two hexadecimal ones, filled from the left. So #5 is 500,
// which modulo 256 is 244 or F4; #1#2 reads 1, 0, 2 and gives 102, the letter f; $1 at the end is
// 10. The echo stops at the first zero byte, while the bytes from there on are still sent and
// counted.
TEST(MacroLanguageTable, EscapesAndDigitFields) {
    expectTable({
        {"AT#013#010", "echo AT<0D><0A>; send 41 54 0D 0A; tx+4"},
        {"X1##Y2##Z3##$0D$0A", "echo X1#Y2#Z3#<0D><0A>; send 58 31 23 59 32 23 5A 33 23 0D 0A; tx+11"},
        {"$$value=123$0D", "echo $value=123<0D>; send 24 76 61 6C 75 65 3D 31 32 33 0D; tx+11"},
        {"#255#999#256#000", "echo <FF><E7>; send FF E7 00 00; tx+4"},
        {"$4a$4A$ff$7F", "echo JJ<FF><7F>; send 4A 4A FF 7F; tx+4"},
        // Characters that are not digits count as 0 and are consumed with the field.
        {"#", "echo ; send 00; tx+1"},
        {"$", "echo ; send 00; tx+1"},
        {"#5", "echo <F4>; send F4; tx+1"},
        {"#1#2", "echo f; send 66; tx+1"},
        {"#-12", "echo <0C>; send 0C; tx+1"},
        {"$G1$1", "echo <01><10>; send 01 10; tx+2"},
        {"###", "echo #; send 23 00; tx+2"},
        // '%' needs no escape; lower-case or unknown names are text.
        {"%%", "echo %%; send 25 25; tx+2"},
        {"%xor00%dly0100%m01",
         "echo %xor00%dly0100%m01; send 25 78 6F 72 30 30 25 64 6C 79 30 31 30 30 25 6D 30 31; tx+18"},
        {"100%", "echo 100%; send 31 30 30 25; tx+4"},
        {"\xE9\x7F", "echo <E9><7F>; send E9 7F; tx+2"},
    });
}

// The two digits are the index of the first byte covered. For 01 02 03, SUM01 adds 02 and 03 to
// give 05, and XOR02 covers just 03. With FF 01, the sum is 100 hex and is cut to 00; the XOR that
// follows then covers FF, 01 and 00 and gives FE.
TEST(MacroLanguageTable, Checksums) {
    expectTable({
        {"$01$02$03$04$05%XOR00", "echo <01><02><03><04><05><01>; send 01 02 03 04 05 01; tx+6"},
        {"$01$02$03%SUM00", "echo <01><02><03><06>; send 01 02 03 06; tx+4"},
        {"$01$02$03%SUM01", "echo <01><02><03><05>; send 01 02 03 05; tx+4"},
        {"$01$02$03%XOR02", "echo <01><02><03><03>; send 01 02 03 03; tx+4"},
        // Sum modulo 256, and the checksum byte is covered by a later checksum.
        {"$FF$01%SUM00%XOR00", "echo <FF><01>; send FF 01 00 FE; tx+4"},
        // An offset at or past the bytes produced so far gives 0.
        {"$01%XOR01", "echo <01>; send 01 00; tx+2"},
        {"$01%SUM99", "echo <01>; send 01 00; tx+2"},
        {"%XOR00", "echo ; send 00; tx+1"},
        {"AB%SUMx1", "echo ABB; send 41 42 42; tx+3"},
    });
}

// Number fields have a fixed width with missing digits read as 0, so %CBR96 becomes 96000. The
// message shows every rate, but a speed event follows just for 600, 9600 and 57600 here. A quoted
// argument skips its first character, whatever it is, and runs to the next double quote or the end
// of the macro. %LOG and %SCR also swallow an unknown fourth letter, so %LOGXY leaves Y as text.
TEST(MacroLanguageTable, CommandsRunWhileParsingBeforeAnyByte) {
    expectTable({
        {"$00$FF$00$FF%BRK0001", "break on; break off; echo ; send 00 FF 00 FF; tx+4"},
        {"%BRK0050", "break on; break off; echo ; tx+0"},
        {"AB%CBR09600CD", "message: CBR  = 9600; speed 9600; echo ABCD; send 41 42 43 44; tx+4"},
        {"%CBR00600", "message: CBR  = 600; speed 600; echo ; tx+0"},
        {"%CBR57600", "message: CBR  = 57600; speed 57600; echo ; tx+0"},
        {"%CBR11520", "message: CBR  = 11520; echo ; tx+0"},
        {"%CBR00000", "message: CBR  = 0; echo ; tx+0"},
        {"%CBR96", "message: CBR  = 96000; echo ; tx+0"},
        {"X%M01Y", "press 1; echo a; send 61; tx+1; echo XY; send 58 59; tx+2"},
        {"%M02", "press 2; press 3; echo c; send 63; tx+1; echo b; send 62; tx+1; echo ; tx+0"},
        {"%M00A", "message: Only macros from #1 to #12 are supported!; echo A; send 41; tx+1"},
        {"%M13", "message: Only macros from #1 to #12 are supported!; echo ; tx+0"},
        {"%MAB", "message: Only macros from #1 to #12 are supported!; echo ; tx+0"},
        {"%URL\"http://example.org/a b\"!", "url: http://example.org/a b; echo !; send 21; tx+1"},
        {"%URL\"mailto:x@example.org", "url: mailto:x@example.org; echo ; tx+0"},
        {"%URL", "url: ; echo ; tx+0"},
        {"%RUN\"xterm -e top\"Z", "run: xterm -e top; echo Z; send 5A; tx+1"},
        // Any character opens the argument.
        {"%RUNxls -l\"", "run: ls -l; echo ; tx+0"},
        {"%LOGS", "start log; echo ; tx+0"},
        {"%LOGE", "echo ; tx+0"},
        {"%LOGXY", "echo Y; send 59; tx+1"},
        {"%SCRS\"test.csc\"", "load test.csc; run script; echo ; tx+0"},
        {"%SCRS'test.csc\"", "load test.csc; run script; echo ; tx+0"},
        {"%SCRE", "stop script; echo ; tx+0"},
        {"%SCRXY", "echo Y; send 59; tx+1"},
    });
}

// A step tries the commands once, in one order, and then takes a byte. After %DLY the turn of %BRK
// has passed, so its percent sign becomes that byte and the rest follows as text.
TEST(MacroLanguageTable, FixedCommandOrderWithinOneStep) {
    expectTable({
        // Every command in the fixed order, back to back: all run, X carries the delay.
        {"%SCRE%LOGS%URL\"u\"%M01%RUN\"r\"%CBR00600%BRK0000%DLY0000X",
         "stop script; start log; url: u; press 1; echo a; send 61; tx+1; run: r; message: CBR  = 600; "
         "speed 600; break on; break off; echo X; send 58; tx+1"},
        // A command earlier in the order (or the same one again) right after another is text.
        {"%DLY0000%BRK0001", "echo %BRK0001; send 25 42 52 4B 30 30 30 31; tx+8"},
        {"%BRK0000%DLY0000A", "break on; break off; echo A; send 41; tx+1"},
        {"%M01%M01", "press 1; echo a; send 61; tx+1; echo %M01; send 25 4D 30 31; tx+4"},
        {"%URL\"u\"%LOGS", "url: u; echo %LOGS; send 25 4C 4F 47 53; tx+5"},
        // One byte ends the step: the next command starts a new one.
        {"A%M01A%M01",
         "press 1; echo a; send 61; tx+1; press 1; echo a; send 61; tx+1; echo AA; send 41 41; tx+2"},
    });
}

// The log state carries over from send to send: the first macro opens the log, so the second can
// stop it and the third finds nothing to stop. The repeated command within one macro is text
// because its turn in the step is over, not because of the log state.
TEST_F(MacroLanguage, LogCommandsPressOnlyEnabledButtons) {
    EXPECT_EQ(send("%LOGS%LOGS"), "start log; echo %LOGS; send 25 4C 4F 47 53; tx+5");
    EXPECT_EQ(send("%LOGE%LOGE"), "stop log; echo %LOGE; send 25 4C 4F 47 45; tx+5");
    EXPECT_EQ(send("%LOGE"), "echo ; tx+0");
    host.logOpen = true;
    EXPECT_EQ(send("%LOGS"), "echo ; tx+0");
}

// The stop has to come before the load, so that the running script has ended when the new one
// replaces it.
TEST_F(MacroLanguage, ScriptStartStopsARunningScriptFirst) {
    host.running = true;
    EXPECT_EQ(send("%SCRS\"next.csc\""), "stop script; load next.csc; run script; echo ; tx+0");
}

// A and B were already parsed but not yet sent, so the failure drops them too, and the break after
// the script command does not run.
TEST_F(MacroLanguage, UnreadableScriptAbandonsTheMacroWithTheError) {
    host.scriptUnreadable = true;
    EXPECT_EQ(send("AB%SCRS\"gone.csc\"%BRK0000CD"),
              "message: Cannot open file \"gone.csc\". No such file or directory");
}

// With the port closed there is no echo, no count and no RTS change, even though RTS mode is on.
TEST_F(MacroLanguage, ClosedPortRunsCommandsButSendsNothing) {
    host.open = false;
    host.rtsMode = true;
    EXPECT_EQ(send("AB%CBR09600%BRK0001C"), "message: CBR  = 9600; speed 9600; break on; break off");
}

// The third byte is attempted and recorded, but the port closes on it, so two are counted. The
// echo is complete because it is written before the first byte.
TEST_F(MacroLanguage, APortThatClosesMidwayEndsTheMacroAndCountsOnlyWhatWentOut) {
    host.closeAtSend = 3;
    EXPECT_EQ(send("ABCDE"), "echo ABCDE; send 41 42 43; tx+2");
}

// RTS goes on after the echo and is held for at least 100 ms after the last byte. A macro without
// bytes is framed as well, and the inverted setting swaps both levels.
TEST_F(MacroLanguage, RtsOnTxFramesEveryMacro) {
    host.rtsMode = true;
    EXPECT_EQ(send("AB"), "echo AB; rts on; send 41 42; tx+2; rts off");
    EXPECT_GE(host.lastRtsTick - host.sendTicks.back(), 100);
    host.inverted = true;
    EXPECT_EQ(send("%BRK0000"), "break on; break off; echo ; rts off; tx+0; rts on");
}

TEST_F(MacroLanguage, LengthLimitCountsUpToTheFirstNul) {
    // The command takes 8 characters, so this macro has exactly kMacroLimit of them and is
    // accepted; each x goes out as one byte.
    const std::string exact = "%BRK0000" + std::string(kMacroLimit - 8, 'x');
    EXPECT_EQ(send(exact).count("break on"), 1);
    EXPECT_EQ(host.sendTicks.size(), kMacroLimit - 8);

    // One character more is refused before parsing starts, which shows in the absence of any break
    // event.
    const std::string tooLong = "%BRK0000" + std::string(kMacroLimit - 7, 'x');
    RecordingServices quiet;
    RecordingHost refused(quiet);
    MacroSender refusing(refused);
    refusing.SendMacro(tooLong);
    EXPECT_EQ(refused.record(), "message: Macro string is too long!");

    // This string has 203 characters, but the NUL after A ends the macro there, so one byte goes
    // out and B is dropped.
    std::string cut("A\0B", 3);
    cut += std::string(200, 'y');
    RecordingServices nul;
    RecordingHost nulHost(nul);
    MacroSender nulSender(nulHost);
    nulSender.SendMacro(cut);
    EXPECT_EQ(nulHost.record(), "echo A; send 41; tx+1");
}

// Each level presses button 1 before it has sent anything, so the log holds one press per level
// and then the message. Reaching the bound abandons the whole chain, including the outer X and Y.
TEST_F(MacroLanguage, SelfCallingMacroStopsAtTheNestingBoundAndSendsNothing) {
    host.bank[1] = "A%M01B";
    const QStringList log = send("X%M01Y").split(QStringLiteral("; "));
    EXPECT_EQ(log.count(QStringLiteral("press 1")), kMacroNestingLimit);
    ASSERT_EQ(log.size(), kMacroNestingLimit + 1);
    EXPECT_TRUE(
        log.last().startsWith(QStringLiteral("message: Macros call each other more than 16 levels deep")));
    EXPECT_EQ(host.sendTicks.size(), 0u);

    // The bound is per chain: the next macro goes out as usual.
    EXPECT_EQ(send("%M03"), "press 3; echo c; send 63; tx+1; echo ; tx+0");
}

// The delay of %DLY belongs to the byte after it; pending events run while it waits.
TEST_F(MacroLanguage, DelayWaitsBeforeItsOwnByteOnly) {
    // A queued call runs when events are next processed, so its place in the record, between 43
    // and 44, shows where the wait took place.
    QMetaObject::invokeMethod(
        qApp, [this] { host.note("event"); }, Qt::QueuedConnection);
    EXPECT_EQ(send("ABC%DLY0123DEF"), "echo ABCDEF; send 41 42 43; event; send 44 45 46; tx+6");
    EXPECT_GE(host.sendTicks[3] - host.sendTicks[2], 123);
    // The general send delay is read again for each of the six bytes.
    EXPECT_EQ(host.delayReads, 6);
}

TEST_F(MacroLanguage, SendDelayPrecedesEveryByteAndReplacesMacroDelays) {
    // With a send delay set, the wait comes before the first byte as well, so the queued event is
    // recorded ahead of 41.
    host.delay = 5;
    QMetaObject::invokeMethod(
        qApp, [this] { host.note("event"); }, Qt::QueuedConnection);
    const long long start = tickMs();
    EXPECT_EQ(send("AB%DLY9999C"), "echo ABC; event; send 41 42 43; tx+3");
    for (std::size_t i = 1; i < host.sendTicks.size(); ++i)
        EXPECT_GE(host.sendTicks[i] - host.sendTicks[i - 1], 5);
    EXPECT_GE(host.sendTicks[0] - start, 5);
    // The 9999 ms of %DLY are not waited.
    EXPECT_LT(tickMs() - start, 9999);
}

// The bound is a lower one, since a wait may run longer than asked.
TEST_F(MacroLanguage, BreakLastsItsLength) {
    send("%BRK0050");
    EXPECT_GE(host.breakOffTick - host.breakOnTick, 50);
}
} // namespace

} // namespace corvane
