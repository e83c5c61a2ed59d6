// Cost per received byte of the main window's receive pipeline: chunks go through
// CommPortDriverReceiveData as the driver's poll hands them over, in text, time-stamped text and
// hexadecimal display, each without a log, with a formatted log and with a stream log. Chunks of
// 4096 bytes stand for a busy fast line; 576 bytes are what one 50 ms poll takes at 115200 baud,
// where the cost per event matters more than the cost per byte.
#include "BenchWindow.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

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
}

const bool registered = (registerAll(), true);
} // namespace
