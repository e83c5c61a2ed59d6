#pragma once

#include <string>
#include <utility>

namespace corvane {

// A file descriptor closed with its owner.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// A pseudo-terminal in raw mode. The simulator talks through the master end; it also keeps
// the device end open itself, so that a program there may close and reopen it without the
// master seeing a hang-up (which would make every poll return at once).
class PseudoTerminal {
public:
    // Throws std::system_error.
    PseudoTerminal();

    int masterFd() const { return m_master.get(); }
    const std::string& devicePath() const { return m_path; }

private:
    UniqueFd m_master;
    std::string m_path;
    UniqueFd m_device;
};

} // namespace corvane
