// A port session without any widget: a pseudo-terminal as the device, the headless view as the
// receive box.
#include "HeadlessReceiveView.h"
#include "PortSession.h"
#include "PtyPair.h"
#include "TempSettings.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_TRUE(waitUntil([&] { return session.console().rxCount == 7; }));
    EXPECT_EQ(session.takeReceivedLine(), "OK");
    EXPECT_EQ(session.takeReceivedLine(), "");
    EXPECT_EQ(session.takeReceivedByte(), '\r');
    EXPECT_EQ(view.lineCount(), 3);

    session.sendText("ATZ\r");
    EXPECT_EQ(pty.read(4), "ATZ\r");
    session.close();
    EXPECT_FALSE(session.isOpen());
}

TEST_F(Session, ChoosingAnotherPortTakesEffectAtTheNextOpen) {
    PortChoices c;
    c.comNumber = 4; // maps to nothing in a fresh settings file but the default ttyS3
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
    session.chooseSpeed(PortChoices::customSpeedItem);
    EXPECT_EQ(session.driver().CustomBR(), 31250);
}

} // namespace
