#include "Simulator.h"

#include "Devices.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

// Above this much unsent output the simulator stops reading, so that a program that
// writes without reading the answers is held back as flow control would; a sending device
// produces no more than this at once.
constexpr std::size_t kMaxPending = 64 * 1024;
// A device that sends on its own does so in steps of at least this, so that a high rate
// does not mean a wake-up per byte.
constexpr int kMinStepMs = 10;

// Decides how many units a sending device owes at a given time. Units that could not be
// sent while output was blocked are dropped, not sent later in one burst.
class Schedule {
public:
    Schedule(double rate, Clock::time_point start) : m_rate(rate), m_start(start) {}

    // The number of units to send now, at most a tenth of a second's worth.
    std::uint64_t take(Clock::time_point now) {
        const auto due = unitsBy(now);
        const auto owed = std::min<std::uint64_t>(due - m_accounted, std::max(1.0, m_rate / 10));
        m_accounted = due;
        return owed;
    }
    // Milliseconds until the next unit is due, at least one step.
    int msToNext(Clock::time_point now) const {
        const auto next =
            m_start + std::chrono::duration<double>(static_cast<double>(m_accounted + 1) / m_rate);
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
        return static_cast<int>(std::clamp<std::int64_t>(ms, kMinStepMs, 1000));
    }

private:
    std::uint64_t unitsBy(Clock::time_point now) const {
        const double seconds = std::chrono::duration<double>(now - m_start).count();
        return static_cast<std::uint64_t>(std::floor(seconds * m_rate));
    }

    double m_rate;
    Clock::time_point m_start;
    std::uint64_t m_accounted = 0;
};

void report(const char* what) {
    std::fprintf(stderr, "corvane-sim: %s: %s\n", what, std::strerror(errno));
}

bool transient(int error) {
    return error == EAGAIN || error == EINTR;
}

} // namespace

int runSimulator(int masterFd, Device& device, int signalFd) {
    std::optional<Schedule> schedule;
    if (device.rate() > 0) schedule.emplace(device.rate(), Clock::now());
    std::string pending;
    char buffer[4096];
    for (;;) {
        if (schedule && pending.empty()) {
            for (auto n = schedule->take(Clock::now()); n > 0 && pending.size() < kMaxPending; --n)
                device.produce(pending);
        }
        if (!pending.empty()) {
            const ssize_t n = ::write(masterFd, pending.data(), pending.size());
            if (n > 0) {
                pending.erase(0, static_cast<std::size_t>(n));
            } else if (n < 0 && !transient(errno)) {
                report("write failed");
                return 1;
            }
        }

        pollfd fds[2] = {{signalFd, POLLIN, 0}, {masterFd, 0, 0}};
        if (pending.size() < kMaxPending) fds[1].events |= POLLIN;
        if (!pending.empty()) fds[1].events |= POLLOUT;
        const int timeout = schedule && pending.empty() ? schedule->msToNext(Clock::now()) : -1;
        if (::poll(fds, 2, timeout) < 0) {
            if (errno == EINTR) continue;
            report("poll failed");
            return 1;
        }
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (::read(signalFd, &info, sizeof info) < 0) report("reading the signal failed");
            return 0;
        }
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(masterFd, buffer, sizeof buffer);
            if (n > 0) {
                device.answer(std::string_view(buffer, static_cast<std::size_t>(n)), pending);
            } else if (n < 0 && !transient(errno)) {
                report("read failed");
                return 1;
            }
        } else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // Cannot happen while the simulator holds the device end open; end rather than spin.
            std::fputs("corvane-sim: the pseudo-terminal hung up\n", stderr);
            return 1;
        }
    }
}

} // namespace corvane
