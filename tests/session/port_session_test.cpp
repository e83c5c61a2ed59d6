// A port session without any widget: a pseudo-terminal as the device, the headless view as the
// receive box.
#include "PtyPair.h"
#include "TempSettings.h"
#include "WaitUntil.h"
#include "session/HeadlessReceiveView.h"
#include "session/PortSession.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace corvane {

namespace {

// Port 3 leads to the pseudo-terminal. The session keeps using the view it is given, so `view` is
// declared before it and outlives it.
class Session : public ::testing::Test {
protected:
    Session() { temp.mapPort(3, pty.devicePath()); }

    TempSettings temp;
    PtyPair pty;
    HeadlessReceiveView view;
    PortSession session{view};
};

TEST_F(Session, OpensTheChosenPortAndFeedsThePipeline) {
    PortChoices c;
    c.comNumber = 3;
    session.applyChoices(c);
    ASSERT_TRUE(session.open());
    pty.write("AT\r\nOK\r");
    // "AT\r\n" is 4 bytes and "OK\r" is 3. Waiting for all 7 ensures that both lines are through
    // before anything is taken.
    ASSERT_TRUE(waitUntil([&] { return session.console().rxCount == 7; }));
    // Only the latest line is kept, and taking it empties it, so "AT" is gone and the second call
    // gives nothing.
    EXPECT_EQ(session.takeReceivedLine(), "OK");
    EXPECT_EQ(session.takeReceivedLine(), "");
    EXPECT_EQ(session.takeReceivedByte(), '\r');
    EXPECT_EQ(view.lineCount(), 2) << "two ended lines, the empty one after them not counted";

    session.sendText("ATZ\r");
    EXPECT_EQ(pty.read(4), "ATZ\r");
    session.close();
    EXPECT_FALSE(session.isOpen());
}

TEST_F(Session, ChoosingAnotherPortTakesEffectAtTheNextOpen) {
    PortChoices c;
    c.comNumber = 4; // maps to nothing in a fresh settings file but the default ttyS3
    // Pointing port 4 at a path that does not exist makes the open fail on machines that do have a
    // ttyS3.
    temp.mapPort(4, temp.folder() + "/missing");
    session.applyChoices(c);
    EXPECT_FALSE(session.open());
    c.comNumber = 3;
    session.applyChoices(c);
    EXPECT_TRUE(session.open());
}

TEST_F(Session, RemembersTheChoicesItApplied) {
    session.chooseHandshaking(PortChoices::rtsOnTxItem);
    EXPECT_TRUE(session.rtsOnTx());
    session.chooseSpeed(PortChoices::customSpeedItem);
    EXPECT_EQ(session.driver().ComPortSpeed(), brCustom);
    session.setCustomSpeed(31250); // kept for the next apply; the driver is not touched
    EXPECT_EQ(session.driver().CustomBR(), 0);
    // Choosing "custom" again is what carries the stored number to the driver.
    session.chooseSpeed(PortChoices::customSpeedItem);
    EXPECT_EQ(session.driver().CustomBR(), 31250);
}

TEST(SessionDevice, GoesAwayWithTheLogWholeAndComesBackAtTheSamePath) {
    TempSettings temp;
    // The session is given this link and not the pseudo-terminal's own path, so another device can
    // later appear under the same name.
    const QString link = temp.folder() + "/ttyTEST0";
    // Held by pointer so that the test can destroy it midway, which hangs up the line like an
    // unplugged adapter.
    auto first = std::make_unique<PtyPair>();
    ASSERT_TRUE(QFile::link(first->devicePath(), link));
    HeadlessReceiveView view;
    PortSession session{view};
    session.setDevicePath(link);
    session.setAutoReconnect(true);
    ASSERT_TRUE(session.open());
    session.captureLog().start(temp.folder() + "/stream.log", true);
    // Both spies have to exist before the device goes, since a spy records only signals sent after
    // it was made.
    QSignalSpy lost(&session, &PortSession::deviceLost);
    QSignalSpy back(&session, &PortSession::reconnected);

    first->write("line\r");
    ASSERT_TRUE(waitUntil([&] { return session.console().rxCount == 5; }));
    first.reset();
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }));
    // The signal names the link the session was given, not the device behind it.
    EXPECT_EQ(lost.at(0).at(0).toString(), link);
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(session.waitingForDevice());
    // The log was neither stopped nor flushed by the test, so the bytes must have reached the file
    // by the time the loss is reported.
    QFile log(temp.folder() + "/stream.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "line\r");

    PtyPair second;
    // QFile::link does not replace an existing name, so the old link, now leading nowhere, is
    // removed first.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(second.devicePath(), link));
    ASSERT_TRUE(waitUntil([&] { return back.count() == 1; }));
    EXPECT_TRUE(session.isOpen());
    EXPECT_FALSE(session.waitingForDevice());
    // Received bytes must pass through the pipeline again after the reconnect, and the return must
    // not have counted as a second loss.
    second.write("more\r");
    ASSERT_TRUE(waitUntil([&] { return session.console().receivedLine == "more"; }));
    EXPECT_EQ(lost.count(), 1);
}

} // namespace

} // namespace corvane
