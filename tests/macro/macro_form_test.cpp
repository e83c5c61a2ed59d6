/*
 * Operates the macro window through its widgets, found by object name, and watches what comes out:
 * macros passed to the send hook, captions and colours on the main window's buttons, stored
 * settings, dialogs and messages. The fixture's hooks connect the form to a list of sent macros
 * and to 24 plain buttons. File dialogs are answered in advance through the services, so no test
 * waits for a user. The last test replaces the recording hook with a real MacroSender to close the
 * loop from macro text to button press.
 */
#include "AccessibilityTree.h"
#include "RecordingMacroHost.h"
#include "TempSettings.h"
#include "WaitUntil.h"
#include "macro/macroF.h"
#include "platform/SettingsFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace corvane {

namespace {
// The macro window with the main window's 24 buttons and a SendMacro that records.
class MacroForm : public ::testing::Test {
protected:
    TempSettings settings;
    RecordingServices services;
    QTemporaryDir dir;
    QWidget mainWindow;
    std::vector<QPushButton*> mainButtons;
    std::vector<std::string> sent;
    // Declared last and so destroyed first, while the buttons and the list its hooks refer to
    // still exist.
    std::unique_ptr<TmacroForm> form;

    void SetUp() override {
        // The buttons belong to mainWindow as their Qt parent; the vector only points to them.
        // They start without text, so a caption seen later was put there by the form.
        for (int n = 1; n <= 24; ++n)
            mainButtons.push_back(new QPushButton(&mainWindow));
        form = newForm();
    }
    std::unique_ptr<TmacroForm> newForm() {
        return std::make_unique<TmacroForm>(TmacroForm::Hooks{
            [this](const std::string& macro) { sent.push_back(macro); },
            [this](int n) -> QAbstractButton* { return mainButtons[static_cast<std::size_t>(n - 1)]; }});
    }
    template <typename W> W* control(const QString& name) const {
        W* w = form->findChild<W*>(name);
        // A missing widget is reported with its name, but null is still returned and most callers
        // use it at once.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* text(int n) const { return control<QLineEdit>(QStringLiteral("macro%1E").arg(n)); }
    QLineEdit* name(int n) const { return control<QLineEdit>(QStringLiteral("macro%1NE").arg(n)); }
    QPushButton* button(int n) const { return control<QPushButton>(QStringLiteral("bMacro%1").arg(n)); }
    QSpinBox* interval(int n) const { return control<QSpinBox>(QStringLiteral("autoM%1value").arg(n)); }
    QCheckBox* autoRepeat(int n) const { return control<QCheckBox>(QStringLiteral("autoM%1CB").arg(n)); }
    QTimer* timer(int n) const { return control<QTimer>(QStringLiteral("macro%1timer").arg(n)); }
    QLabel* fileName() const { return control<QLabel>(QStringLiteral("filenameL")); }
    QColor mainCaptionColor(int n) const {
        return mainButtons[static_cast<std::size_t>(n - 1)]->palette().color(QPalette::ButtonText);
    }
    QString mainCaption(int n) const { return mainButtons[static_cast<std::size_t>(n - 1)]->text(); }
};

TEST_F(MacroForm, StartsWithDefaultRowsAndCaptionsInBothWindows) {
    EXPECT_EQ(form->windowTitle(), "Macro Settings");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(fileName()->text(), ".");
    // The first row, the last one known to the old file format, and the last of all stand for the
    // 24 rows.
    for (int n : {1, 12, 24}) {
        const QString m = QStringLiteral("M%1").arg(n);
        EXPECT_EQ(name(n)->text(), m);
        EXPECT_EQ(button(n)->text(), m);
        EXPECT_EQ(mainCaption(n), m);
        EXPECT_EQ(interval(n)->value(), 1000);
        EXPECT_EQ(interval(n)->minimum(), 10);
        EXPECT_EQ(interval(n)->maximum(), 99999);
        EXPECT_EQ(interval(n)->singleStep(), 10);
        EXPECT_EQ(interval(n)->toolTip(), "Repeat interval [ms]");
        EXPECT_EQ(autoRepeat(n)->toolTip(), "Auto repeat");
        EXPECT_EQ(spokenName(text(n)), QStringLiteral("Macro %1 text").arg(n));
        EXPECT_EQ(spokenName(name(n)), QStringLiteral("Macro %1 name").arg(n));
        EXPECT_EQ(spokenName(interval(n)), QStringLiteral("Macro %1 interval").arg(n));
        EXPECT_EQ(spokenName(autoRepeat(n)), QStringLiteral("Macro %1 auto-repeat").arg(n));
        EXPECT_FALSE(timer(n)->isActive());
    }
}

TEST_F(MacroForm, ButtonsSendTheCurrentTextOfTheirRow) {
    // The letter goes in as the Unicode character U+00E9 and must come out as the single byte E9,
    // not as two UTF-8 bytes.
    text(3)->setText(QString::fromLatin1("AT\xE9#013"));
    text(24)->setText("last");
    QTest::mouseClick(button(3), Qt::LeftButton);
    form->pressMacroButton(24);
    // Row 25 does not exist: the call must return without sending, which is why only two macros
    // are expected.
    form->pressMacroButton(25);
    EXPECT_EQ(sent, (std::vector<std::string>{"AT\xE9#013", "last"}));
}

TEST_F(MacroForm, NamesFollowIntoBothCaptionsAtEveryKeystroke) {
    // With the old name removed, the captions can show nothing but the typed keys. They are
    // checked after the first key and again after the word.
    name(5)->clear();
    QTest::keyClicks(name(5), "P");
    EXPECT_EQ(button(5)->text(), "P");
    EXPECT_EQ(mainCaption(5), "P");
    QTest::keyClicks(name(5), "ing");
    EXPECT_EQ(button(5)->text(), "Ping");
    EXPECT_EQ(mainCaption(5), "Ping");
    EXPECT_EQ(mainCaption(4), "M4");
}

TEST_F(MacroForm, AutoRepeatSendsOnItsTimerAndPaintsTheMainButton) {
    const QColor normal = mainCaptionColor(3);
    text(3)->setText("ping");
    // A short interval keeps the wait for three sends brief.
    interval(3)->setValue(20);
    autoRepeat(3)->click();
    EXPECT_TRUE(timer(3)->isActive());
    EXPECT_EQ(timer(3)->interval(), 20);
    EXPECT_EQ(mainCaptionColor(3), QColor(Qt::red));
    // The neighbour keeps its colour, so the red belongs to row 3 alone.
    EXPECT_EQ(mainCaptionColor(2), normal);
    EXPECT_TRUE(waitUntil([&] { return sent.size() >= 3; }));
    EXPECT_EQ(sent.front(), "ping");

    // A new interval must reach the running timer without a restart of the auto-repeat. The two
    // further sends prove that it keeps firing.
    interval(3)->setValue(30);
    EXPECT_TRUE(timer(3)->isActive());
    EXPECT_EQ(timer(3)->interval(), 30);
    const std::size_t before = sent.size();
    EXPECT_TRUE(waitUntil([&] { return sent.size() >= before + 2; }));

    autoRepeat(3)->click();
    EXPECT_FALSE(timer(3)->isActive());
    EXPECT_EQ(mainCaptionColor(3), normal);
}

TEST_F(MacroForm, IntervalSetWhileStoppedIsUsedAtTheNextStart) {
    // Setting the interval of a stopped QTimer only stores it; the timer must not start by this
    // alone.
    interval(7)->setValue(500);
    EXPECT_EQ(timer(7)->interval(), 500);
    EXPECT_FALSE(timer(7)->isActive());
}

TEST_F(MacroForm, TextsNamesAndFileAreStoredButNotTheAutoRepeat) {
    form->show();
    text(1)->setText("AT#013");
    // A long text shows that nothing is cut off on the way to the settings and back.
    text(24)->setText(QString(200, 'x'));
    name(5)->setText("Reset");
    interval(2)->setValue(50);
    autoRepeat(2)->setChecked(true);
    form->close();
    // The settings are opened after close(), as the form has written its values by then.
    const auto stored = settings.open();
    EXPECT_EQ(settingsText(*stored, "TmacroForm/macro1E_Text"), "AT#013");
    EXPECT_EQ(settingsText(*stored, "TmacroForm/macro5NE_Text"), "Reset");
    EXPECT_EQ(settingsText(*stored, "TmacroForm/filenameL_Caption"), ".");
    // Neither the interval nor a window position may be stored; the interval is checked again
    // below, where it is back at 1000.
    EXPECT_FALSE(stored->contains("TmacroForm/autoM2value_Value"));
    EXPECT_FALSE(stored->contains("TmacroForm/NormPos"));

    // The old form goes first and the captions are blanked, so the captions found later come from
    // the new form and not from leftovers.
    form.reset();
    for (QPushButton* b : mainButtons)
        b->setText(QString());
    form = newForm();
    form->show();
    form->close();
    // The stored values are looked at only after the new form has been shown and closed once.
    EXPECT_EQ(text(1)->text(), "AT#013");
    EXPECT_EQ(text(24)->text(), QString(200, 'x'));
    EXPECT_EQ(name(5)->text(), "Reset");
    EXPECT_EQ(button(5)->text(), "Reset");
    EXPECT_EQ(mainCaption(5), "Reset");
    EXPECT_EQ(mainCaption(6), "M6");
    EXPECT_FALSE(autoRepeat(2)->isChecked());
    EXPECT_EQ(interval(2)->value(), 1000);
}

TEST_F(MacroForm, ClickIntoAMacroTextEmptiesTheFileName) {
    form->show();
    // Neither a click into a name nor a text set by code may touch the label; only the click into
    // a macro text empties it.
    QTest::mouseClick(name(4), Qt::LeftButton);
    EXPECT_EQ(fileName()->text(), ".");
    text(4)->setText("typed");
    EXPECT_EQ(fileName()->text(), ".");
    QTest::mouseClick(text(4), Qt::LeftButton);
    EXPECT_EQ(fileName()->text(), "");
}

TEST_F(MacroForm, SaveAndLoadTheWholeBank) {
    const QString path = dir.filePath("bank.cmf");
    text(1)->setText("$$%XOR00#013");
    name(24)->setText("Last");
    // The answer has to be in place before the click, because the dialog is asked for within it.
    services.fileAnswers.push_back(path);
    QTest::mouseClick(control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(services.calls.value(0), "save: |Corvane Macro files|*.cmf|All files|*.*|");
    EXPECT_EQ(fileName()->text(), path);
    ASSERT_TRUE(QFile::exists(path));

    // Both fields and the label are changed after saving, so finding the saved values again proves
    // that loading set them.
    text(1)->setText("changed");
    name(24)->setText("M24");
    fileName()->setText(".");
    services.fileAnswers.push_back(path);
    QTest::mouseClick(control<QPushButton>("BitBtn1"), Qt::LeftButton);
    // Position 1, because the services' list still holds the save dialog at 0.
    EXPECT_EQ(services.calls.value(1), "open: |Corvane Macro file|*.cmf|All files|*.*|");
    EXPECT_EQ(fileName()->text(), path);
    EXPECT_EQ(text(1)->text(), "$$%XOR00#013");
    EXPECT_EQ(name(24)->text(), "Last");
    EXPECT_EQ(mainCaption(24), "Last");
    // Loading fills the rows but must not run any macro.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(MacroForm, OldFormatLoadsTwelveMacrosAndKeepsTheRest) {
    const QString path = dir.filePath("old.cmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain LF endings this time, with the texts first and the names after a separator line.
    file.write("header\n");
    for (int n = 1; n <= 12; ++n)
        file.write("old text " + QByteArray::number(n) + "\n");
    file.write("separator\n");
    for (int n = 1; n <= 12; ++n)
        file.write("old" + QByteArray::number(n) + "\n");
    file.close();
    // The old layout knows twelve rows, so row 13 must keep both this text and its own name.
    text(13)->setText("kept");
    control<QCheckBox>("loadoldCB")->setChecked(true);
    services.fileAnswers.push_back(path);
    form->BitBtn1Click();
    EXPECT_EQ(text(12)->text(), "old text 12");
    EXPECT_EQ(name(1)->text(), "old1");
    EXPECT_EQ(mainCaption(12), "old12");
    EXPECT_EQ(text(13)->text(), "kept");
    EXPECT_EQ(name(13)->text(), "M13");
}

TEST_F(MacroForm, FileFailuresAreReportedAndLeaveWhatTheyShould) {
    // An answer without a path ends both actions quietly: the label stays as it was and no message
    // appears, which is why the first message below has position 0.
    services.fileAnswers.push_back(std::nullopt);
    form->BitBtn1Click();
    services.fileAnswers.push_back(std::nullopt);
    form->Button1Click();
    EXPECT_EQ(fileName()->text(), ".");

    const QString missing = dir.filePath("missing.cmf");
    services.fileAnswers.push_back(missing);
    form->BitBtn1Click();
    EXPECT_EQ(services.messages().value(0),
              "Cannot open file \"" + missing + "\". No such file or directory");
    // Nothing was read, so the label does not take the new path.
    EXPECT_EQ(fileName()->text(), ".");

    const QString shortFile = dir.filePath("short.cmf");
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four lines with the indexes 0 to 3: header, name 1, text 1, name 2. Text 2 at index 4 is
    // missing.
    file.write("h\r\nA\r\ntextA\r\nB\r\n");
    file.close();
    services.fileAnswers.push_back(shortFile);
    form->BitBtn1Click();
    EXPECT_EQ(services.messages().value(1), "List index out of bounds (4)");
    // The file itself could be read, so its path is shown although the rows were filled only in
    // part.
    EXPECT_EQ(fileName()->text(), shortFile);
    EXPECT_EQ(text(1)->text(), "textA");
    EXPECT_EQ(name(2)->text(), "B");
    EXPECT_EQ(mainCaption(2), "B");
    EXPECT_EQ(text(2)->text(), "");
    // Rows after the missing line keep their defaults.
    EXPECT_EQ(name(3)->text(), "M3");

    const QString unwritable = dir.filePath("none/bank.cmf");
    services.fileAnswers.push_back(unwritable);
    form->Button1Click();
    EXPECT_TRUE(services.messages().value(2).startsWith("Cannot create file \"" + unwritable + "\". "));
    // A failed save still leaves the chosen path in the label, unlike the failed open above.
    EXPECT_EQ(fileName()->text(), unwritable);
}

// With the real language between them, %M in one row presses the button of another.
TEST_F(MacroForm, MacroCommandPressesTheBankButton) {
    RecordingHost host(services);
    MacroSender sender(host);
    // Sender and host need each other, so the link back is set once both exist.
    host.sender = &sender;
    // The second hook is left empty: this form has to work without any main window buttons.
    TmacroForm wired({[&](const std::string& macro) { sender.SendMacro(macro); }, {}});
    host.pressButton = [&](int n) { wired.pressMacroButton(n); };
    wired.findChild<QLineEdit*>("macro2E")->setText("two");
    wired.findChild<QLineEdit*>("macro1E")->setText("%M02one");
    wired.pressMacroButton(1);
    // The nested macro runs to its end before the rest of the outer one: "two" is echoed, sent as
    // 74 77 6F and counted, and only then "one" follows. Every part has its own echo and its own
    // count of 3.
    EXPECT_EQ(host.record(), "press 2; echo two; send 74 77 6F; tx+3; echo one; send 6F 6E 65; tx+3");
}
} // namespace

} // namespace corvane
