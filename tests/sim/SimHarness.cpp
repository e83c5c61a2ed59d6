/*
 * Runs the corvane-sim program as a child process for tests and talks to the device it offers.
 * runSimToEnd collects both outputs and the exit status of a run that ends by itself. SimProcess
 * keeps one running, taking the first line it prints as the device path, and DeviceEnd opens such
 * a path to exchange bytes. Every wait for output, exit or device data has a deadline, so a
 * simulator that hangs makes a test fail instead of blocking it.
 */
#include "SimHarness.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;
// Counted anew for each wait: runSimToEnd makes three in a row and can take about 30 seconds at
// worst.
constexpr auto kDeadline = std::chrono::seconds(10);

int msLeft(Clock::time_point deadline) {
    // A passed deadline gives 0 and never a negative number, which poll would take as waiting
    // without limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps the pipe's own descriptors out of the started program. The copies
        // made with adddup2 lack that flag and survive as its standard streams.
        if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (read >= 0) ::close(read);
        // The -1 makes a second close harmless; the old number may by then belong to another file.
        read = -1;
    }
    void closeWrite() {
        if (write >= 0) ::close(write);
        write = -1;
    }
};

// Starts corvane-sim with its standard output (and standard error, if given) on pipes.
pid_t spawnSim(const std::vector<std::string>& args, Pipe& out, Pipe* err) {
    std::vector<char*> argv;
    std::string program = CORVANE_SIM;
    argv.push_back(program.data());
    // argv needs writable strings, and its pointers lead into these copies, so they must stay in
    // place until the spawn is done.
    std::vector<std::string> copies = args;
    for (auto& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    if (err) posix_spawn_file_actions_adddup2(&actions, err->write, STDERR_FILENO);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) throw std::runtime_error("cannot start " + program);
    // As long as this process held a write end, reading would never meet the end of the file.
    out.closeWrite();
    if (err) err->closeWrite();
    return pid;
}

// Reads from `fd` until end of file, or until a newline if `oneLine`, or the deadline.
std::string readPipe(int fd, bool oneLine) {
    std::string text;
    const auto deadline = Clock::now() + kDeadline;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, msLeft(deadline)) <= 0) return text;
        char c;
        // One byte at a time, so that nothing after the newline is consumed. End of file and
        // errors both return what has been gathered so far.
        if (::read(fd, &c, 1) != 1) return text;
        if (oneLine && c == '\n') return text;
        text.push_back(c);
    }
}

// The exit status of `pid` once it ends within the deadline; -1 if it ends otherwise or not at all.
int waitForExit(pid_t pid) {
    const auto deadline = Clock::now() + kDeadline;
    int status = 0;
    // With WNOHANG a 0 means the child is still running. The poll without descriptors below is
    // just a 10 ms pause.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (msLeft(deadline) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::poll(nullptr, 0, 10);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

SimRun runSimToEnd(const std::vector<std::string>& args) {
    Pipe out, err;
    const pid_t pid = spawnSim(args, out, &err);
    SimRun run;
    run.out = readPipe(out.read, false);
    run.err = readPipe(err.read, false);
    run.status = waitForExit(pid);
    return run;
}

SimProcess::SimProcess(const std::vector<std::string>& args) {
    Pipe out;
    m_pid = spawnSim(args, out, nullptr);
    m_path = readPipe(out.read, true);
    // Empty if the program ended, stayed silent or printed a blank line. The child is stopped here
    // because the destructor does not run for a constructor that throws.
    if (m_path.empty()) {
        stop(SIGKILL);
        throw std::runtime_error("corvane-sim printed no device path");
    }
}

SimProcess::~SimProcess() {
    stop(SIGKILL);
}

// Gives the exit status only if the program exits by itself upon the signal; a death by signal
// gives -1. Clearing m_pid turns later calls, such as the destructor's, into no-ops.
int SimProcess::stop(int signal) {
    if (m_pid < 0) return -1;
    ::kill(m_pid, signal);
    const int status = waitForExit(m_pid);
    m_pid = -1;
    return status;
}

bool SimProcess::mostlyAsleep() const {
    constexpr int kLooks = 20;
    int asleep = 0;
    for (int i = 0; i < kLooks; ++i) {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string pid, name, state;
        // The state is the third field of the line; reading it this way relies on a program name
        // without spaces.
        stat >> pid >> name >> state;
        if (state == "S") ++asleep;
        ::poll(nullptr, 0, 10);
    }
    // More than half of 20 looks, so at least 11, taken over roughly 200 ms.
    return asleep * 2 > kLooks;
}

DeviceEnd::DeviceEnd(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) throw std::runtime_error("cannot open " + path);
    termios settings{};
    ::tcgetattr(m_fd, &settings);
    // Raw mode stops the terminal from echoing or translating bytes, so both ends see exactly what
    // was sent.
    cfmakeraw(&settings);
    ::tcsetattr(m_fd, TCSANOW, &settings);
}

DeviceEnd::~DeviceEnd() {
    if (m_fd >= 0) ::close(m_fd);
}

// Sends and receives in turn as the device allows, because sending everything first could stall
// both sides once the buffers are full. The result may be longer than `expected`, or shorter after
// a deadline or hang-up.
std::string DeviceEnd::exchange(std::string_view out, std::size_t expected) {
    std::string in;
    const auto deadline = Clock::now() + kDeadline;
    char buffer[4096];
    while (in.size() < expected || !out.empty()) {
        // POLLOUT is asked for only while bytes remain. A writable device would otherwise wake
        // poll at once every time and turn the wait for input into a busy loop.
        pollfd p{m_fd, static_cast<short>(POLLIN | (out.empty() ? 0 : POLLOUT)), 0};
        if (::poll(&p, 1, msLeft(deadline)) <= 0) break;
        if (p.revents & POLLOUT) {
            const ssize_t n = ::write(m_fd, out.data(), out.size());
            if (n > 0) out.remove_prefix(static_cast<std::size_t>(n));
        }
        if (p.revents & POLLIN) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0) in.append(buffer, static_cast<std::size_t>(n));
        }
        // A hang-up or error with nothing left to read ends the loop; poll would keep reporting it
        // immediately.
        if (!(p.revents & (POLLIN | POLLOUT))) break;
    }
    return in;
}

} // namespace corvane
