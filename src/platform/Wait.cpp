#include "platform/Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace corvane {

long long tickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void waitMs(int ms) {
    // A program without an event loop (the headless runner without a port) simply sleeps.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 0)));
        return;
    }
    const long long start = tickMs();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (ms <= 0) return;
    // The timer only wakes the event loop at the deadline; its own event does nothing.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (long long left = ms - (tickMs() - start); left > 0; left = ms - (tickMs() - start)) {
        wake.start(static_cast<int>(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void EventPump::pass() {
    constexpr long long kPassEveryMs = 5;
    if (!QCoreApplication::instance()) return;
    const long long now = tickMs();
    if (now - m_lastPass < kPassEveryMs) return;
    m_lastPass = now;
    QCoreApplication::processEvents();
}

} // namespace corvane
