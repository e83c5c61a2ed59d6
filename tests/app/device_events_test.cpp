// The main window when its device goes away, comes back or cannot be opened, and the port list.
#include "MainFormFixture.h"
#include "WaitUntil.h"
#include "platform/AppTitle.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace corvane {

namespace {
class DeviceEvents : public MainFormFixture {
protected:
    // COM2 is a symbolic link in the test's folder, so a new pseudo-terminal can take the place of
    // the first one as a replugged adapter takes the place of the old.
    void plugIn(PtyPair& device) {
        QFile::remove(link());
        ASSERT_TRUE(QFile::link(device.devicePath(), link()));
    }
    QString link() const { return settings.folder() + QStringLiteral("/ttyTEST0"); }
    // Starts the window on a first device behind the link and connects to it.
    TMainForm& connectFirst(bool reconnect) {
        first = std::make_unique<PtyPair>();
        plugIn(*first);
        settings.mapPort(2, link());
        TMainForm& f = start();
        control<QCheckBox>("cbReconnect")->setChecked(reconnect);
        connectButton()->click();
        EXPECT_TRUE(f.CommPortDriver->IsOpen());
        return f;
    }
    std::unique_ptr<PtyPair> first;
    QString logFile() const { return settings.folder() + QStringLiteral("/capture.log"); }
};
} // namespace

TEST_F(DeviceEvents, ADeviceThatGoesAwayLeavesTheWindowDisconnectedWithTheLogIntact) {
    TMainForm& f = connectFirst(false);
    f.captureLog().start(logFile(), true);
    first->write("first\r");
    ASSERT_TRUE(waitUntil([&] { return f.console().rxCount == 6; }));

    first.reset(); // the far end closes: what a pulled USB adapter looks like
    ASSERT_TRUE(waitUntil([&] { return !f.CommPortDriver->IsOpen(); }));
    EXPECT_EQ(connectButton()->text(), "&Connect");
    EXPECT_EQ(f.panelText(0), "Disconnected");
    EXPECT_EQ(applicationTitle(), "Corvane - Disconnected");
    EXPECT_TRUE(control<QPushButton>("scanBtn")->isEnabled());
    EXPECT_EQ(f.statusMessage(), "Device removed: " + link());
    EXPECT_TRUE(services.calls.isEmpty()); // no box, no beep

    EXPECT_TRUE(f.captureLog().isOpen());
    QFile log(logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "first\r");

    // Nothing goes out and nothing is counted any more.
    f.SendMacro("ATZ#013");
    f.TxMemoKeyPress("x");
    EXPECT_EQ(f.console().txCount, 0);
}

TEST_F(DeviceEvents, AutoReconnectOpensTheDeviceAgainWhenItComesBack) {
    TMainForm& f = connectFirst(true);
    first.reset();
    ASSERT_TRUE(waitUntil([&] { return !f.CommPortDriver->IsOpen(); }));
    EXPECT_TRUE(f.statusMessage().startsWith("Device removed: " + link()));
    EXPECT_EQ(f.panelText(0), "Disconnected");

    PtyPair second;
    plugIn(second);
    ASSERT_TRUE(waitUntil([&] { return f.CommPortDriver->IsOpen(); }));
    EXPECT_EQ(f.statusMessage(), "Reconnected: " + link());
    EXPECT_EQ(f.panelText(0), "Connected");
    EXPECT_EQ(connectButton()->text(), "Disconnect");
    EXPECT_EQ(applicationTitle(), "Corvane - Connected");
    second.write("back\r");
    ASSERT_TRUE(waitUntil([&] { return f.console().receivedLine == "back"; }));
    f.SendMacro("ok");
    EXPECT_EQ(second.read(2), "ok");
}

TEST_F(DeviceEvents, DisconnectEndsTheWaitForTheDevice) {
    TMainForm& f = connectFirst(true);
    first.reset();
    ASSERT_TRUE(waitUntil([&] { return !f.CommPortDriver->IsOpen(); }));
    EXPECT_TRUE(f.session().waitingForDevice());
    control<QCheckBox>("cbReconnect")->setChecked(false);
    EXPECT_FALSE(f.session().waitingForDevice());

    control<QCheckBox>("cbReconnect")->setChecked(true);
    connectButton()->click(); // the device is still away: the open fails and the wait is over
    EXPECT_FALSE(f.session().waitingForDevice());
    PtyPair second;
    plugIn(second);
    QTest::qWait(300);
    EXPECT_FALSE(f.CommPortDriver->IsOpen());
}

TEST_F(DeviceEvents, AFailedOpenSaysWhyBesideTheSpecifiedText) {
    settings.mapPort(2, settings.folder() + "/ttyUSB9");
    TMainForm& f = start();
    portList()->setEditText("COM2");
    connectButton()->click();
    EXPECT_EQ(f.panelText(0), "Error: port is not available");
    EXPECT_TRUE(
        f.statusMessage().contains(settings.folder() + "/ttyUSB9 does not exist. Is the adapter plugged in?"))
        << f.statusMessage().toStdString();
    const QString full = control<QLabel>("StatusMessage")->toolTip();
    EXPECT_TRUE(full.startsWith("Error: port is not available\n")) << full.toStdString();
    EXPECT_EQ(services.calls, QStringList{"beep"});
}

TEST_F(DeviceEvents, ThePortListShowsDevicesAndKeepsTheChoice) {
    PtyPair com3, com7;
    settings.mapPort(3, com3.devicePath());
    settings.mapPort(7, com7.devicePath());
    TMainForm& f = start();
    ASSERT_EQ(portList()->count(), 2);
    EXPECT_EQ(portList()->itemText(1), "COM7");
    EXPECT_EQ(portList()->itemData(1, Qt::ToolTipRole).toString(), "COM7   " + com7.devicePath());

    portList()->setCurrentIndex(1);
    f.scanBtnClick();
    EXPECT_EQ(portList()->currentText(), "COM7");

    // Enter in the edit field chooses; it adds nothing.
    portList()->setEditText("COM3");
    QTest::keyClick(portList(), Qt::Key_Return);
    EXPECT_EQ(portList()->count(), 2);
    portList()->setEditText("COM9");
    QTest::keyClick(portList(), Qt::Key_Return);
    EXPECT_EQ(portList()->count(), 2);

    f.Button1Click();
    EXPECT_TRUE(control<QPlainTextEdit>("RxMemo")->toPlainText().contains(com7.devicePath() + " (COM7)"));
}

} // namespace corvane
