/*
 * A background thread reads the descriptor and adds to an atomic counter, which waitFor polls from
 * the caller's thread.
 */
#include "LineDrain.h"

#include <chrono>
#include <unistd.h>

namespace corvane {

using namespace std::chrono_literals;

LineDrain::LineDrain(int masterFd)
    : m_thread([this, masterFd](const std::stop_token& stop) {
          char buffer[4096];
          // Stop is noticed only between reads, so a read that blocks delays the destructor's
          // join.
          while (!stop.stop_requested()) {
              const ssize_t n = ::read(masterFd, buffer, sizeof buffer);
              if (n > 0)
                  m_received += n;
              else
                  std::this_thread::sleep_for(1ms);
          }
      }) {}

bool LineDrain::waitFor(long long count) const {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (m_received < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    // Compared afresh, so bytes counted during the last sleep still make the wait succeed.
    return m_received >= count;
}

} // namespace corvane
