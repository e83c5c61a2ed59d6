/*
 * Opens a pseudo-terminal pair: the master is created first, then the device end is unlocked,
 * opened and put into raw mode. Each failing step throws std::system_error built from errno.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace corvane {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

int openMaster() {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fail("cannot create a pseudo-terminal");
    return fd;
}

std::string unlockedDevicePath(int master) {
    char name[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0)
        fail("cannot unlock the pseudo-terminal");
    return name;
}

int openRawDevice(const std::string& path) {
    // The owner closes the descriptor if a later step throws; release() hands it to the caller on
    // success.
    UniqueFd device(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    const int fd = device.get();
    if (fd < 0) fail("cannot open " + path);
    // A new terminal echoes and translates line ends; a serial line carries bytes unchanged.
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) fail("cannot read the settings of " + path);
    cfmakeraw(&settings);
    if (tcsetattr(fd, TCSANOW, &settings) != 0) fail("cannot set raw mode on " + path);
    return device.release();
}

} // namespace

UniqueFd::~UniqueFd() {
    if (m_fd >= 0) ::close(m_fd);
}

// Members are initialized in the order the class declares them, and each needs the one before, so
// that order must stay.
PseudoTerminal::PseudoTerminal()
    : m_master(openMaster()), m_path(unlockedDevicePath(m_master.get())), m_device(openRawDevice(m_path)) {}

} // namespace corvane
