// Script-built windows on real Qt widgets: events from the window system run the script's
// handlers, and everything a script built goes when its run is released.
#include "ScriptHost.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace corvane::script {
namespace {

using Lines = std::vector<std::string>;

// The timer is armed before Run but fires once events are processed, which the script's
// ProcessMessages does. The click then runs Clicked in the middle of the loop, done becomes true
// and the loop condition fails. The limit of 100000 passes keeps a click that never arrives from
// hanging the test.
TEST(ScriptWindows, AClickEndsAProcessMessagesLoop) {
    ScriptHost host;
    QTimer::singleShot(0, [] {
        QWidget* window = ScriptWindow("Loop");
        // A failed assertion leaves just this lambda: it guards the findChild below, while the
        // script runs on to its limit of passes.
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_EQ(host.Run(R"(
var f: TForm; b: TButton; done: boolean; passes: integer;
procedure Clicked(Sender: TObject);
begin
  done := true;
  writeln('clicked ' + TButton(Sender).Caption);
end;
begin
  f := TForm.Create;
  f.Caption := 'Loop';
  b := TButton.Create(f);
  b.Caption := 'Go';
  b.OnClick := @Clicked;
  f.Visible := true;
  while (not done) and (passes < 100000) do
  begin
    ProcessMessages;
    passes := passes + 1;
  end;
  writeln('loop ended');
end.)"),
              ENoError);
    // This order shows that the handler ran while the loop was still going.
    EXPECT_EQ(host.lines, (Lines{"clicked Go", "loop ended"}));
}

// An error raised in a handler has to travel through ProcessMessages into the run that called it,
// so Run itself returns ECustomError. If the window is not found, no click is sent and the loop
// runs out, which the expectations below report.
TEST(ScriptWindows, ProcessMessagesEndsTheRunWithAHandlersError) {
    ScriptHost host;
    QTimer::singleShot(0, [] {
        if (QWidget* window = ScriptWindow("Failing"))
            QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_EQ(host.Run(R"(
var f: TForm; b: TButton; passes: integer;
procedure Clicked(Sender: TObject);
begin
  RaiseError(5, 'handler failed');
  writeln('not reached');
end;
begin
  f := TForm.Create;
  f.Caption := 'Failing';
  b := TButton.Create(f);
  b.OnClick := @Clicked;
  f.Visible := true;
  while passes < 100000 do
  begin
    ProcessMessages;
    passes := passes + 1;
  end;
  writeln('not reached either');
end.)"),
              ECustomError);
    EXPECT_EQ(host.engine.CurrentErrorParam(), "handler failed");
    // Neither the rest of the handler nor the line after the loop may have run.
    EXPECT_TRUE(host.lines.empty());
    // A count below the limit shows that the error ended the loop, not the exhausted counter.
    EXPECT_LT(ReadInteger(host.Global("PASSES")), 100000);
}

// Key is a var parameter, so what the handler leaves in it is what the edit receives: #0 drops the
// key, another character replaces it, and an untouched one passes.
TEST(ScriptWindows, KeyPressHandlersSwallowReplaceOrPassTheKey) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f: TForm; filtered, plain: TEdit; seen: integer;
procedure Filter(Sender: TObject; var Key: Char);
begin
  if Key = 'x' then Key := #0;
  if Key = 'a' then Key := 'b';
end;
procedure Count(Sender: TObject; var Key: Char);
begin
  seen := seen + 1;
end;
begin
  f := TForm.Create;
  f.Caption := 'Keys';
  filtered := TEdit.Create(f);
  filtered.OnKeyPress := @Filter;
  plain := TEdit.Create(f);
  plain.OnKeyPress := @Count;
  f.Visible := true;
end.)"),
              ENoError);
    // The form outlives Run, so its handlers still answer events here. The indices below rely on
    // the edits coming in the order of their creation, the filtered one first.
    const QList<QLineEdit*> edits = ScriptWindow("Keys")->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    // In the filtered edit 'a' turns into 'b', 'x' into #0 and 'c' stays, which leaves "bc".
    QTest::keyClicks(edits[0], "axc");
    QTest::keyClicks(edits[1], "axc");
    EXPECT_EQ(edits[0]->text(), "bc");
    EXPECT_EQ(edits[1]->text(), "axc");
    // Three keys went to the plain edit; those typed into the filtered one do not count here.
    EXPECT_EQ(ReadInteger(host.Global("SEEN")), 3);
}

// The global allow is still false when the script closes f, so Query refuses. Ignore never touches
// CanClose and its window closes all the same, so CanClose must arrive as true.
TEST(ScriptWindows, CloseQueryDecidesWhetherTheWindowCloses) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f, free: TForm; allow: boolean;
procedure Query(Sender: TObject; var CanClose: Boolean);
begin
  writeln('asked');
  CanClose := allow;
end;
procedure Ignore(Sender: TObject; var CanClose: Boolean);
begin
end;
begin
  f := TForm.Create;
  f.Caption := 'Query';
  f.OnCloseQuery := @Query;
  f.Visible := true;
  f.Close;
  if f.Visible then writeln('refused');
  free := TForm.Create;
  free.Caption := 'Free';
  free.OnCloseQuery := @Ignore;
  free.Visible := true;
  free.Close;
  if not free.Visible then writeln('closed');
end.)"),
              ENoError);
    // Compare the lines before the close() calls below, since those run Query again and add
    // further "asked" lines.
    EXPECT_EQ(host.lines, (Lines{"asked", "refused", "closed"}));
    // The window system's close request goes the same way.
    QWidget* window = ScriptWindow("Query");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // Changing the script's global from outside alters the answer of the same handler at the next
    // request.
    WriteBoolean(host.Global("ALLOW"), true);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST(ScriptWindows, ClicksAndDoubleClicksRunTheirOwnHandlers) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f: TForm; l: TLabel; clicks, doubles: integer;
procedure Clicked(Sender: TObject); begin clicks := clicks + 1; end;
procedure Doubled(Sender: TObject); begin doubles := doubles + 1; end;
begin
  f := TForm.Create;
  f.Caption := 'Clicks';
  l := TLabel.Create(f);
  l.Caption := 'target';
  l.OnClick := @Clicked;
  l.OnDblClick := @Doubled;
  f.Visible := true;
end.)"),
              ENoError);
    auto* label = ScriptWindow("Clicks")->findChild<QLabel*>();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(ReadInteger(host.Global("CLICKS")), 1);
    EXPECT_EQ(ReadInteger(host.Global("DOUBLES")), 0);
    // A double click also contains ordinary presses and releases, so the test looks at the doubles
    // alone from here on.
    QTest::mouseDClick(label, Qt::LeftButton);
    EXPECT_EQ(ReadInteger(host.Global("DOUBLES")), 1);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(ReadInteger(host.Global("DOUBLES")), 1);
}

// A label cannot take the focus, so SetActiveControl(l) raises an error that the script catches
// before it goes on to choose the edit. Both keys are then sent to the edit, not to the buttons,
// so the form has to pass them on.
TEST(ScriptWindows, EnterAndEscPressTheDefaultAndCancelButtons) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f: TForm; ok, cancel: TButton; e: TEdit; l: TLabel;
procedure Pressed(Sender: TObject); begin writeln(TButton(Sender).Caption); end;
begin
  f := TForm.Create;
  f.Caption := 'Dialog';
  e := TEdit.Create(f);
  l := TLabel.Create(f);
  ok := TButton.Create(f);
  ok.Caption := 'OK';
  ok.Default := true;
  ok.OnClick := @Pressed;
  cancel := TButton.Create(f);
  cancel.Caption := 'Cancel';
  cancel.Cancel := true;
  cancel.OnClick := @Pressed;
  try f.SetActiveControl(l); except writeln('label refused ' + IntToStr(GetLastErrorCode)); end;
  f.SetActiveControl(e);
  f.Visible := true;
end.)"),
              ENoError);
    QWidget* window = ScriptWindow("Dialog");
    // focusWidget() reports a widget of the active window, so the window must be activated before
    // the focus is checked.
    QApplication::setActiveWindow(window);
    auto* edit = window->findChild<QLineEdit*>();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    // The refusal was written during the run, the two captions by the key presses after it.
    EXPECT_EQ(host.lines, (Lines{"label refused 32772", "OK", "Cancel"}));
}

TEST(ScriptWindows, ACenteredWindowOpensInTheMiddleOfTheScreen) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f: TForm;
begin
  f := TForm.Create;
  f.Caption := 'Centered';
  f.SetBounds(0, 0, 200, 100);
  f.Center;
  f.Visible := true;
end.)"),
              ENoError);
    QWidget* window = ScriptWindow("Centered");
    const QPoint middle = window->screen()->availableGeometry().center();
    // Integer centres round: a frame of 200 by 100 at (0, 0) has its centre at (99, 49). The
    // tolerance is the sum of both distances, so one pixel off in each direction still passes.
    EXPECT_LE((window->frameGeometry().center() - middle).manhattanLength(), 2);
}

TEST(ScriptWindows, ReleasingTheRunFreesEverythingTheScriptBuilt) {
    // A QPointer turns null when its object is destroyed, so the checks after the release need not
    // touch freed widgets.
    QPointer<QWidget> window;
    QPointer<QPushButton> button;
    QPointer<QLineEdit> orphan;
    {
        ScriptHost host;
        ASSERT_EQ(host.Run(R"(
var f, gone: TForm; b: TButton; e: TEdit; l: TIfStringList;
begin
  f := TForm.Create;
  f.Caption := 'Left open';
  b := TButton.Create(f);
  f.Visible := true;
  gone := TForm.Create;
  gone.Caption := 'Gone';
  e := TEdit.Create(gone);
  e.Text := 'orphan';
  gone.Visible := true;
  gone.Free;
  l := TIfStringList.Create;
  l.Add('kept until the end');
end.)"),
                  ENoError);
        window = ScriptWindow("Left open");
        button = window->findChild<QPushButton*>();
        EXPECT_EQ(ScriptWindow("Gone"), nullptr);
        // Freeing the form left its edit without a parent, which makes it a top-level widget, and
        // that is where the search finds it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* edit = qobject_cast<QLineEdit*>(w)) orphan = edit;
        ASSERT_TRUE(orphan);
        // The control of a freed window is kept by its own entry, shown nowhere.
        EXPECT_FALSE(orphan->isVisible());
        EXPECT_TRUE(window->isVisible());
        // Releasing explicitly, before the host goes out of scope, lets the checks see the effect
        // of Release itself. No events are processed in between, so the widgets must be destroyed
        // at once.
        host.Release();
        EXPECT_FALSE(window);
        EXPECT_FALSE(button);
        EXPECT_FALSE(orphan);
    }
}

// The handler frees the button whose click is still on the call stack, then the form. The form
// goes at once, but the button has to outlive it, hidden, until its deferred deletion is carried
// out.
TEST(ScriptWindows, AControlMayFreeItselfInItsOwnHandler) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f: TForm; b: TButton;
procedure Clicked(Sender: TObject);
begin
  TButton(Sender).Free;
  f.Free;
  writeln('freed both');
end;
begin
  f := TForm.Create;
  f.Caption := 'Self';
  b := TButton.Create(f);
  b.OnClick := @Clicked;
  f.Visible := true;
end.)"),
              ENoError);
    QPointer<QWidget> window = ScriptWindow("Self");
    QPointer<QPushButton> button = window->findChild<QPushButton*>();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(host.lines, (Lines{"freed both"}));
    EXPECT_FALSE(window);
    ASSERT_TRUE(button); // still inside its own click when freed
    EXPECT_FALSE(button->isVisible());
    // No event loop runs here, so pending deferred deletions have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(button);
    // Both widgets are already gone, and the release must cope with entries freed earlier by the
    // script.
    host.Release();
}

// Return is typed into the edit, and the default button's handler frees the form while that key
// press is still being delivered to one of its controls. The window is therefore expected to be
// gone only after the deferred deletions have run.
TEST(ScriptWindows, TheDefaultButtonMayFreeItsWindow) {
    ScriptHost host;
    ASSERT_EQ(host.Run(R"(
var f: TForm; b: TButton; e: TEdit;
procedure Clicked(Sender: TObject);
begin
  f.Free;
  writeln('window freed');
end;
begin
  f := TForm.Create;
  f.Caption := 'Enter';
  e := TEdit.Create(f);
  b := TButton.Create(f);
  b.Default := true;
  b.OnClick := @Clicked;
  f.Visible := true;
end.)"),
              ENoError);
    QPointer<QWidget> window = ScriptWindow("Enter");
    QTest::keyClick(window->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_EQ(host.lines, (Lines{"window freed"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

} // namespace
} // namespace corvane::script
