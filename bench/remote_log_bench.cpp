// The remote window's event log under a client that sends lines without pause: every line is
// logged, and the log keeps only its newest lines. Every stretch of lines it prints the resident
// memory and the CPU time per 1000 lines; flat figures mean the log keeps no copy of what it
// dropped.
#include "FreePort.h"
#include "ProcessFigures.h"
#include "RecordingServices.h"
#include "TempSettings.h"
#include "platform/Wait.h"
#include "remote/remoteF.h"

#include <QCheckBox>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace corvane {

namespace {
// Writes `stretches` stretches of `lines` ".exception" lines, each followed by "mark N".
void flood(quint16 port, int stretches, int lines) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::string stretch;
        for (int i = 0; i < lines; ++i)
            stretch += ".exception\r\n";
        for (int s = 0; s < stretches; ++s) {
            const std::string all = stretch + "mark " + std::to_string(s) + "\r\n";
            for (size_t done = 0; done < all.size();) {
                const ssize_t n = write(fd, all.data() + done, all.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
        }
        // Closing with the greeting unread would reset the connection and drop what the server
        // has not read yet: end the sending side and read until the server closes.
        shutdown(fd, SHUT_WR);
        char buffer[4096];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
    }
    close(fd);
}

void RemoteLogFlood(benchmark::State& state) {
    const int stretches = 6;
    const int lines = static_cast<int>(state.range(0));
    TempSettings settings;
    RecordingServices services;
    const quint16 port = freePort();
    settings.set(QStringLiteral("WindowState/TCP_Port"), QString::number(port));
    // The mark lines go on to the serial line: the figures are taken there, as each is logged.
    std::vector<std::pair<double, double>> figures; // CPU seconds, resident MB
    TremoteForm form(RemoteServer::Hooks{
        [&](const std::string&) { figures.emplace_back(cpuSeconds(), residentMb()); }, [] {}});
    form.show();
    form.findChild<QCheckBox*>(QStringLiteral("enableCB"))->click();
    for (auto _ : state) {
        figures.clear();
        const double start = cpuSeconds();
        std::atomic<bool> sent = false;
        std::thread client([&] {
            flood(port, stretches, lines);
            sent = true;
        });
        // The server must go on running to see the client go.
        while (!sent || figures.size() < static_cast<size_t>(stretches))
            waitMs(5);
        client.join();
        double before = start;
        for (size_t s = 0; s < figures.size(); ++s) {
            std::printf("  after %7zu lines: %6.2f ms CPU per 1000 lines, resident %7.1f MB\n",
                        (s + 1) * lines, (figures[s].first - before) * 1000.0 * 1000.0 / lines,
                        figures[s].second);
            before = figures[s].first;
        }
        state.counters["resident_mb_first"] = figures.front().second;
        state.counters["resident_mb_last"] = figures.back().second;
    }
}
BENCHMARK(RemoteLogFlood)->ArgName("lines")->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

} // namespace corvane
