// How fast the program takes in a line that never pauses: a thread writes a stream of text lines
// into a pseudo-terminal at full speed, and the program on the other end must account for every
// byte. Cases: the driver alone, the main window with a stream log in text and in hexadecimal
// display, and picocom receiving the same stream (skipped when it is not installed). A
// pseudo-terminal holds the writer back while the reader lags, so the rate is what the reader
// takes in; on a real UART whatever arrives faster than that overruns and is lost.
#include "BenchWindow.h"
#include "PtyPair.h"
#include "platform/Wait.h"
#include "serial/ComDrv32.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace corvane {

namespace {

constexpr long long kStreamBytes = 4 << 20;

using Clock = std::chrono::steady_clock;

QByteArray lineStream() {
    QByteArray out;
    char line[48];
    for (int n = 0; out.size() < kStreamBytes; ++n) {
        std::snprintf(line, sizeof line, "seq %06d temp 21.%02d hum 45.1 st OK  \r\n", n % 1000000, n % 100);
        out += line;
    }
    out.truncate(kStreamBytes);
    return out;
}

const QByteArray& stream() {
    static const QByteArray bytes = lineStream();
    return bytes;
}

double threadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void report(benchmark::State& state, double wallSeconds, double cpuSeconds, long long accounted) {
    state.SetIterationTime(wallSeconds);
    state.counters["KB_per_s"] = static_cast<double>(kStreamBytes) / 1024.0 / wallSeconds;
    state.counters["cpu_ns_per_byte"] = cpuSeconds * 1e9 / static_cast<double>(kStreamBytes);
    state.counters["cpu_percent"] = 100.0 * cpuSeconds / wallSeconds;
    state.counters["lost_bytes"] = static_cast<double>(kStreamBytes - accounted);
}

// Writes the stream into the pseudo-terminal from a thread while the event loop runs, until
// `arrived` reports every byte or a generous deadline passes; then reports the figures, with the
// CPU of the program's one thread.
void measure(benchmark::State& state, PtyPair& pty, const std::function<long long()>& arrived) {
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    std::thread writer([&] { pty.write(stream()); });
    const auto deadline = start + std::chrono::seconds(120);
    while (arrived() < kStreamBytes && Clock::now() < deadline)
        waitMs(5); // sleeps in the event loop, as the program waits
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = threadCpuSeconds() - cpuStart;
    writer.join();
    report(state, wall, cpu, arrived());
}

void driverAlone(benchmark::State& state) {
    for (auto _ : state) {
        TempSettings settings;
        PtyPair pty;
        settings.mapPort(2, pty.devicePath());
        TCommPortDriver driver;
        driver.setComPort(1);
        driver.setComPortInBufSize(8192); // as the main window sets it
        QByteArray received;
        received.reserve(kStreamBytes);
        driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t* data, int size) {
            received.append(reinterpret_cast<const char*>(data), size);
        };
        if (!driver.OpenPort()) {
            state.SkipWithError("the pseudo-terminal did not open");
            return;
        }
        measure(state, pty, [&] { return static_cast<long long>(received.size()); });
        if (received != stream()) state.SkipWithError("the bytes received differ from those written");
    }
}

void mainWindow(benchmark::State& state, bool hex) {
    for (auto _ : state) {
        PtyPair pty;
        BenchWindow window;
        if (!window.openConnected(pty.devicePath(), state)) return;
        window.check(hex ? "RxMemoHex" : "RxMemoStr", true);
        const QString log = window.settings.folder() + QStringLiteral("/stream.log");
        window.form().captureLog().start(log, true);
        measure(state, pty, [&] { return QFileInfo(log).size(); });
        window.form().captureLog().stop();
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != stream())
            state.SkipWithError("the stream log differs from the bytes written");
        window.reportFailures(state);
    }
}

// picocom in its own process, its output into a file; its CPU comes from wait4.
void picocom(benchmark::State& state) {
    for (auto _ : state) {
        PtyPair pty;
        TempSettings folder;
        const QByteArray out = QFile::encodeName(folder.folder() + QStringLiteral("/picocom.out"));
        const QByteArray device = QFile::encodeName(pty.devicePath());
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("picocom"),
                        const_cast<char*>("-q"),
                        const_cast<char*>("-b"),
                        const_cast<char*>("3000000"),
                        const_cast<char*>("-x"),
                        const_cast<char*>("1000"),
                        const_cast<char*>(device.constData()),
                        nullptr};
        // A group of its own: picocom signals its whole process group when it ends.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, "picocom", &files, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0) {
            state.SkipWithError("picocom is not installed (apt-get install picocom)");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // lets it open and set up the port
        const auto start = Clock::now();
        std::thread writer([&] { pty.write(stream()); });
        const QString outPath = QFile::decodeName(out);
        const auto deadline = start + std::chrono::seconds(120);
        while (QFileInfo(outPath).size() < kStreamBytes && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const long long arrived = QFileInfo(outPath).size();
        writer.join();
        ::kill(pid, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        report(state, wall, cpu, arrived);
        QFile file(outPath);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != stream())
            state.SkipWithError("picocom's output differs from the bytes written");
    }
}

void registerAll() {
    const auto once = [](benchmark::internal::Benchmark* b) {
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    once(benchmark::RegisterBenchmark("ReceiveLine/driver", driverAlone));
    once(benchmark::RegisterBenchmark("ReceiveLine/window_text_stream_log", mainWindow, false));
    once(benchmark::RegisterBenchmark("ReceiveLine/window_hex_stream_log", mainWindow, true));
    once(benchmark::RegisterBenchmark("ReceiveLine/picocom", picocom));
}

const bool registered = (registerAll(), true);

} // namespace

} // namespace corvane
