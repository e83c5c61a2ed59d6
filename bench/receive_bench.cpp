// Cost per received byte of the main window's receive pipeline: chunks go through
// CommPortDriverReceiveData as the driver's poll hands them over, in text, time-stamped text and
// hexadecimal display, each without a log, with a formatted log and with a stream log; and the
// memory and CPU of a long run with the three side columns shown. Chunks of
// 4096 bytes stand for a busy fast line; 576 bytes are what one 50 ms poll takes at 115200 baud,
// where the cost per event matters more than the cost per byte.
#include "BenchWindow.h"
#include "ProcessFigures.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace corvane {

namespace {
constexpr int kLine = 40;
// A whole number of lines; the stream repeats, so cycling through it keeps the lines whole.
constexpr int kPeriod = 512 * kLine;

enum class Display { Text, TextWithTime, Hex };
enum class Log { None, Formatted, Stream };
enum class Data { Lines, Zeros };

// Lines as an instrument typically sends them (38 printable characters and CR LF), or zero bytes,
// whose hexadecimal text holds no letter. The first `chunk` bytes are repeated at the end so that
// any chunk starting in the period can be read in one piece.
std::string receivedStream(Data data, int chunk) {
    std::string out;
    for (int n = 0; out.size() < size_t{kPeriod}; ++n) {
        char line[kLine + 1];
        std::snprintf(line, sizeof line, "seq %06d temp 21.%02d hum 45.1 st OK  \r\n", n % 1000000, n % 100);
        out.append(line, kLine);
    }
    if (data == Data::Zeros) out.assign(out.size(), '\0');
    return out + out.substr(0, static_cast<size_t>(chunk));
}

void receive(benchmark::State& state, Display display, Log log, Data data) {
    const int chunk = static_cast<int>(state.range(0));
    BenchWindow window;
    TMainForm& form = window.open();
    window.check(display == Display::Hex ? "RxMemoHex" : "RxMemoStr", true);
    window.check("TCBox", display == Display::TextWithTime);
    if (log != Log::None)
        form.captureLog().start(window.settings.folder() + "/capture.log", log == Log::Stream);

    const std::string stream = receivedStream(data, chunk);
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    int offset = 0;
    for (auto _ : state) {
        form.CommPortDriverReceiveData(form.CommPortDriver, bytes + offset, chunk);
        offset = (offset + chunk) % kPeriod;
    }
    if (log != Log::None) form.captureLog().stop();

    state.SetBytesProcessed(state.iterations() * chunk);
    window.reportFailures(state);
}

// A long capture with the decimal, hexadecimal and bit-pattern columns shown: `megabytes` MB of
// lines in 4096-byte events, text display. Each 5 MB the resident memory and the CPU time of
// that stretch are printed; flat figures mean neither grows with what was received. Counters
// give the first and the last stretch.
void longRunWithColumns(benchmark::State& state) {
    constexpr int kChunk = 4096;
    constexpr int kStretchMb = 5;
    const int megabytes = static_cast<int>(state.range(0));
    BenchWindow window;
    TMainForm& form = window.open();
    for (const char* column : {"CBoxDec", "CBoxHex", "CBoxBin"})
        window.check(column, true);
    const std::string stream = receivedStream(Data::Lines, kChunk);
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    std::vector<std::pair<double, double>> stretches; // resident MB at the end, CPU ms per MB
    for (auto _ : state) {
        int offset = 0;
        for (int stretch = 0; stretch < megabytes / kStretchMb; ++stretch) {
            const double start = cpuSeconds();
            for (long sent = 0; sent < long{kStretchMb} * 1024 * 1024; sent += kChunk) {
                form.CommPortDriverReceiveData(form.CommPortDriver, bytes + offset, kChunk);
                offset = (offset + kChunk) % kPeriod;
            }
            const double cpuMsPerMb = (cpuSeconds() - start) * 1000.0 / kStretchMb;
            stretches.emplace_back(residentMb(), cpuMsPerMb);
            std::printf("  after %3d MB: resident %7.1f MB, %6.1f ms CPU per MB\n",
                        (stretch + 1) * kStretchMb, stretches.back().first, cpuMsPerMb);
            std::fflush(stdout);
        }
    }
    if (!stretches.empty()) {
        state.counters["resident_mb_first"] = stretches.front().first;
        state.counters["resident_mb_last"] = stretches.back().first;
        state.counters["cpu_ms_per_mb_first"] = stretches.front().second;
        state.counters["cpu_ms_per_mb_last"] = stretches.back().second;
    }
    state.SetBytesProcessed(int64_t{megabytes} * 1024 * 1024);
    window.reportFailures(state);
}

// A device that never sends CR: `kilobytes` KB of printable text in 576-byte events, text display,
// one line that never ends. The CPU time of each eighth of the run is printed; flat figures mean
// that appending costs the same per byte however long the line has grown. Counters give the first
// and the last eighth.
void lineWithoutEnd(benchmark::State& state) {
    constexpr int kChunk = 576;
    constexpr int kStretches = 8;
    const long stretchBytes = state.range(0) * 1024 / kStretches;
    BenchWindow window;
    TMainForm& form = window.open();
    std::string stream = receivedStream(Data::Lines, kChunk);
    for (char& c : stream)
        if (c == '\r' || c == '\n') c = ' ';
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    std::vector<double> msPerMb;
    for (auto _ : state) {
        int offset = 0;
        for (int stretch = 0; stretch < kStretches; ++stretch) {
            const double start = cpuSeconds();
            for (long sent = 0; sent < stretchBytes; sent += kChunk) {
                form.CommPortDriverReceiveData(form.CommPortDriver, bytes + offset, kChunk);
                offset = (offset + kChunk) % kPeriod;
            }
            msPerMb.push_back((cpuSeconds() - start) * 1000.0 * 1024.0 * 1024.0 /
                              static_cast<double>(stretchBytes));
            std::printf("  after %6ld KB: %8.1f ms CPU per MB, resident %7.1f MB\n",
                        (stretch + 1) * stretchBytes / 1024, msPerMb.back(), residentMb());
            std::fflush(stdout);
        }
    }
    if (!msPerMb.empty()) {
        state.counters["cpu_ms_per_mb_first"] = msPerMb.front();
        state.counters["cpu_ms_per_mb_last"] = msPerMb.back();
    }
    state.SetBytesProcessed(state.range(0) * 1024);
    window.reportFailures(state);
}

void add(const std::string& name, Display display, Log log, Data data) {
    auto* bench = benchmark::RegisterBenchmark(("Receive/" + name).c_str(), receive, display, log, data)
                      ->ArgName("chunk")
                      ->Arg(4096)
                      ->Arg(576)
                      ->Unit(benchmark::kMicrosecond);
    // The hexadecimal box is one running text whose cost grows until the line limit empties it:
    // run long enough to average over whole fillings.
    if (display == Display::Hex) bench->MinTime(4);
}

void registerAll() {
    const struct {
        const char* name;
        Display display;
    } displays[] = {{"text", Display::Text}, {"text_time", Display::TextWithTime}, {"hex", Display::Hex}};
    const struct {
        const char* name;
        Log log;
    } logs[] = {{"no_log", Log::None}, {"formatted_log", Log::Formatted}, {"stream_log", Log::Stream}};
    for (const auto& d : displays)
        for (const auto& l : logs)
            add(std::string(d.name) + "/" + l.name, d.display, l.log, Data::Lines);
    add("hex_zero_bytes/no_log", Display::Hex, Log::None, Data::Zeros);
    benchmark::RegisterBenchmark("Receive/columns_long_run", longRunWithColumns)
        ->ArgName("MB")
        ->Arg(50)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("Receive/line_without_end", lineWithoutEnd)
        ->ArgName("KB")
        ->Arg(4096)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

const bool registered = (registerAll(), true);
} // namespace

} // namespace corvane
