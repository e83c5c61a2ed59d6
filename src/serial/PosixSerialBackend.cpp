#include "PosixSerialBackend.h"

#include "TermiosSettings.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PosixSerialBackend::~PosixSerialBackend() {
    close();
}

bool PosixSerialBackend::open(const QString& path) {
    close();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // TIOCEXCL keeps other users out (root ignores it) and fails on anything but a terminal;
    // flock also stops root and a second open by this program.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_counted = {};
    readCounters(m_counted);
    return true;
}

void PosixSerialBackend::close() {
    if (m_fd < 0) return;
    // The exclusive flag outlives this descriptor on a terminal that stays allocated (a
    // pseudo-terminal whose far end is still open): clear it so the next open works.
    ::ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);
    m_fd = -1;
}

bool PosixSerialBackend::configure(const SerialSettings& settings) {
    return m_fd >= 0 && applyTermios(m_fd, settings);
}

int PosixSerialBackend::read(uint8_t* buffer, int maxBytes) {
    if (m_fd < 0) return -1;
    if (maxBytes <= 0) return 0;
    const ssize_t n = ::read(m_fd, buffer, static_cast<size_t>(maxBytes));
    if (n >= 0) return static_cast<int>(n);
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

int PosixSerialBackend::write(const uint8_t* data, int count) {
    if (m_fd < 0) return -1;
    if (count <= 0) return 0;
    const ssize_t n = ::write(m_fd, data, static_cast<size_t>(count));
    if (n >= 0) return static_cast<int>(n);
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

void PosixSerialBackend::waitForOutputRoom(int ms) {
    if (ms <= 0) return;
    pollfd device{m_fd, POLLOUT, 0};
    if (m_fd >= 0 && ::poll(&device, 1, 0) == 0) {
        ::poll(&device, 1, ms);
        return;
    }
    // Writable already (the queue is only above the program's own limit), hung up or closed:
    // nothing to wait on, so pause for the whole time rather than spin.
    ::poll(nullptr, 0, ms);
}

void PosixSerialBackend::discard() {
    if (m_fd >= 0) ::tcflush(m_fd, TCIOFLUSH);
}

void PosixSerialBackend::setModemLine(int line, bool on) {
    if (m_fd >= 0) ::ioctl(m_fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

void PosixSerialBackend::setDtr(bool on) {
    setModemLine(TIOCM_DTR, on);
}

void PosixSerialBackend::setRts(bool on) {
    setModemLine(TIOCM_RTS, on);
}

void PosixSerialBackend::setBreak(bool on) {
    if (m_fd >= 0) ::ioctl(m_fd, on ? TIOCSBRK : TIOCCBRK);
}

ModemInputs PosixSerialBackend::modemInputs() {
    int lines = 0;
    if (m_fd < 0 || ::ioctl(m_fd, TIOCMGET, &lines) != 0) return {};
    return {(lines & TIOCM_CTS) != 0, (lines & TIOCM_DSR) != 0, (lines & TIOCM_RNG) != 0,
            (lines & TIOCM_CAR) != 0};
}

bool PosixSerialBackend::readCounters(LineErrorCounts& counts) const {
    serial_icounter_struct icount{};
    if (m_fd < 0 || ::ioctl(m_fd, TIOCGICOUNT, &icount) != 0) return false;
    counts = {static_cast<unsigned>(icount.frame), static_cast<unsigned>(icount.parity),
              static_cast<unsigned>(icount.overrun), static_cast<unsigned>(icount.brk),
              static_cast<unsigned>(icount.buf_overrun)};
    return true;
}

LineErrorCounts PosixSerialBackend::takeLineErrors() {
    LineErrorCounts now;
    if (!readCounters(now)) return {};
    // The kernel's counters only grow (and wrap); unsigned subtraction gives the growth.
    const LineErrorCounts growth{now.frame - m_counted.frame, now.parity - m_counted.parity,
                                 now.overrun - m_counted.overrun, now.brk - m_counted.brk,
                                 now.bufferOverrun - m_counted.bufferOverrun};
    m_counted = now;
    return growth;
}

int PosixSerialBackend::outputQueued() {
    int queued = 0;
    if (m_fd < 0 || ::ioctl(m_fd, TIOCOUTQ, &queued) != 0) return 0;
    return queued;
}
