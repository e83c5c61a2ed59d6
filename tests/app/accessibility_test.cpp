// The main window as a screen reader and a keyboard user meet it.
#include "AccessibilityTree.h"
#include "MainFormFixture.h"
#include "WaitUntil.h"
#include "widgets/IndicatorLamp.h"

#include "graph/GraphF.h"
#include "macro/macroF.h"
#include "remote/remoteF.h"
#include "responder/reqrespF.h"
#include "script/host/scriptF.h"
#include "ui/About.h"
#include "ui/AsciiF.h"
#include "ui/HelpF.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace corvane {

// Sweeps the window twice, since a control that is hidden at the start may be passed over the
// first time, then compares chosen names word for word.
TEST_F(MainFormFixture, EveryControlHasANameAPersonReads) {
    start();
    EXPECT_EQ(unnamedControls(form.get()).join(", ").toStdString(), "");
    // And with the controls shown only on demand.
    for (const char* column : {"CBoxDec", "CBoxHex", "CBoxBin"})
        control<QAbstractButton>(column)->setChecked(true);
    // StartLog takes its file name from this queue, so the answer has to be there before the
    // click. The visible note row then shows that the log did start.
    services.fileAnswers.push_back(settings.folder() + "/walk.log");
    control<QPushButton>("StartLog")->click();
    ASSERT_TRUE(control<QWidget>("LogNote")->isVisibleTo(form.get()));
    EXPECT_EQ(unnamedControls(form.get()).join(", ").toStdString(), "");
    // The boxes and lists are spoken by a description, the buttons by their caption without the
    // accelerator mark.
    const std::pair<const char*, const char*> described[] = {
        {"RxMemo", "Receive box"},
        {"TxMemo", "Transmit box"},
        {"TxEdit", "Transmit line"},
        {"RxClearChr", "Auto-clear character"},
        {"sendDelay", "Send delay"},
        {"ChCount0", "Character to count"},
        {"Memo1", "Decimal column"},
        {"Memo2", "Hexadecimal column"},
        {"Memo3", "Bit pattern column"},
        {"LogNote", "Log note"},
        {"ComSelectCB", "Port list"},
        {"ConnectBtn", "Connect"},
        {"DTRLed", "DTR"},
        {"scanBtn", "ReScan"},
    };
    for (const auto& [name, spoken] : described)
        EXPECT_EQ(spokenName(control<QWidget>(name)), spoken) << name;
}

TEST_F(MainFormFixture, EveryOtherWindowHasNamesAPersonReadsToo) {
    start();
    const QList<QWidget*> windows = {
        form->macroForm,  form->remoteForm,  form->graphForm,
        form->scriptForm, form->reqrespForm, form->HelpForm,
        form->AsciiForm,  form->AboutBox,    form->findChild<QDialog*>("FindDialog1")};
    for (QWidget* window : windows) {
        // A fatal check, because the next line dereferences the window, also to name it in the
        // failure message.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(unnamedControls(window).join(", ").toStdString(), "") << window->objectName().toStdString();
    }
    const std::tuple<QWidget*, const char*, const char*> described[] = {
        {form->scriptForm, "scriptMemo", "Script"},
        {form->scriptForm, "Memo1", "Script output"},
        {form->reqrespForm, "ReqSGrid", "Requests and responses"},
        {form->macroForm, "macro24NE", "Macro 24 name"},
        {form->remoteForm, "DisplayMemo", "Event log"},
    };
    for (const auto& [window, name, spoken] : described)
        EXPECT_EQ(spokenName(window->findChild<QWidget*>(name)), spoken) << name;
}

TEST_F(MainFormFixture, NamesFollowTheCaptionsAndThePanelsReadTheirTexts) {
    PtyPair com2;
    settings.mapPort(2, com2.devicePath());
    start();
    auto* panel0 = control<QLabel>("StatusPanel0");
    // While the panel is empty its description stands alone, without the colon.
    EXPECT_EQ(spokenName(panel0), "Connection");
    connectButton()->click();
    ASSERT_TRUE(form->CommPortDriver->IsOpen());
    EXPECT_EQ(spokenName(connectButton()), "Disconnect");
    EXPECT_EQ(spokenName(panel0), "Connection: Connected");
    // Handed straight to the receive handler, not through the terminal. Three bytes arrive, and
    // only the carriage return matches the counted character, hence "Rx: 3" and a count of 1. The
    // timer method is called by hand to bring the panels up to date without waiting.
    receive("AB\r");
    form->ledtimerTimer();
    EXPECT_EQ(spokenName(control<QLabel>("StatusPanel1")), "Received: Rx: 3");
    EXPECT_EQ(spokenName(control<QLabel>("StatusPanel3")), "Line state: Rx OK");
    EXPECT_EQ(spokenName(control<QLabel>("LabCount0")), "Character count: 1");
    connectButton()->click();
    EXPECT_EQ(spokenName(connectButton()), "Connect");
}

TEST_F(MainFormFixture, TheKeyboardReachesThePortListConnectAndTheLamps) {
    startScripted();
    // Qt reports a focus widget only for the active window, so the window is activated before the
    // first key.
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), portList());

    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    // A mnemonic presses its button the way a click does, after a short visible press.
    EXPECT_TRUE(waitUntil([&] { return form->CommPortDriver->IsOpen(); })) << "Alt+C before any disconnect";

    auto* dtr = control<IndicatorLamp>("DTRLed");
    auto* cts = control<IndicatorLamp>("CTSLed");
    // DTR can be set by the user and takes the focus; CTS only reports the far end, so the Tab key
    // passes it by.
    EXPECT_EQ(dtr->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(cts->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(dtr->accessibleDescription(), dtr->toolTip());
    // The port is open by now, so each press of the space bar has to change both the lamp and the
    // line of the scripted backend. The lamp itself only emits clicked(); the two checks show that
    // the window acted on it.
    dtr->setFocus();
    QTest::keyClick(dtr, Qt::Key_Space);
    EXPECT_TRUE(dtr->value());
    EXPECT_TRUE(scripted->dtr);
    QTest::keyClick(dtr, Qt::Key_Space);
    EXPECT_FALSE(dtr->value());
    EXPECT_FALSE(scripted->dtr);
}

TEST_F(MainFormFixture, TheHiddenNoteRowIsNoTabStop) {
    start();
    auto* note = control<QLineEdit>("LogNote");
    auto* copy = control<QPushButton>("Copy2Log");
    // Follows the focus chain from the transmit line. Hidden widgets stay in that chain, so
    // meeting the target is not enough: it must also be visible within the window and accept the
    // Tab key. The chain is a ring without an end, and the limit of 200 steps stops the walk when
    // the target never qualifies.
    const auto inTabChain = [&](QWidget* target) {
        QWidget* w = control<QLineEdit>("TxEdit");
        for (int i = 0; i < 200; ++i) {
            w = w->nextInFocusChain();
            if (w == target && w->isVisibleTo(form.get()) && (w->focusPolicy() & Qt::TabFocus)) return true;
        }
        return false;
    };
    EXPECT_FALSE(inTabChain(note));
    EXPECT_FALSE(inTabChain(copy));
    services.fileAnswers.push_back(settings.folder() + "/note.log");
    control<QPushButton>("StartLog")->click();
    EXPECT_TRUE(inTabChain(note));
    EXPECT_TRUE(inTabChain(copy));
    // Ending the log hides the row again, which must take the note out of the tab order as well.
    control<QPushButton>("StopLog")->click();
    EXPECT_FALSE(inTabChain(note));
}

} // namespace corvane
