// What the far end of a pseudo-terminal sees of the line settings. A pseudo-terminal keeps
// speed, stop bits and flow control, and always reports 8 data bits without parity.
#include "PtyPair.h"
#include "TempSettings.h"
#include "WaitUntil.h"
#include "serial/ComDrv32.h"

#include <asm/termbits.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>

namespace corvane {

namespace {

// Asked on the master, TCGETS2 answers with the settings of the device side, which are the ones
// the driver changes. The termios2 form also carries speeds as plain numbers.
termios2 farEnd(const PtyPair& pty) {
    termios2 t{};
    EXPECT_EQ(::ioctl(pty.masterFd(), TCGETS2, &t), 0);
    return t;
}

} // namespace

TEST(PtyLineSettings, FarEndSeesWhatThePseudoTerminalKeeps) {
    TempSettings temp;
    PtyPair pty;
    temp.mapPort(7, pty.devicePath());
    TCommPortDriver driver;
    // The driver counts ports from zero, so 6 here is the port mapped as 7 above.
    driver.setComPort(6);
    ASSERT_TRUE(driver.OpenPort());

    // No setting was made before opening, so these are the driver's defaults.
    termios2 t = farEnd(pty);
    EXPECT_EQ(t.c_ospeed, 9600u);
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);

    driver.setComPortSpeed(br115200);
    EXPECT_EQ(farEnd(pty).c_ospeed, 115200u);
    // The number is stored first and takes effect when brCustom is chosen. 250000 has no speed
    // constant, so the flags say BOTHER and c_ospeed holds the number.
    driver.setCustomBR(250000);
    driver.setComPortSpeed(brCustom);
    t = farEnd(pty);
    EXPECT_EQ(t.c_ospeed, 250000u);
    EXPECT_EQ(t.c_cflag & CBAUD, static_cast<tcflag_t>(BOTHER));

    // termios has a single flag for more than one stop bit, so one and a half looks the same as
    // two.
    driver.setComPortStopBits(sb1HALFBITS);
    EXPECT_EQ(farEnd(pty).c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
    driver.setComPortStopBits(sb2BITS);
    EXPECT_EQ(farEnd(pty).c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));
    driver.setComPortStopBits(sb1BITS);
    EXPECT_EQ(farEnd(pty).c_cflag & CSTOPB, 0u);

    driver.setComPortHwHandshaking(hhRTSCTS);
    EXPECT_EQ(farEnd(pty).c_cflag & CRTSCTS, static_cast<tcflag_t>(CRTSCTS));
    driver.setComPortSwHandshaking(shXONXOFF);
    t = farEnd(pty);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    // 17 and 19 are the XON and XOFF characters.
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(t.c_cc[VSTOP], 19);

    driver.setComPortDataBits(db7BITS);
    driver.setComPortParity(ptEVEN);
    EXPECT_EQ(farEnd(pty).c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
}

TEST(PtyLineSettings, SpeedZeroIsRefusedSilentlyAndThePortStaysOpen) {
    TempSettings temp;
    PtyPair pty;
    temp.mapPort(7, pty.devicePath());
    TCommPortDriver driver;
    driver.setComPort(6);
    driver.setComPortSpeed(br19200);
    ASSERT_TRUE(driver.OpenPort());
    // Zero is stored without complaint; choosing brCustom is what tries to apply it. The line then
    // keeps the 19200 it was opened with.
    driver.setCustomBR(0);
    driver.setComPortSpeed(brCustom);
    EXPECT_TRUE(driver.IsOpen());
    EXPECT_EQ(farEnd(pty).c_ospeed, 19200u);

    QByteArray received;
    driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t* data, int size) {
        received.append(reinterpret_cast<const char*>(data), size);
    };
    // Bytes written at the far end must still reach the callback, which shows that the port works
    // and does not merely report itself open.
    pty.write("still here");
    EXPECT_TRUE(waitUntil([&] { return received == "still here"; }));
}

} // namespace corvane
