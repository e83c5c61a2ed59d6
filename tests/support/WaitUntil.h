#pragma once

#include <functional>

namespace corvane {

// Runs the event loop until `condition` holds or a generous deadline passes; returns the
// condition's last value. For tests only: deadlines are far above any normal time.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

} // namespace corvane
