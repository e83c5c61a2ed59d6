#pragma once

#include <atomic>
#include <thread>

namespace corvane {

// The far end of the line: drains the master side of a pseudo-terminal beside the program, as a
// device would, and counts what arrived. It reads what has gathered every millisecond rather
// than wake for each byte, so it costs the program's core next to nothing.
class LineDrain {
public:
    explicit LineDrain(int masterFd);

    long long received() const { return m_received; }
    // Waits until at least `count` bytes have arrived or a generous deadline passes.
    bool waitFor(long long count) const;

private:
    std::atomic<long long> m_received{0};
    std::jthread m_thread; // last: stopped and joined before the counter goes
};

} // namespace corvane
