/*
 * Drives the application's main form as a user would, finding controls by name, then checks the
 * serial driver, the status panel, the application title and the stored settings. The fixture
 * holds the form, the settings store and a recorder of beeps and message boxes. A test that needs
 * a serial port maps a pseudo-terminal to a COM number before start(), and then acts on the
 * controls. restart() gives a second form fed from what the first one stored. Tests about quitting
 * run a real event loop and look at files on disk afterwards.
 */
#include "FullDisk.h"
#include "MainFormFixture.h"
#include "app/ProgramEnd.h"
#include "graph/GraphF.h"
#include "macro/macroF.h"
#include "platform/AppTitle.h"
#include "platform/SettingsFile.h"
#include "remote/remoteF.h"
#include "responder/reqrespF.h"
#include "script/host/scriptF.h"
#include "ui/About.h"
#include "ui/AsciiF.h"
#include "ui/HelpF.h"
#include "widgets/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <sstream>

namespace corvane {

namespace {
// ASSERT_TRUE needs a function that returns void, and its failure leaves only this helper: the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so a comparison with non-empty expected bytes fails
// for a missing file too.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Presses Quit inside a running event loop, as the user does; gives the loop's status.
int quitInEventLoop(TMainForm& form) {
    // A zero timer fires only once exec() is turning, so Quit runs inside the loop. With the form
    // as the receiver, the call is dropped if the form dies first.
    QTimer::singleShot(0, &form, &TMainForm::QuitBtnClick);
    QTimer deadline;
    deadline.setSingleShot(true);
    // If Quit does not end the loop, it ends here after ten seconds with status 1 instead of
    // hanging the run. Callers therefore expect 0.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(10000);
    return QApplication::exec();
}
} // namespace

// Nothing is stored here, so the values come from the form's design. Only ports 3 and 7 are
// mapped, and the list must offer just these, with the first one current.
TEST_F(MainFormFixture, FirstStartWithAnEmptyStoreUsesTheDesignChoices) {
    PtyPair com3, com7;
    settings.mapPort(3, com3.devicePath());
    settings.mapPort(7, com7.devicePath());
    TMainForm& f = start();
    TCommPortDriver& d = *f.CommPortDriver;
    EXPECT_EQ(d.ComPortSpeed(), br9600);
    EXPECT_EQ(d.ComPortDataBits(), db8BITS);
    EXPECT_EQ(d.ComPortParity(), ptNONE);
    EXPECT_EQ(d.ComPortStopBits(), sb1BITS);
    EXPECT_EQ(d.ComPortHwHandshaking(), hhNONE);
    EXPECT_EQ(d.ComPortSwHandshaking(), shNONE);
    EXPECT_EQ(d.ComPortInBufSize(), 8192);
    EXPECT_FALSE(d.EnableDTROnOpen());
    EXPECT_EQ(d.CustomBR(), 9600); // parsed from the design text of cbr_value
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(f.panelText(0), "");
    ASSERT_EQ(portList()->count(), 2);
    EXPECT_EQ(portList()->itemText(1), "COM7");
    EXPECT_EQ(portList()->currentText(), "COM3");
    // The title holds a byte above 0x7F, so it is decoded as Latin-1; read as UTF-8 it would not
    // be a valid character. The hex escape ends at the space that follows it.
    EXPECT_EQ(f.windowTitle(), QString::fromLatin1("Corvane v1.9b - 20130116\xDF - by Mabrin"));
}

// One button does both jobs, so its text is checked after each click along with the panel, the
// title and the scan button, which is enabled only while the port is closed.
TEST_F(MainFormFixture, ConnectAndDisconnectSetTheTextsAndTheButtons) {
    PtyPair com2;
    settings.mapPort(2, com2.devicePath());
    TMainForm& f = start();
    connectButton()->click();
    EXPECT_TRUE(f.CommPortDriver->IsOpen());
    EXPECT_EQ(connectButton()->text(), "Disconnect");
    EXPECT_EQ(f.panelText(0), "Connected");
    EXPECT_EQ(applicationTitle(), "Corvane - Connected");
    EXPECT_FALSE(control<QPushButton>("scanBtn")->isEnabled());
    // The driver counts ports from zero: COM2 is 1.
    EXPECT_EQ(f.CommPortDriver->ComPort(), 1);

    connectButton()->click();
    EXPECT_FALSE(f.CommPortDriver->IsOpen());
    // The ampersand marks the keyboard shortcut and is part of the button's text, so it has to be
    // in the comparison.
    EXPECT_EQ(connectButton()->text(), "&Connect");
    EXPECT_EQ(f.panelText(0), "Disconnected");
    EXPECT_EQ(applicationTitle(), "Corvane - Disconnected");
    EXPECT_TRUE(control<QPushButton>("scanBtn")->isEnabled());
    // Neither connecting nor disconnecting may beep or open a message box.
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(MainFormFixture, APortThatCannotBeOpenedIsReportedWithABeep) {
    PtyPair com4;
    settings.mapPort(4, com4.devicePath());
    TMainForm& f = start();
    // This second driver takes COM4, index 3, before the click and lives until the test ends, so
    // the form's attempt to open the port must fail.
    TCommPortDriver other;
    other.setComPort(3);
    ASSERT_TRUE(other.OpenPort()); // held elsewhere
    connectButton()->click();
    EXPECT_FALSE(f.CommPortDriver->IsOpen());
    EXPECT_EQ(f.panelText(0), "Error: port is not available");
    EXPECT_EQ(applicationTitle(), "Corvane - Disconnected");
    EXPECT_EQ(connectButton()->text(), "&Connect");
    // Comparing the whole list proves one beep and no message box; the reason is told in the panel
    // alone.
    EXPECT_EQ(services.calls, QStringList{"beep"});
}

// The port number is the text after the first three characters. "CO" leaves nothing, hence the
// empty quotes, and "COMx1" leaves "x1". The error already comes while the text is edited, before
// any click.
TEST_F(MainFormFixture, APortTextWithoutANumberIsAConversionErrorAndNothingElseHappens) {
    TMainForm& f = start();
    portList()->setEditText("CO");
    EXPECT_EQ(services.messages().last(), "'' is not a valid integer value");
    portList()->setEditText("COMx1");
    EXPECT_EQ(services.messages().last(), "'x1' is not a valid integer value");
    // Drops the messages of the two edits, so that the list below holds only what the click adds.
    services.calls.clear();
    connectButton()->click();
    EXPECT_EQ(services.messages(), QStringList{"'x1' is not a valid integer value"});
    // The panel stays empty because the click ends at the conversion: no opening was tried, so
    // there is no port error and no beep either.
    EXPECT_EQ(f.panelText(0), "");
    EXPECT_FALSE(services.calls.contains("beep"));
}

// Index 1 in the list is COM5. Choosing it closes COM1 but does not open the new port; that takes
// another click, after which the driver holds index 4.
TEST_F(MainFormFixture, ChoosingAnotherPortWhileConnectedDisconnects) {
    PtyPair com1, com5;
    settings.mapPort(1, com1.devicePath());
    settings.mapPort(5, com5.devicePath());
    TMainForm& f = start();
    connectButton()->click();
    ASSERT_TRUE(f.CommPortDriver->IsOpen());
    portList()->setCurrentIndex(1);
    EXPECT_FALSE(f.CommPortDriver->IsOpen());
    EXPECT_EQ(f.panelText(0), "Disconnected");
    connectButton()->click();
    EXPECT_TRUE(f.CommPortDriver->IsOpen());
    EXPECT_EQ(f.CommPortDriver->ComPort(), 4);
}

TEST_F(MainFormFixture, RadioChoicesReachTheDriver) {
    TMainForm& f = start();
    TCommPortDriver& d = *f.CommPortDriver;
    auto* baud = control<RadioGroup>("BaudRateRG");
    auto* flow = control<RadioGroup>("HandshakingRG");
    baud->setItemIndex(11);
    EXPECT_EQ(d.ComPortSpeed(), br115200);
    control<RadioGroup>("DataBitsRG")->setItemIndex(0);
    EXPECT_EQ(d.ComPortDataBits(), db5BITS);
    control<RadioGroup>("ParityRG")->setItemIndex(3);
    EXPECT_EQ(d.ComPortParity(), ptMARK);
    control<RadioGroup>("StopBitsRG")->setItemIndex(1);
    EXPECT_EQ(d.ComPortStopBits(), sb1HALFBITS);
    // Entry i is what item i must give. Hardware flow control is on for items 1 and 3, software
    // flow control for items 2 and 3.
    const std::array<std::pair<TComPortHwHandshaking, TComPortSwHandshaking>, 4> flows{
        {{hhNONE, shNONE}, {hhRTSCTS, shNONE}, {hhNONE, shXONXOFF}, {hhRTSCTS, shXONXOFF}}};
    for (int i = 0; i < 4; ++i) {
        flow->setItemIndex(i);
        EXPECT_EQ(d.ComPortHwHandshaking(), flows[static_cast<size_t>(i)].first) << i;
        EXPECT_EQ(d.ComPortSwHandshaking(), flows[static_cast<size_t>(i)].second) << i;
    }
    // Item 1 first puts the driver at hhRTSCTS. Starting from hhNONE, a reset by item 4 could not
    // be told from a kept value.
    flow->setItemIndex(1);
    flow->setItemIndex(4); // "RTS on TX" keeps what the driver had
    EXPECT_EQ(d.ComPortHwHandshaking(), hhRTSCTS);
}

// The form reads the text at once, but the driver gets the number only when item 14, the custom
// speed, is chosen. Text that is no number counts as 0 and raises no message.
TEST_F(MainFormFixture, CustomSpeedFollowsTheTextOnlyWhenChosen) {
    TMainForm& f = start();
    auto* text = control<QLineEdit>("cbr_value");
    text->setText("250000");
    EXPECT_EQ(f.customSpeed(), 250000);
    EXPECT_EQ(f.CommPortDriver->CustomBR(), 9600); // the driver is not touched yet
    control<RadioGroup>("BaudRateRG")->setItemIndex(14);
    EXPECT_EQ(f.CommPortDriver->ComPortSpeed(), brCustom);
    EXPECT_EQ(f.CommPortDriver->CustomBR(), 250000);
    text->setText("fast");
    EXPECT_EQ(f.customSpeed(), 0);
    // Going to item 4 and back makes item 14 a new choice, which carries the present value, now 0,
    // to the driver.
    control<RadioGroup>("BaudRateRG")->setItemIndex(4);
    control<RadioGroup>("BaudRateRG")->setItemIndex(14);
    EXPECT_EQ(f.CommPortDriver->CustomBR(), 0);
    EXPECT_TRUE(services.calls.isEmpty());
}

// The second form must show the choices, and its driver must have them as well, without a click in
// between.
TEST_F(MainFormFixture, ARestartRestoresTheChoicesBeforeTheUserDoesAnything) {
    PtyPair com2;
    settings.mapPort(2, com2.devicePath());
    start();
    control<RadioGroup>("BaudRateRG")->setItemIndex(11);
    control<RadioGroup>("ParityRG")->setItemIndex(2);
    control<QCheckBox>("TCBox")->setChecked(true);
    control<QLineEdit>("TxEdit")->setText("AT#013");
    TMainForm& f = restart();
    EXPECT_EQ(f.CommPortDriver->ComPortSpeed(), br115200);
    EXPECT_EQ(f.CommPortDriver->ComPortParity(), ptEVEN);
    EXPECT_TRUE(control<QCheckBox>("TCBox")->isChecked());
    EXPECT_EQ(control<QLineEdit>("TxEdit")->text(), "AT#013");
    // Keys join the control's name and the property with an underscore. Numbers are stored as
    // decimal text and check marks as "True".
    EXPECT_EQ(readSetting("WindowState", "BaudRateRG_ItemIndex"), "11");
    EXPECT_EQ(readSetting("WindowState", "TCBox_Checked"), "True");
    // The port and the font were not touched by this test: values the user never changed are
    // stored too.
    EXPECT_EQ(readSetting("WindowState", "ComSelectCB_Text"), "COM2");
    EXPECT_EQ(readSetting("WindowState", "RxMemo_FontName"), "Courier New");
    EXPECT_EQ(readSetting("WindowState", "RxMemo_FontHeight"), "-11");
}

TEST_F(MainFormFixture, LfEndsLineIsOffAtFirstAndKeptBetweenRuns) {
    TMainForm& f = start();
    EXPECT_FALSE(control<QCheckBox>("LFCBox")->isChecked());
    // With the box unchecked the LF completes no line, so "OK" stays as an unfinished line. After
    // checking, a single LF completes it, and the latch gets "OK" rather than an empty line.
    receive("OK\n");
    EXPECT_EQ(f.console().receivedLine, "");
    control<QCheckBox>("LFCBox")->setChecked(true);
    receive("\n");
    EXPECT_EQ(f.console().receivedLine, "OK");
    receive("READY\n");
    EXPECT_EQ(f.console().receivedLine, "READY");

    TMainForm& again = restart();
    EXPECT_EQ(readSetting("WindowState", "LFCBox_Checked"), "True");
    EXPECT_TRUE(control<QCheckBox>("LFCBox")->isChecked());
    // The restored check mark must also work, not just show: the new form completes a line on LF
    // without being clicked.
    receive("GO\n");
    EXPECT_EQ(again.console().receivedLine, "GO");
}

TEST_F(MainFormFixture, AutomaticDisConnectFollowsActivation) {
    PtyPair com2;
    settings.mapPort(2, com2.devicePath());
    TMainForm& f = start();
    f.AppEventsActivate();
    EXPECT_FALSE(f.CommPortDriver->IsOpen()); // only while "Auto Dis/Connect" is checked
    control<QCheckBox>("cbAuto")->setChecked(true);
    // The handlers are called directly, so the test does not depend on the platform giving the
    // window focus.
    f.AppEventsActivate();
    EXPECT_TRUE(f.CommPortDriver->IsOpen());
    EXPECT_EQ(applicationTitle(), "Corvane - Connected");
    f.AppEventsDeactivate();
    EXPECT_FALSE(f.CommPortDriver->IsOpen());
    EXPECT_EQ(applicationTitle(), "Corvane - Disconnected");
    {
        // COM2, index 1, is free again because the deactivation closed it. Another driver takes it
        // now, so the next activation runs into a port in use.
        TCommPortDriver other;
        other.setComPort(1);
        ASSERT_TRUE(other.OpenPort());
        f.AppEventsActivate();
        EXPECT_EQ(f.panelText(0), "Error: port is not available");
        EXPECT_EQ(applicationTitle(), "Corvane - Disconnected");
    }
}

TEST_F(MainFormFixture, PanelClicksShrinkAndRestoreTheirBoxes) {
    TMainForm& f = start();
    auto* box = control<QWidget>("RxBox");
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    // sendEvent delivers at once, so the height can be checked on the next line without an event
    // loop. A double click shrinks the box to 15 and a single press brings it to 50.
    QApplication::sendEvent(box, &dbl);
    EXPECT_EQ(box->height(), 15);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(box->height(), 50);
    QApplication::sendEvent(control<QWidget>("Panel1"), &dbl);
    EXPECT_EQ(control<QWidget>("Panel1")->height(), 5);
    (void)f;
}

TEST_F(MainFormFixture, SetFontGivesTheChosenFontToBothBoxes) {
    TMainForm& f = start();
    QFont chosen("DejaVu Sans Mono", 13);
    // One answer is queued for two clicks: the first takes it, and the second finds none, which
    // counts as cancelling the dialog.
    services.fontAnswers.push_back(chosen);
    f.FontSetBtnClick();
    EXPECT_EQ(control<QPlainTextEdit>("RxMemo")->font().family(), chosen.family());
    EXPECT_EQ(control<QPlainTextEdit>("TxMemo")->font().pointSize(), 13);
    f.FontSetBtnClick(); // cancelled: nothing changes
    EXPECT_EQ(control<QPlainTextEdit>("TxMemo")->font().pointSize(), 13);
}

// Edits made in the request/response window while it stays open until the end are not saved:
// quitting leaves its file as it was.
TEST_F(MainFormFixture, QuitLeavesTheResponderFileOfAnOpenWindowAlone) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The responder file is opened by a relative name, so the test moves into an empty directory
    // of its own. The working directory belongs to the whole process and is put back at the end.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QByteArray original =
        "CVN\r\n1.0\r\nREQUEST\r\nRESPONSE\r\nPING\r\nPONG\r\n" + QByteArray(100000, 'x');
    writeFile("req_resp.dat", original);
    TMainForm& f = start();
    f.Button4Click();
    ReqRespFile::Table table = f.reqrespForm->table();
    // Makes the table differ from the file, so that a save on quitting would show up in the byte
    // comparison.
    table[1] = {"changed", ""};
    f.reqrespForm->setTable(table);
    EXPECT_EQ(quitInEventLoop(f), 0);
    EXPECT_EQ(readFile("req_resp.dat"), original);
    QDir::setCurrent(previous);
}

// A settings file that cannot be written keeps its old content, and the user hears why: in a
// message box after Quit, on standard error after a signal.
TEST_F(MainFormFixture, AFailedSettingsSaveIsToldAndKeepsTheOldFile) {
    FullDisk disk;
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    // Moves the settings path onto the small disk. This has to come before the first write and
    // before settingsFilePath() is asked.
    qputenv("XDG_CONFIG_HOME", disk.path().toLocal8Bit());
    writeSetting("WindowState", "cbAuto_Checked", "False");
    const QByteArray old = readFile(settingsFilePath());
    // Filled only now, because the old settings file had to fit first.
    disk.fill();
    for (const bool bySignal : {false, true}) {
        TMainForm& f = start();
        // The form now differs from the stored "False", so a save that got through would change
        // the file.
        control<QCheckBox>("cbAuto")->setChecked(true);
        EXPECT_EQ(quitInEventLoop(f), 0);
        std::ostringstream err;
        // The loop is ended by Quit in both passes; only this flag selects the way the failure is
        // told. The stream stands in for standard error.
        endRun(bySignal, err);
        EXPECT_EQ(readFile(settingsFilePath()), old);
        const QString expected =
            QString("Settings not saved. Cannot write file \"%1\". No space left on device")
                .arg(settingsFilePath());
        if (bySignal) {
            EXPECT_EQ(err.str(), "corvane: " + expected.toStdString() + "\n");
            EXPECT_TRUE(services.messages().isEmpty());
        } else {
            EXPECT_EQ(err.str(), "");
            EXPECT_EQ(services.calls, QStringList{"warning: " + expected});
            // The second pass expects no message at all, so the first one's warning has to go.
            services.calls.clear();
        }
        // Destroys this pass's form before start() builds the next one.
        form.reset();
    }
}

TEST_F(MainFormFixture, EveryWindowOpensInsideTheScreensAvailableArea) {
    // Stored on a screen larger than the test's.
    settings.set("WindowState/PixelsPerInch", "96");
    // Has to be set before start(), which is when the stored position is applied.
    settings.set("WindowState/NormPos", "1200,900,1900,1540");
    start();
    const QRect area = form->screen()->availableGeometry();
    const QList<QWidget*> windows = {form.get(),       form->macroForm,   form->remoteForm, form->graphForm,
                                     form->scriptForm, form->reqrespForm, form->HelpForm,   form->AsciiForm};
    // Inside, as far as a window's minimum size lets it be: the main window's controls need more
    // width than the test's screen has, so it stands at the left edge.
    const auto placed = [&](const QRect& frame) {
        // The left and top edges must always be inside. Running over on the right or bottom is
        // excused only at the opposite edge: in an area from 0 to 799, a frame 900 wide passes at
        // 0 and fails at 10.
        return frame.left() >= area.left() && frame.top() >= area.top() &&
               (frame.right() <= area.right() || frame.left() == area.left()) &&
               (frame.bottom() <= area.bottom() || frame.top() == area.top());
    };
    for (QWidget* window : windows) {
        // Shown before measuring, since the frame's final place and size are settled only by then.
        window->show();
        EXPECT_TRUE(placed(window->frameGeometry()))
            << window->objectName().toStdString() << " at " << window->frameGeometry().x() << ","
            << window->frameGeometry().y() << " size " << window->width() << "x" << window->height();
    }
}

} // namespace corvane
