#include "ScriptedSerialBackend.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

bool ScriptedSerialBackend::open(const QString& path) {
    if (!deviceExists || m_open) return false;
    openedPath = path;
    m_open = true;
    return true;
}

bool ScriptedSerialBackend::configure(const SerialSettings& wanted) {
    ++configureCalls;
    if (refuseSettings) return false;
    settings = wanted;
    return true;
}

int ScriptedSerialBackend::read(uint8_t* buffer, int maxBytes) {
    const auto n =
        static_cast<int>(std::min<size_t>(input.size(), static_cast<size_t>(std::max(maxBytes, 0))));
    std::copy_n(input.begin(), n, buffer);
    input.erase(0, static_cast<size_t>(n));
    return n;
}

int ScriptedSerialBackend::write(const uint8_t* data, int count) {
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
    input.clear();
}

LineErrorCounts ScriptedSerialBackend::takeLineErrors() {
    return std::exchange(errors, {});
}
