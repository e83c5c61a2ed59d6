#include "serial/TermiosSettings.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace corvane {

namespace {

struct SpeedCode {
    int32_t bitsPerSecond;
    tcflag_t code;
};

// Rates with a classic code; every other rate goes through BOTHER. Classic codes keep old
// drivers that ignore BOTHER working.
constexpr SpeedCode classicSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {150, B150},         {200, B200},
    {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},       {2400, B2400},
    {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},   {576000, B576000},
    {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

tcflag_t speedCode(int32_t bitsPerSecond) {
    for (const SpeedCode& speed : classicSpeeds)
        if (speed.bitsPerSecond == bitsPerSecond) return speed.code;
    return BOTHER;
}

tcflag_t characterSize(int dataBits) {
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    default:
        return CS8;
    }
}

tcflag_t parityFlags(SerialParity parity) {
    switch (parity) {
    case SerialParity::Odd:
        return PARENB | PARODD;
    case SerialParity::Even:
        return PARENB;
    case SerialParity::Mark:
        return PARENB | CMSPAR | PARODD;
    case SerialParity::Space:
        return PARENB | CMSPAR;
    case SerialParity::None:
        break;
    }
    return 0;
}

} // namespace

bool makeTermios(termios2& t, const SerialSettings& settings) {
    if (settings.baudRate <= 0 || settings.dataBits < 5 || settings.dataBits > 8) return false;

    // What cfmakeraw clears, and also received parity checking, every kind of software flow
    // control and case mapping: bytes pass unchanged, zero bytes and breaks included.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IXON | IXOFF | IXANY |
                   INPCK | IGNPAR);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | CIBAUD);

    // CLOCAL: the carrier line neither gates the port nor hangs it up.
    t.c_cflag |= CLOCAL | CREAD | characterSize(settings.dataBits) | parityFlags(settings.parity);
    // 1.5 stop bits is what a 16550 sends with two stop bits selected and 5 data bits.
    if (settings.stopBits != SerialStopBits::One) t.c_cflag |= CSTOPB;
    if (settings.rtsCts) t.c_cflag |= CRTSCTS;
    if (settings.xonXoff) t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = 17;
    t.c_cc[VSTOP] = 19;
    // Reads return at once with whatever has arrived.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;

    // An input speed code of 0 means "same as output".
    t.c_cflag |= speedCode(settings.baudRate);
    t.c_ispeed = static_cast<speed_t>(settings.baudRate);
    t.c_ospeed = static_cast<speed_t>(settings.baudRate);
    return true;
}

bool applyTermios(int fd, const SerialSettings& settings) {
    termios2 t{};
    if (::ioctl(fd, TCGETS2, &t) != 0 || !makeTermios(t, settings)) return false;
    return ::ioctl(fd, TCSETS2, &t) == 0;
}

} // namespace corvane
