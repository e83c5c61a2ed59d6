#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace corvane {

// What a run of corvane-sim to its end gave.
struct SimRun {
    int status = -1; // exit status, -1 if it did not exit normally
    std::string out;
    std::string err;
};

// Runs corvane-sim with `args` to its end (for command lines it refuses or only explains).
SimRun runSimToEnd(const std::vector<std::string>& args);

// corvane-sim running as a child process, with the device path it printed first.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string>& args);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& devicePath() const { return m_path; }
    // Sends `signal` and waits for the end: the exit status, -1 if it ended otherwise or not at all.
    int stop(int signal);
    // Whether the process sleeps (rather than runs) in most of a number of looks at it.
    bool mostlyAsleep() const;

private:
    pid_t m_pid = -1;
    std::string m_path;
};

// The device end of the simulator's pseudo-terminal, opened as a program would, raw.
class DeviceEnd {
public:
    explicit DeviceEnd(const std::string& path);
    ~DeviceEnd();
    DeviceEnd(const DeviceEnd&) = delete;
    DeviceEnd& operator=(const DeviceEnd&) = delete;

    // Writes `out` while reading what arrives, until `expected` bytes have arrived or a
    // generous deadline has passed; returns what arrived.
    std::string exchange(std::string_view out, std::size_t expected);
    std::string receive(std::size_t expected) { return exchange({}, expected); }

private:
    int m_fd = -1;
};

} // namespace corvane
