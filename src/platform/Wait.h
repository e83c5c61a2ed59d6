#pragma once

namespace corvane {

// Lets pending events run until `ms` milliseconds have passed on the monotonic clock, at least
// one pass even for 0 ms. It sleeps in the event loop between events, so a waiting program
// uses no CPU. Handlers may run inside it (and wait themselves); callers re-check their state
// afterwards.
void waitMs(int ms);

// Milliseconds on the monotonic clock since an arbitrary start.
long long tickMs();

// Lets pending events run from a long computation on the event thread (a script running
// statement after statement), every few milliseconds rather than at every call: one pass
// costs microseconds even when nothing is pending, far more than a statement.
class EventPump {
public:
    // The clock is read every few calls only; reading it costs as much as a short statement,
    // and so does a call that is not inlined.
    void poll() {
        if (++m_calls % kCallsPerClockRead == 0) pass();
    }

private:
    static constexpr unsigned kCallsPerClockRead = 8;
    void pass();

    unsigned m_calls = 0;
    long long m_lastPass = 0;
};

} // namespace corvane
