// The one mapping of the window's list positions onto the driver.
#include "ScriptedSerialBackend.h"
#include "platform/Guard.h"
#include "serial/ComDrv32.h"
#include "session/PortChoices.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {

TEST(PortChoices, ListPositionsMapOntoTheDriver) {
    TCommPortDriver d{std::make_unique<ScriptedSerialBackend>()};
    PortChoices c;
    c.comNumber = 12;
    c.speedItem = 11; // "115200"
    c.dataBitsItem = 2;
    c.parityItem = 3;
    c.stopBitsItem = 2; // not sent again by a change of port
    c.handshakingItem = 3;
    applyPortChoices(d, c);
    EXPECT_EQ(d.ComPort(), 11);
    EXPECT_EQ(d.ComPortSpeed(), br115200);
    EXPECT_EQ(d.ComPortDataBits(), db7BITS);
    EXPECT_EQ(d.ComPortParity(), ptMARK);
    EXPECT_EQ(d.ComPortStopBits(), sb1BITS);
    EXPECT_EQ(d.ComPortHwHandshaking(), hhRTSCTS);
    EXPECT_EQ(d.ComPortSwHandshaking(), shXONXOFF);

    // "RTS on TX" keeps the flow control; nothing chosen (-1) keeps everything.
    applyHandshakingItem(d, PortChoices::rtsOnTxItem);
    applySpeedItem(d, -1, 0);
    EXPECT_EQ(d.ComPortHwHandshaking(), hhRTSCTS);
    EXPECT_EQ(d.ComPortSpeed(), br115200);
}

TEST(PortChoices, CustomSpeedReachesTheDriverWhenChosenOrPositive) {
    TCommPortDriver d{std::make_unique<ScriptedSerialBackend>()};
    PortChoices c;
    c.customSpeed = 250000;
    applyPortChoices(d, c);
    EXPECT_EQ(d.CustomBR(), 250000);
    EXPECT_EQ(d.ComPortSpeed(), br9600);
    applySpeedItem(d, PortChoices::customSpeedItem, 0); // "custom" with no number: 0 goes out
    EXPECT_EQ(d.ComPortSpeed(), brCustom);
    EXPECT_EQ(d.CustomBR(), 0);
}

TEST(PortChoices, SpeedsAndPortTexts) {
    EXPECT_EQ(speedItemOf(600), 0);
    EXPECT_EQ(speedItemOf(115200), 11);
    EXPECT_EQ(speedItemOf(256000), 13);
    EXPECT_EQ(speedItemOf(300), PortChoices::customSpeedItem);
    EXPECT_EQ(speedItemOf(921600), PortChoices::customSpeedItem);

    TCommPortDriver d{std::make_unique<ScriptedSerialBackend>()};
    applyMacroSpeed(d, 57600);
    EXPECT_EQ(d.ComPortSpeed(), br57600);
    applyMacroSpeed(d, 115200); // above what the macro language offers
    EXPECT_EQ(d.ComPortSpeed(), br57600);

    EXPECT_EQ(comNumberOfText("COM7"), 7);
    EXPECT_EQ(comNumberOfText("COM12"), 12);
    EXPECT_THROW(comNumberOfText("CO"), CorvaneError);
}

} // namespace

} // namespace corvane
