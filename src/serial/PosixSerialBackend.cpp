#include "serial/PosixSerialBackend.h"

#include "serial/TermiosSettings.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace corvane {

PosixSerialBackend::~PosixSerialBackend() {
    close();
}

namespace {

OpenFailure openFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return OpenFailure::NoDevice;
    case EACCES:
    case EPERM:
    case EROFS:
        return OpenFailure::NoPermission;
    case EBUSY:
        return OpenFailure::Busy;
    case EISDIR:
        return OpenFailure::NotSerial;
    default:
        return OpenFailure::Other;
    }
}

OpenResult failedWith(OpenFailure failure, int error, int fd = -1) {
    if (fd >= 0) ::close(fd);
    return {failure, error};
}

} // namespace

OpenResult PosixSerialBackend::open(const QString& path) {
    close();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failedWith(openFailure(errno), errno);
    struct stat node {};
    if (::fstat(fd, &node) != 0) return failedWith(OpenFailure::Other, errno, fd);
    // A regular file or a FIFO opens like anything else; say so before locking it.
    if (!S_ISCHR(node.st_mode)) return failedWith(OpenFailure::NotSerial, ENOTTY, fd);
    // flock stops root and a second open by this program too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        return failedWith(error == EWOULDBLOCK ? OpenFailure::Busy : OpenFailure::Other, error, fd);
    }
    // TIOCEXCL keeps other users out (root ignores it) and fails on anything but a terminal.
    if (::ioctl(fd, TIOCEXCL) != 0) {
        const int error = errno;
        return failedWith(error == ENOTTY ? OpenFailure::NotSerial : OpenFailure::Other, error, fd);
    }
    m_fd = fd;
    m_path = name;
    m_lost = false;
    m_counted = {};
    readCounters(m_counted);
    return {};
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
    if (errno == EAGAIN || errno == EINTR) return 0;
    noteFailure(errno);
    return -1;
}

int PosixSerialBackend::write(const uint8_t* data, int count) {
    if (m_fd < 0) return -1;
    if (count <= 0) return 0;
    const ssize_t n = ::write(m_fd, data, static_cast<size_t>(count));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EAGAIN || errno == EINTR) return 0;
    noteFailure(errno);
    return -1;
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

void PosixSerialBackend::noteFailure(int error) {
    if (error == EIO || error == ENXIO || error == ENODEV) m_lost = true;
}

bool PosixSerialBackend::deviceGone() {
    if (m_fd < 0) return false;
    if (m_lost) return true;
    // A hung-up terminal (a USB adapter pulled, the far end of a pseudo-terminal closed)
    // reports it here; with CLOCAL set a dropped carrier does not.
    pollfd device{m_fd, 0, 0};
    if (::poll(&device, 1, 0) > 0 && (device.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        m_lost = true;
        return true;
    }
    struct stat node {};
    if (::stat(m_path.constData(), &node) != 0 && (errno == ENOENT || errno == ENOTDIR)) m_lost = true;
    return m_lost;
}

} // namespace corvane
