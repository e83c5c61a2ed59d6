#include "Wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <chrono>

long long tickMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void waitMs(int ms) {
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
