// The translation of line settings into the kernel's termios2, field by field.
#include "serial/TermiosSettings.h"

#include <asm/termbits.h>
#include <gtest/gtest.h>

namespace corvane {

namespace {

// A terminal as a login shell leaves it: cooked, echoing, with flags the program must clear.
termios2 cooked() {
    termios2 t{};
    t.c_iflag = BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IUCLC | IXON | IXOFF | IXANY | INPCK | IGNPAR |
                PARMRK | IMAXBEL;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ECHO | ECHOE | ECHONL | ICANON | ISIG | IEXTEN;
    // The shifted B9600 gives input a speed code of its own, and the parity, stop bit and flow
    // flags are all set. A translation that only adds flags, without clearing the old ones,
    // therefore fails the tests below.
    t.c_cflag = B38400 | (B9600 << IBSHIFT) | CS7 | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 5;
    // Values other than 17 and 19, so that a later check for those two proves they were written.
    t.c_cc[VSTART] = 1;
    t.c_cc[VSTOP] = 2;
    return t;
}

// Starts from the cooked terminal instead of a zeroed one, so each expected value also covers what
// has to be cleared.
termios2 translated(const SerialSettings& settings) {
    termios2 t = cooked();
    EXPECT_TRUE(makeTermios(t, settings));
    return t;
}

SerialSettings withSpeed(int32_t bps) {
    SerialSettings s;
    s.baudRate = bps;
    return s;
}

} // namespace

TEST(TermiosSettings, RawTransferWhateverTheTerminalHadBefore) {
    const termios2 t = translated(SerialSettings{});
    EXPECT_EQ(t.c_iflag, IMAXBEL); // nothing that alters, drops or checks input is left
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN), 0u);
    // CREAD turns the receiver on, and CLOCAL makes the line ignore the modem's carrier signal.
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD);
    EXPECT_EQ(t.c_cflag & HUPCL, HUPCL);
    // With both at zero a read returns at once with whatever has arrived, possibly nothing.
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
}

TEST(TermiosSettings, SpeedsUseClassicCodesWhereTheyExistAndBotherOtherwise) {
    struct Case {
        int32_t bps;
        tcflag_t code;
    };
    // BOTHER is expected where the kernel headers have no constant: 14400 and 28800 lack one,
    // while 921600 and 4000000 have theirs.
    const Case cases[] = {
        {110, B110},         {300, B300},        {600, B600},      {1200, B1200},     {2400, B2400},
        {4800, B4800},       {9600, B9600},      {14400, BOTHER},  {19200, B19200},   {28800, BOTHER},
        {38400, B38400},     {56000, BOTHER},    {57600, B57600},  {115200, B115200}, {128000, BOTHER},
        {256000, BOTHER},    {1, BOTHER},        {250000, BOTHER}, {31250, BOTHER},   {921600, B921600},
        {4000000, B4000000}, {12000000, BOTHER},
    };
    for (const Case& c : cases) {
        const termios2 t = translated(withSpeed(c.bps));
        // The mask takes in the input speed bits, and no expected code has them set. The B9600
        // that cooked() put there must be gone, which makes input follow the output speed.
        EXPECT_EQ(t.c_cflag & (CBAUD | CIBAUD), c.code) << c.bps;
        // The plain number is filled in for classic codes too, not only for BOTHER.
        EXPECT_EQ(t.c_ospeed, static_cast<speed_t>(c.bps)) << c.bps;
        EXPECT_EQ(t.c_ispeed, static_cast<speed_t>(c.bps)) << c.bps;
    }
}

TEST(TermiosSettings, FramingOfEveryDataSizeParityAndStopBitChoice) {
    struct Case {
        int dataBits;
        SerialParity parity;
        SerialStopBits stopBits;
        tcflag_t expected; // CSIZE, parity and stop bit flags
    };
    // PARENB alone means even parity, and PARODD makes it odd. CMSPAR turns the pair into fixed
    // parity: mark with PARODD, space without. Both OneAndHalf and Two become CSTOPB.
    const Case cases[] = {
        {5, SerialParity::None, SerialStopBits::One, CS5},
        {6, SerialParity::Odd, SerialStopBits::One, CS6 | PARENB | PARODD},
        {7, SerialParity::Even, SerialStopBits::Two, CS7 | PARENB | CSTOPB},
        {8, SerialParity::Mark, SerialStopBits::One, CS8 | PARENB | PARODD | CMSPAR},
        {8, SerialParity::Space, SerialStopBits::OneAndHalf, CS8 | PARENB | CMSPAR | CSTOPB},
        {5, SerialParity::Even, SerialStopBits::OneAndHalf, CS5 | PARENB | CSTOPB},
        {8, SerialParity::None, SerialStopBits::Two, CS8 | CSTOPB},
    };
    for (const Case& c : cases) {
        SerialSettings s;
        s.dataBits = c.dataBits;
        s.parity = c.parity;
        s.stopBits = c.stopBits;
        const termios2 t = translated(s);
        // The first row expects CS5 alone, although cooked() had seven bits, parity and two stop
        // bits set, so every framing flag has to be cleared before the new ones go in.
        EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.expected) << c.dataBits;
        EXPECT_EQ(t.c_iflag & (INPCK | ISTRIP | PARMRK), 0u) << "received parity is never checked";
    }
}

TEST(TermiosSettings, HardwareAndSoftwareFlowControl) {
    struct Case {
        bool rtsCts;
        bool xonXoff;
        tcflag_t cflag;
        tcflag_t iflag;
    };
    // The first row shows that flow control left over from before is switched off. IXANY appears
    // in no row, so it must be cleared whatever is chosen.
    const Case cases[] = {
        {false, false, 0, 0},
        {true, false, CRTSCTS, 0},
        {false, true, 0, IXON | IXOFF},
        {true, true, CRTSCTS, IXON | IXOFF},
    };
    for (const Case& c : cases) {
        SerialSettings s;
        s.rtsCts = c.rtsCts;
        s.xonXoff = c.xonXoff;
        const termios2 t = translated(s);
        EXPECT_EQ(t.c_cflag & CRTSCTS, c.cflag);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), c.iflag);
        // The two characters are written even when software flow control is off.
        EXPECT_EQ(t.c_cc[VSTART], 17);
        EXPECT_EQ(t.c_cc[VSTOP], 19);
    }
}

// A refusal must come before any change to the flags. Sizes 4 and 9 lie just outside the accepted
// 5 to 8, and a speed has to be above zero.
TEST(TermiosSettings, RefusedSettingsLeaveTheTerminalAsItWas) {
    SerialSettings zeroSpeed = withSpeed(0);
    SerialSettings negativeSpeed = withSpeed(-9600);
    SerialSettings fourBits;
    fourBits.dataBits = 4;
    SerialSettings nineBits;
    nineBits.dataBits = 9;
    for (const SerialSettings& s : {zeroSpeed, negativeSpeed, fourBits, nineBits}) {
        // Each case gets a fresh terminal, so a change made by one refusal cannot hide in the
        // next.
        termios2 t = cooked();
        EXPECT_FALSE(makeTermios(t, s));
        EXPECT_EQ(t.c_cflag, cooked().c_cflag);
        EXPECT_EQ(t.c_iflag, cooked().c_iflag);
        EXPECT_EQ(t.c_lflag, cooked().c_lflag);
    }
}

} // namespace corvane
