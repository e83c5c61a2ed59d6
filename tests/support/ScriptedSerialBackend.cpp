/*
 * Plays a serial device in memory: reads drain input, writes append to output, and the test's
 * fields decide when a call fails or falls short.
 */
#include "ScriptedSerialBackend.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace corvane {

OpenResult ScriptedSerialBackend::open(const QString& path) {
    // A failure set by the test comes before an unplugged device, and that before one already
    // open.
    if (!openResult) return openResult;
    if (gone) return {OpenFailure::NoDevice, ENOENT};
    if (m_open) return {OpenFailure::Busy, EWOULDBLOCK};
    openedPath = path;
    m_open = true;
    return {};
}

bool ScriptedSerialBackend::configure(const SerialSettings& wanted) {
    ++configureCalls;
    // A refused call still counts, but the last accepted settings stay.
    if (refuseSettings) return false;
    settings = wanted;
    return true;
}

// Like a terminal that hangs up: what had arrived is still handed out, then reads fail.
int ScriptedSerialBackend::read(uint8_t* buffer, int maxBytes) {
    if (gone && input.empty()) return -1;
    // A negative maxBytes becomes 0 first; cast directly to size_t it would turn into a huge
    // count.
    const auto n =
        static_cast<int>(std::min<size_t>(input.size(), static_cast<size_t>(std::max(maxBytes, 0))));
    std::copy_n(input.begin(), n, buffer);
    input.erase(0, static_cast<size_t>(n));
    return n;
}

int ScriptedSerialBackend::write(const uint8_t* data, int count) {
    if (gone) return -1;
    // With room for 10, a write of 25 takes 10 and the next takes 0 until the test makes room.
    const int n = std::clamp(outputRoom, 0, count);
    output.append(reinterpret_cast<const char*>(data), static_cast<size_t>(n));
    outputRoom -= n;
    return n;
}

void ScriptedSerialBackend::waitForOutputRoom(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ScriptedSerialBackend::discard() {
    ++discardCalls;
    // Only unread input goes; output stays for the test to check.
    input.clear();
}

LineErrorCounts ScriptedSerialBackend::takeLineErrors() {
    return std::exchange(errors, {});
}

} // namespace corvane
