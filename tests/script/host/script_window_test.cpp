/*
 * Drives the script window of a started main form as a user would: text goes into the editor, Run
 * is clicked, and the output memo, the status label and the form's panel are checked. A click on
 * Run returns only when the script has ended, so checks can follow directly; what must happen
 * during a run comes from a timer or from the script itself. Dialogs, messages and shell calls end
 * up in the services object, which hands out queued answers and records the calls. The last test
 * stores its settings first and starts the form itself.
 */
#include "../../app/MainFormFixture.h"
#include "WaitUntil.h"
#include "graph/GraphF.h"
#include "script/host/scriptF.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace corvane {

namespace {
// Starts the form before each test body. The helpers find widgets by object name, and findChild
// gives null for an unknown name, so renaming a widget in the window crashes these tests instead
// of failing an expectation.
class ScriptFixture : public MainFormFixture {
protected:
    void SetUp() override { start(); }

    TscriptForm& script() { return *form->scriptForm; }
    QPlainTextEdit* editor() { return script().findChild<QPlainTextEdit*>("scriptMemo"); }
    QString debug() { return script().findChild<QPlainTextEdit*>("Memo1")->toPlainText(); }
    QString state() { return script().findChild<QLabel*>("StatusPanel0")->text(); }

    // Runs a script in the window, as a click on Run does.
    void run(const QString& text) {
        // The text has to be in place before the click, because the script runs inside click(). A
        // disabled button ignores click(), so this helper cannot start a second run during a
        // first.
        editor()->setPlainText(text);
        script().findChild<QPushButton*>("runBtn")->click();
    }
};
} // namespace

TEST_F(ScriptFixture, ARunShowsItsOutputAndItsEnd) {
    run("program t;\nbegin\n  Writeln('one');\n  Writeln(StrCpy('ab', 'cd'));\nend.");
    EXPECT_EQ(debug(), "one\nabcd");
    // Output is written without undo history, so an undo in the memo cannot take lines back.
    EXPECT_EQ(script().findChild<QPlainTextEdit*>("Memo1")->document()->availableUndoSteps(), 0);
    EXPECT_EQ(state(), "End");
    EXPECT_EQ(form->panelText(4), "Script finished");
    EXPECT_EQ(script().runState(), TscriptForm::RunState::Idle);
    EXPECT_TRUE(script().findChild<QPushButton*>("runBtn")->isEnabled());
    EXPECT_FALSE(script().findChild<QPushButton*>("stopBtn")->isEnabled());
}

TEST_F(ScriptFixture, ErrorsGiveTheErrorLineAndPutTheCaretThere) {
    // The message counts each line break as two characters. The opening quote is at index 27 in
    // the editor; the two breaks before it make that 29 in the message, and the caret must land on
    // 27.
    run("program t;\nbegin\n  Writeln('open\nend.");
    EXPECT_EQ(state(), "Error");
    EXPECT_EQ(form->panelText(4), "");
    EXPECT_EQ(debug(), "Error: MAIN(29) string error");
    EXPECT_EQ(editor()->textCursor().position(), 27); // two line breaks of one character each

    // The missing semicolon is noticed at the next word: "program t" takes 0 to 8, the break 9 and
    // 10, so "begin" is at 11.
    run("program t\nbegin\nend.");
    EXPECT_EQ(debug(), "Error: T(11) semicolon expected"); // the program names the module

    run("program t;\nuses Windows;\nbegin\nend.");
    EXPECT_TRUE(debug().endsWith("unit is not found")) << debug().toStdString();
}

TEST_F(ScriptFixture, AnEmptyEditorEndsAtOnce) {
    // No text at all counts as a finished run, not as a syntax error.
    run("");
    EXPECT_EQ(state(), "End");
    EXPECT_EQ(debug(), "");
}

TEST_F(ScriptFixture, StopEndsAWaitingScriptAtItsNextStatementAndRunIsRefusedMeanwhile) {
    // The timer fires while run() below is still inside its click, because the waiting script lets
    // events through. It has to be set up first, since nothing after run() executes until the
    // script is over.
    QTimer::singleShot(50, &script(), [this] {
        // Calls the handler directly, as a click on the button could be swallowed before reaching
        // it and would not test the refusal.
        script().runBtnClick(); // refused: a run is going on
        EXPECT_EQ(script().runState(), TscriptForm::RunState::Running);
        script().findChild<QPushButton*>("stopBtn")->click();
    });
    // With nothing received ComReadChr gives 0, so the loop goes on until Stop. The Writeln after
    // it shows whether the stop really ended the script or only the loop.
    run("program t;\nvar i: longint;\nbegin\n  i := 0;\n  while i = 0 do i := ComReadChr();\n  "
        "Writeln('never');\nend.");
    EXPECT_EQ(state(), "End");
    EXPECT_EQ(debug(), "");
}

TEST_F(ScriptFixture, ScriptsReadTheLatchesOfReceivedData) {
    receive("ABC");
    receive("X\bY\r\n");
    // Reading empties a latch. The last byte received is the line feed, so the first ComReadChr
    // gives 10 and the second 0. For the line, the backspace removes X, so ABC and Y make ABCY,
    // and a second ComReadLn gives an empty text.
    run("program t;\nbegin\n"
        "  if ComReadChr() = 10 then Writeln('last byte');\n"
        "  if ComReadChr() = 0 then Writeln('then nothing');\n"
        "  Writeln(ComReadLn());\n"
        "  if ComReadLn() = '' then Writeln('line taken');\n"
        "end.");
    // The second chunk continues the line the first one left in the box.
    EXPECT_EQ(debug(), "last byte\nthen nothing\nABCY\nline taken");
}

TEST_F(ScriptFixture, PortChoicesAcceptOnlyTheirTexts) {
    // A refused text leaves the setting as it was and the script goes on. 115200 is taken and
    // 128000 refused; 'None' is refused for its capital letter while 'even' is taken; 7 is taken
    // and 9 refused. That makes one message for each of the three routines.
    run("program t;\nbegin\n  ComBaud('115200');\n  ComBaud('128000');\n  ComParity('None');\n"
        "  ComParity('even');\n  ComDataBits('7');\n  ComDataBits('9');\nend.");
    EXPECT_EQ(form->CommPortDriver->ComPortSpeed(), br115200);
    EXPECT_EQ(form->CommPortDriver->ComPortParity(), ptEVEN);
    EXPECT_EQ(form->CommPortDriver->ComPortDataBits(), db7BITS);
    EXPECT_EQ(services.messages(), (QStringList{"Scripting Error: baudrate not supported!",
                                                "Scripting Error: this parity type is not supported!",
                                                "Scripting Error: this data bit format is not supported!"}));
}

TEST_F(ScriptFixture, GraphRoutinesDrawAndReportAWrongColour) {
    // The unknown colour 'X' is reported, yet its point is still drawn, in red like the one before
    // it. Graph_Rx(true) then switches plotting on, which also shows that the message did not end
    // the run.
    run("program t;\nbegin\n  Graph_Point(10, 20, 'R');\n  Graph_Point(11, 20, 'X');\n  "
        "Graph_Rx(true);\nend.");
    const QImage& picture = form->graph().canvas().image();
    EXPECT_EQ(picture.pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(11, 20), QColor(255, 0, 0));
    EXPECT_EQ(services.messages(), QStringList{"Scripting Error: wrong color! Use R,G,B,0 or 1"});
    EXPECT_TRUE(form->graph().plotting());
}

TEST_F(ScriptFixture, DesktopRoutinesGoThroughTheShell) {
    // Only one answer is queued, so the second Readln is treated as cancelled. It must empty s
    // rather than leave "typed" in it, hence the [] in the output.
    services.inputAnswers.push_back(QString("typed"));
    run("program t;\nvar s: string;\nbegin\n  Readln(s);\n  Writeln(s);\n  Readln(s);\n  Writeln('[' + s + "
        "']');\n"
        "  RunApl('xterm -e true');\n  Browse('https://example.org');\n  OpenFile('/tmp/x.txt');\n"
        "  ShowMessage('hi');\n  Beep;\n  if Random(1) = 0 then Writeln('zero');\nend.");
    EXPECT_EQ(debug(), "typed\n[]\nzero");
    // The order of the calls matters here. OpenFile arrives as a url call just like Browse, with
    // the plain path as its text.
    EXPECT_EQ(services.calls,
              (QStringList{"input: Script|Readln:|", "input: Script|Readln:|", "run: xterm -e true",
                           "url: https://example.org", "url: /tmp/x.txt", "message: hi", "beep"}));
}

TEST_F(ScriptFixture, WriteToFileAppendsLinesAndItsFailureEndsTheRun) {
    QTemporaryDir dir;
    const QString file = dir.filePath("out.txt");
    run(QString("program t;\nbegin\n  WriteToFile('%1', 'a');\n  WriteToFile('%1', 'b');\nend.").arg(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "a\r\nb\r\n");

    // A directory cannot be opened for writing, so the first WriteToFile fails and the second
    // statement is not reached.
    run(QString("program t;\nbegin\n  WriteToFile('%1', 'a');\n  Writeln('not reached');\nend.")
            .arg(dir.path()));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].contains(dir.path()));
    // After such a failure the label and the panel keep their running texts, while the run state
    // and the button are back to idle. Whether a script is running must therefore be read from
    // runState(), not from the texts, and the next run has to work normally.
    EXPECT_EQ(state(), "Running...");
    EXPECT_EQ(form->panelText(4), "Script is running...");
    EXPECT_EQ(script().runState(), TscriptForm::RunState::Idle);
    EXPECT_TRUE(script().findChild<QPushButton*>("runBtn")->isEnabled());
    run("program t;\nbegin\n  Writeln('again');\nend.");
    EXPECT_EQ(debug(), "again");
}

TEST_F(ScriptFixture, DeepRecursionRunsOutOfMemory) {
    // Endless recursion has to end as a script error when the engine's memory limit is reached,
    // not by overflowing the program's own stack.
    run("program t;\nprocedure p;\nbegin\n  p;\nend;\nbegin\n  p;\nend.");
    EXPECT_TRUE(debug().endsWith("out of memory")) << debug().toStdString();
}

TEST_F(ScriptFixture, NewAsksWhileTheTextIsModified) {
    QTest::keyClick(editor(), Qt::Key_A);
    EXPECT_TRUE(script().modified());
    services.fixedNow = QDateTime(QDate(2013, 1, 16), QTime(14, 5, 9));
    // No answer is queued, which counts as No: the text is replaced without a save dialog, so the
    // confirmation is the only call.
    script().newBtnClick(); // answered No
    EXPECT_EQ(services.calls, QStringList{"confirm: Save changes?"});
    EXPECT_TRUE(editor()->toPlainText().startsWith(
        "//******************************\n// Corvane Script\n// Created: "));
    EXPECT_TRUE(editor()->toPlainText().endsWith("program test;\nbegin\n  // your code\nend."));
    // The template inserted by New still counts as modified, so New asks again. The calls are then
    // the first question, the second question and the save dialog.
    services.confirmAnswers.push_back(true); // Yes, then the save dialog is cancelled
    script().newBtnClick();
    EXPECT_EQ(services.calls.size(), 3);
    EXPECT_TRUE(services.calls[2].startsWith("save: "));
}

TEST_F(ScriptFixture, SaveAndOpenRoundTripTheText) {
    QTemporaryDir dir;
    const QString file = dir.filePath("s.csc");
    editor()->setPlainText("program t;\nbegin\nend.");
    QTest::keyClick(editor(), Qt::Key_End);
    services.fileAnswers.push_back(file);
    script().saveBtnClick();
    EXPECT_FALSE(script().modified());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Saving writes CR LF after every line, including the last, which has no break in the editor.
    // Opening must drop that final break again, or each round trip would add an empty line.
    EXPECT_EQ(saved.readAll(), "program t;\r\nbegin\r\nend.\r\n");
    // Emptied so that the text checked below can only come from the file.
    editor()->clear();
    services.fileAnswers.push_back(file);
    script().openBtnClick();
    EXPECT_EQ(editor()->toPlainText(), "program t;\nbegin\nend.");
    EXPECT_EQ(script().fileName(), file);
}

TEST_F(ScriptFixture, TheMacroCommandsStopAndStartScripts) {
    QTemporaryDir dir;
    QFile file(dir.filePath("m.csc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("program m;\r\nbegin\r\n  Writeln('from macro');\r\nend.\r\n");
    file.close();
    // A running script sends the macro that stops it and starts another: the second run
    // starts once the first has returned.
    run(QString("program t;\nbegin\n  ComSendMacro('%SCRS\"%1\"');\n  Writeln('stopped');\nend.")
            .arg(file.fileName()));
    // The second run starts from the event loop, so it has to be waited for. An exact match also
    // proves that 'stopped' was not written.
    ASSERT_TRUE(waitUntil([&] { return debug() == "from macro"; })) << debug().toStdString();
    EXPECT_EQ(state(), "End");
    // Stopping with no script running must do no harm and leave the window idle.
    form->SendMacro("%SCRE");
    EXPECT_EQ(script().runState(), TscriptForm::RunState::Idle);
}

TEST_F(ScriptFixture, AutoStartRunsTheStoredScriptAndHidesTheWindow) {
    form->findChild<QCheckBox*>("startScript")->setChecked(true);
    editor()->setPlainText("program a;\nbegin\n  Delay(100);\n  Writeln('auto');\nend.");
    // Called directly instead of waiting for the timer. The script runs to its end inside the
    // call, Delay included, so its output can be checked on the next line.
    form->Timer1Timer();
    EXPECT_EQ(debug(), "auto");
    EXPECT_FALSE(script().isVisible());
}

TEST_F(ScriptFixture, TheWholeLibraryAndScriptBuiltWindowsAreThere) {
    run("program t;\nvar f: TForm;\nbegin\n  Writeln(IntToStr(6 * 7) + ' ' + UpperCase('ok'));\n"
        "  f := TForm.Create;\n  f.Caption := 'made by a script';\n  Writeln(f.Caption);\nend.");
    EXPECT_EQ(debug(), "42 OK\nmade by a script");
    EXPECT_EQ(state(), "End");
}

// Uses the plain fixture because ScriptFixture would start the form before the settings below are
// stored, and they are read at start.
TEST_F(MainFormFixture, AStoredScriptStartsByItselfAndTalksToTheDevice) {
    PtyPair device;
    QTemporaryDir dir;
    const QString result = dir.filePath("answer.txt");
    settings.mapPort(2, device.devicePath());
    settings.set("WindowState/startScript_Checked", "True");
    settings.set("WindowState/ComSelectCB_Text", "COM2");
    const QStringList script = {
        "program auto;",
        "var s: string; n: integer;",
        "begin",
        "  ComConnect;",
        "  ComSendStr('ping'#13);",
        "  while (s = '') and (n < 2000) do begin Delay(10); s := ComReadLn; n := n + 1; end;",
        QString("  WriteToFile('%1', s);").arg(result),
        "end."};
    // The stored text is a line count followed by items numbered from 0. The script itself gives
    // up after 2000 rounds of 10 ms, about 20 seconds, so a silent device cannot keep it running.
    settings.set("TscriptForm.scriptMemo_Lines/Count", QString::number(script.size()));
    for (int i = 0; i < script.size(); ++i)
        settings.set(QString("TscriptForm.scriptMemo_Lines/Item%1").arg(i), script[i]);
    // The device answers from the event loop: the script runs inside it from Timer1 on.
    QByteArray heard;
    // Declared after device and heard, so it is destroyed before them and its handler cannot touch
    // them once they are gone.
    QTimer deviceTimer;
    QObject::connect(&deviceTimer, &QTimer::timeout, [&] {
        // The bytes may arrive in pieces over several ticks, so they are collected until the whole
        // "ping\r" is there, then cleared so that one ping gets one answer.
        heard += device.read(0, 0);
        if (heard == "ping\r") {
            device.write("pong\r\n");
            heard.clear();
        }
    });
    deviceTimer.start(5);
    start();
    // A file that does not exist yet has size 0, so this waits for both its creation and its
    // content.
    ASSERT_TRUE(waitUntil([&] { return QFile(result).size() > 0; }));
    QFile file(result);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // ComReadLn returns the line without its ending; the CR LF here is the one WriteToFile adds.
    EXPECT_EQ(file.readAll(), "pong\r\n");
    EXPECT_FALSE(form->scriptForm->isVisible());
}

} // namespace corvane
