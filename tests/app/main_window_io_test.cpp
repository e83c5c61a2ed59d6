/*
 * Drives the main window through its controls and checks what it shows, sends and logs. Tests on
 * ConnectedFixture begin with COM2 open and read what the window sent at the far end of a
 * pseudo-terminal; those on MainFormFixture start the window themselves, some on a scripted
 * backend, and hand received bytes straight to its handler. File names and search input are queued
 * in services before the action that asks for them. Where counters or lamps must catch up,
 * ledtimerTimer() is called directly.
 */
#include "MainFormFixture.h"
#include "WaitUntil.h"
#include "macro/macroF.h"
#include "responder/reqrespF.h"
#include "widgets/IndicatorLamp.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <thread>

namespace corvane {

namespace {
// Connects the window to a pseudo-terminal mapped as COM2.
class ConnectedFixture : public MainFormFixture {
protected:
    // The port is mapped before the window starts, so that its port list can find the device. No
    // port is chosen here: COM2 is the only number that leads to one. A failed assertion in SetUp
    // keeps the test body from running on a closed port.
    void SetUp() override {
        settings.mapPort(2, pty.devicePath());
        start();
        connectButton()->click();
        ASSERT_TRUE(form->CommPortDriver->IsOpen());
    }
    PtyPair pty;
};
} // namespace

TEST_F(ConnectedFixture, ReceivedLinesAreShownAndAnsweredByTheResponder) {
    auto* grid = control<QTableWidget>("ReqSGrid");
    // Column 0 holds the request and column 1 the answer, in the macro language: #013 goes out as
    // a carriage return, so the far end reads "OK\r".
    grid->item(1, 0)->setText("AT");
    grid->item(1, 1)->setText("OK#013");
    control<QCheckBox>("reqrespEnableCB")->setChecked(true);
    pty.write("AT\r\nCD");
    // Six bytes: AT, CR, LF and CD. CD has no line end yet, so it is shown in the box while the
    // last received line is still AT.
    ASSERT_TRUE(waitUntil([&] { return form->console().rxCount == 6; }));
    EXPECT_EQ(control<QPlainTextEdit>("RxMemo")->toPlainText(), "AT\nCD");
    EXPECT_EQ(form->console().receivedLine, "AT");
    EXPECT_EQ(pty.read(3), "OK\r");
    EXPECT_EQ(form->panelText(3), "Rx OK");
}

TEST_F(ConnectedFixture, TheTransmitLineGoesThroughTheMacroLanguage) {
    struct Case {
        bool plusCr, crLf;
        QByteArray sent;
    };
    // The first flag appends a carriage return, the second a line feed after it.
    for (const Case& c : {Case{true, true, "AT\r\n"}, Case{true, false, "AT\r"}, Case{false, false, "AT"}}) {
        control<QCheckBox>("TxCR")->setChecked(c.plusCr);
        control<QCheckBox>("CRpLFCB")->setChecked(c.crLf);
        control<QLineEdit>("TxEdit")->setText("AT");
        QTest::keyClick(control<QLineEdit>("TxEdit"), Qt::Key_Return);
        EXPECT_EQ(pty.read(c.sent.size()), c.sent);
    }
    EXPECT_EQ(control<QLineEdit>("TxEdit")->text(), "AT");
    // 4 + 3 + 2 bytes over the three cases. The text stays in the line after sending, so it can be
    // sent again.
    EXPECT_EQ(form->console().txCount, 9);
}

TEST_F(ConnectedFixture, TypedCharactersGoOutRawAndStayInTheBox) {
    auto* memo = control<QPlainTextEdit>("TxMemo");
    memo->setFocus();
    // The number sign begins a character code in the macro language, so these keys would not
    // arrive unchanged if typing went through it.
    QTest::keyClicks(memo, "$#0");
    control<QCheckBox>("CRpLFCB")->setChecked(true);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(pty.read(5), "$#0\r\n");
    // Five bytes reach the far end but four are counted: the line feed added to Enter is left out
    // here, whereas the transmit line counts it.
    EXPECT_EQ(form->console().txCount, 4);
    EXPECT_EQ(form->panelText(2), "Tx: 4");
    EXPECT_TRUE(memo->toPlainText().startsWith("$#0"));
}

TEST_F(ConnectedFixture, SendFileSendsEveryByteAndReportsTheCount) {
    QTemporaryDir dir;
    QFile file(dir.filePath("data.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data begins with a zero byte, at which a plain string would
    // end. The zero, 0xFF and line end bytes show that nothing is translated on the way.
    const QByteArray bytes("\x00\x01\xFF\r\nend", 8);
    file.write(bytes);
    file.close();
    services.fileAnswers.push_back(file.fileName());
    form->SendFileBtnClick();
    EXPECT_EQ(pty.read(8), bytes);
    EXPECT_EQ(form->panelText(4), "Send file: 8 bytes send");
    // File bytes are reported in panel 4 only and leave the transmit counter alone.
    EXPECT_EQ(form->console().txCount, 0);

    // This file was never created, so the open fails: a warning appears and the count of 8 is
    // replaced by 0.
    services.fileAnswers.push_back(dir.filePath("missing.bin"));
    form->SendFileBtnClick();
    EXPECT_TRUE(services.calls.contains("warning: File access error!"));
    EXPECT_EQ(form->panelText(4), "Send file: 0 bytes send");
}

TEST_F(ConnectedFixture, AFileLongerThanTheReadBufferIsSentWhole) {
    QTemporaryDir dir;
    QFile file(dir.filePath("big.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes(600000, '\0');
    // The pattern repeats every 251 bytes, an odd length, so neighbouring blocks of a power-of-two
    // size differ and a lost, doubled or swapped one shows in the comparison.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7) % 251);
    file.write(bytes);
    file.close();
    // The far end drains the line while the window sends, as a device would.
    QByteArray received;
    std::thread drain([&] { received = pty.read(static_cast<int>(bytes.size()), 30000); });
    services.fileAnswers.push_back(file.fileName());
    form->SendFileBtnClick();
    // The thread writes to received, so it may be read only after the join.
    drain.join();
    EXPECT_EQ(form->panelText(4), "Send file: 600000 bytes send");
    EXPECT_EQ(received.size(), bytes.size());
    EXPECT_TRUE(received == bytes);
}

TEST_F(ConnectedFixture, FunctionKeysPressTheBankAndEscClearsTheReceiveBox) {
    // Ctrl moves twelve macros on: F1 sends macro 1 and Ctrl+F1 macro 13. Shift+F1 belongs to
    // neither and must send nothing.
    form->findChild<QLineEdit*>("macro1E")->setText("F1");
    form->findChild<QLineEdit*>("macro13E")->setText("CF1");
    QApplication::setActiveWindow(form.get());
    auto* line = control<QLineEdit>("TxEdit");
    line->setFocus();
    QTest::keyClick(line, Qt::Key_F1);
    EXPECT_EQ(pty.read(2), "F1");
    QTest::keyClick(line, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(pty.read(3), "CF1");
    QTest::keyClick(line, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(pty.read(1, 300), "");
    receive("text");
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(control<QPlainTextEdit>("RxMemo")->toPlainText(), "");
}

TEST_F(MainFormFixture, LampsShowTheModemLinesAndDriveDtrAndRts) {
    // The port is still closed here. DTR is clicked before connecting and RTS after it, to cover
    // both the remembered choice and the immediate one.
    TMainForm& f = startScripted();
    auto* dtr = control<IndicatorLamp>("DTRLed");
    QTest::mouseClick(dtr, Qt::LeftButton);
    EXPECT_TRUE(dtr->value());
    EXPECT_FALSE(scripted->dtr); // closed: the choice waits for the next connect
    connectButton()->click();
    ASSERT_TRUE(f.CommPortDriver->IsOpen());
    EXPECT_TRUE(scripted->dtr);
    EXPECT_FALSE(scripted->rts);
    QTest::mouseClick(control<IndicatorLamp>("RTSLed"), Qt::LeftButton);
    EXPECT_TRUE(scripted->rts);

    // Changing the script does not touch the lamps; they follow when the timer method reads the
    // lines.
    scripted->lines.cts = true;
    scripted->lines.carrier = true;
    f.ledtimerTimer();
    EXPECT_TRUE(control<IndicatorLamp>("CTSLed")->value());
    EXPECT_FALSE(control<IndicatorLamp>("DSRLed")->value());
    EXPECT_TRUE(control<IndicatorLamp>("CDLed")->value());
    // The scripted CTS line is still on, so the lamp can go dark only because the port is closed.
    connectButton()->click();
    f.ledtimerTimer();
    EXPECT_FALSE(control<IndicatorLamp>("CTSLed")->value());
}

TEST_F(MainFormFixture, CountersAreShownAndResetByADoubleClick) {
    TMainForm& f = start();
    // Works without a connection, as the bytes go directly to the receive handler. Of the four,
    // two are carriage returns, the character counted by default.
    receive("A\rB\r");
    f.ledtimerTimer();
    EXPECT_EQ(f.panelText(1), "Rx: 4");
    EXPECT_EQ(control<QLabel>("LabCount0")->text(), "2");
    // Resets the byte counters; the character counter has a button of its own, pressed below.
    f.StatusBarDblClick();
    EXPECT_EQ(f.panelText(1), "Rx: 0");
    EXPECT_EQ(f.panelText(2), "Tx: 0");
    control<QPushButton>("Button2")->click();
    EXPECT_EQ(control<QLabel>("LabCount0")->text(), "0");
}

TEST_F(MainFormFixture, ALogShowsTheNoteRowWhileOpen) {
    TMainForm& f = start();
    auto* noteBox = control<QGroupBox>("GroupBox4");
    EXPECT_EQ(noteBox->height(), 33);
    QTemporaryDir dir;
    services.fileAnswers.push_back(dir.filePath("capture.log"));
    control<QPushButton>("StartLog")->click();
    // The box grows from 33 to 60 pixels to make room for the note row, and stopping the log
    // shrinks it back. Meanwhile the controls that would start or alter a log are disabled.
    EXPECT_EQ(noteBox->height(), 60);
    EXPECT_FALSE(control<QPushButton>("StartLog")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("streamlogCB")->isEnabled());
    receive("OK\r");
    control<QPushButton>("StopLog")->click();
    EXPECT_EQ(noteBox->height(), 33);
    QFile log(dir.filePath("capture.log"));
    // Opened without text mode, so the line ends are compared as the bytes in the file: the header
    // and footer end in CR LF, while the received CR is kept as it came.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("Corvane log file\r\n"));
    EXPECT_TRUE(text.contains("\r\nOK\r"));
    EXPECT_TRUE(text.endsWith("End log file\r\n"));
    (void)f;
}

TEST_F(MainFormFixture, HexSearchSelectsTheFirstOccurrenceEveryTime) {
    TMainForm& f = start();
    control<QRadioButton>("RxMemoHex")->setChecked(true);
    receive("A\r\nB\r\n");
    auto* memo = control<QPlainTextEdit>("RxMemo");
    // Each byte takes three characters in the hex display, so the match at byte 1 begins at
    // position 3. The second round starts with that match selected and must find it again rather
    // than go on to the one at position 12. Lower case input matches the upper case display.
    for (int round = 0; round < 2; ++round) {
        services.inputAnswers.push_back(QString("0d 0a"));
        f.findClick();
        EXPECT_EQ(memo->textCursor().selectedText(), "0D 0A");
        EXPECT_EQ(memo->textCursor().selectionStart(), 3);
    }
    services.inputAnswers.push_back(QString("FF"));
    f.findClick();
    EXPECT_EQ(services.messages(), QStringList{"Sequence not found"});
    // The last part of the prompt is the sequence entered before, offered again as it was typed.
    EXPECT_TRUE(services.calls.contains("input: Find Hex Sequence|Enter sequence to find:|0d 0a"));
}

TEST_F(MainFormFixture, HexSearchFindsSequencesAcrossTheDisplaysLineBreaks) {
    TMainForm& f = start();
    control<QRadioButton>("RxMemoHex")->setChecked(true);
    std::string bytes;
    // The first 199 bytes equal their own positions, so a pair of neighbouring values names the
    // place where it first occurs.
    for (int i = 0; i < 600; ++i)
        bytes.push_back(static_cast<char>(i % 200 == 199 ? 0xEE : i % 199));
    receive(bytes);
    auto* memo = control<QPlainTextEdit>("RxMemo");
    ASSERT_GT(memo->document()->blockCount(), 2);
    // Every pair of neighbours is found, wherever the display broke its line.
    const QString firstLine = memo->document()->firstBlock().text();
    // Three characters per byte, so a first line of 48 characters would hold 16 bytes. The search
    // would then be for "0f 10", the last byte of that line and the first of the next, with the
    // match beginning at 15 * 3 = 45.
    const int perLine = static_cast<int>(firstLine.size() / 3);
    const QString across =
        QString("%1 %2").arg(perLine - 1, 2, 16, QChar('0')).arg(perLine, 2, 16, QChar('0'));
    services.inputAnswers.push_back(across);
    f.findClick();
    // Qt puts a paragraph separator into selected text where the selection crosses a line break;
    // it is removed to compare the bytes alone.
    EXPECT_EQ(memo->textCursor().selectedText().remove(QChar::ParagraphSeparator).toLower(), across);
    EXPECT_EQ(memo->textCursor().selectionStart(), (perLine - 1) * 3); // the first, across the break
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(MainFormFixture, FindMatchesLetterCaseInTheFirstLineThatHasIt) {
    TMainForm& f = start();
    receive("OK\rsay ok\r");
    auto* memo = control<QPlainTextEdit>("RxMemo");
    f.FindDialog1Find("ok");
    // The display is "OK", a line break, "say ok". Match case is ticked at first, so OK at 0 is
    // passed over and the match lies at 7.
    EXPECT_EQ(memo->textCursor().selectionStart(), 7);
    EXPECT_EQ(memo->textCursor().selectedText(), "ok");
    // Drops the earlier selection, which would otherwise hide whether the failed search selected
    // anything.
    memo->moveCursor(QTextCursor::End);
    f.FindDialog1Find("missing");
    EXPECT_FALSE(memo->textCursor().hasSelection());
}

TEST_F(MainFormFixture, FindNextGoesOnAfterTheSelectionAndWrapsToTheStartWithANote) {
    TMainForm& f = start();
    // With line breaks counted as one character, OK stands at 0, ok at 5 and OK at 14. The
    // positions expected below follow from this.
    receive("OK 1\rok 2\rsay OK 3\r");
    auto* memo = control<QPlainTextEdit>("RxMemo");
    const auto findNext = [&](const char* text) {
        f.FindDialog1Find(text);
        const QTextCursor c = memo->textCursor();
        return std::make_pair(c.selectionStart(), c.selectedText());
    };
    const auto note = [&] { return f.statusBar()->currentMessage(); };
    using Found = std::pair<int, QString>;
    // The caret stands after the received text.
    EXPECT_EQ(findNext("OK"), Found(0, "OK"));
    EXPECT_EQ(note(), "Find went on from the start");
    f.statusBar()->clearMessage();
    // The search goes on behind the selection at 0 and skips 5, where the case differs. No wrap
    // was needed, so the note stays empty.
    EXPECT_EQ(findNext("OK"), Found(14, "OK"));
    EXPECT_EQ(note(), "");
    EXPECT_EQ(findNext("OK"), Found(0, "OK"));
    EXPECT_EQ(note(), "Find went on from the start");

    f.statusBar()->clearMessage();
    // With case ignored all three places count: from 0 the search visits 5 and 14, then wraps to
    // 0.
    control<QCheckBox>("MatchCase")->setChecked(false);
    EXPECT_EQ(findNext("ok"), Found(5, "ok"));
    EXPECT_EQ(findNext("ok"), Found(14, "OK"));
    EXPECT_EQ(findNext("ok"), Found(0, "OK"));
    EXPECT_EQ(note(), "Find went on from the start");

    // From a caret the user put in the middle of the box.
    QTextCursor caret = memo->textCursor();
    // Position 6 lies inside the ok at 5, so that one no longer counts and the next match is at
    // 14.
    caret.setPosition(6);
    memo->setTextCursor(caret);
    EXPECT_EQ(findNext("ok"), Found(14, "OK"));
}

TEST_F(MainFormFixture, CtrlFOpensFindAndCtrlShiftFTheHexSearch) {
    start();
    auto* memo = control<QPlainTextEdit>("RxMemo");
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(form->findChild<QDialog*>("FindDialog1")->isVisible());
    // Find uses its own dialog and asks services for nothing, so the single call recorded later
    // must come from the hex search.
    EXPECT_TRUE(services.calls.isEmpty());
    // The opened dialog may have taken the focus, so it is given back before the second shortcut.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(services.calls.size(), 1);
    EXPECT_TRUE(services.calls[0].contains("Find Hex Sequence")) << services.calls[0].toStdString();
}

TEST_F(MainFormFixture, TheComsListingEndsWithoutAnEmptyLine) {
    TMainForm& f = start();
    f.Button1Click();
    const QString text = control<QPlainTextEdit>("RxMemo")->toPlainText();
    EXPECT_TRUE(text.startsWith("Available COM ports on system:\n"));
    EXPECT_TRUE(text.contains("\nUSB->COM adapters:"));
    // A trailing line break would show up as an empty last line in the box.
    EXPECT_FALSE(text.endsWith("\n"));
}

} // namespace corvane
