/*
 * Turns a signal into an ordinary call of the quit callback: the handler writes one byte to a
 * socket pair, and a notifier on the other end wakes the event loop. The pair and the flag are
 * shared by the whole process, so only one instance may exist at a time.
 */
#include "app/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

namespace {
int g_pair[2] = {-1, -1};
volatile sig_atomic_t g_received = 0;

void onSignal(int) {
    if (g_received) _exit(1);
    g_received = 1;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_pair[0], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(std::function<void()> quit) : m_quit(std::move(quit)) {
    // Without the pair no handler is installed, and the signals keep their previous action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0) return;
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        // An unread byte would make the notifier fire again.
        [[maybe_unused]] ssize_t n = ::read(g_pair[1], &byte, 1);
        m_quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationSignals::received() const {
    return g_received != 0;
}

TerminationSignals::~TerminationSignals() {
    // Default actions return before the descriptors close, so the handler cannot write to a closed
    // one.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    for (int& fd : g_pair)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

} // namespace corvane
