// Transmit throughput on a pseudo-terminal: a 128-character macro with escapes and checksums
// through SendMacro, and a file through the "Send File" button, both into a connected main
// window whose far end is drained as a device would.
#include "BenchWindow.h"
#include "LineDrain.h"
#include "PtyPair.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <random>
#include <string_view>

namespace corvane {

namespace {
// Hexadecimal and decimal escapes, both doubled escape characters, plain text and two checksums.
constexpr std::string_view kMacro = "$02ID=#049#050#051;CMD=SET##$$LEVEL:$31$32$33.$34$35;TEXT=Hello world, "
                                    "this is a benchmark line;$0D$0A$03%XOR00%SUM01END#013#010";
static_assert(kMacro.size() == 128);

constexpr int kFileSize = 16384;

void SendMacro(benchmark::State& state) {
    BenchWindow window;
    PtyPair pty;
    if (!window.openConnected(pty.devicePath(), state)) return;
    TMainForm& form = window.form();
    const std::string macro(kMacro);
    // One send before timing tells how many bytes a macro puts on the line.
    form.SendMacro(macro);
    const long long perMacro = pty.read(1, 1000).size();

    LineDrain drain(pty.masterFd());
    for (auto _ : state)
        form.SendMacro(macro);
    const long long sent = state.iterations() * perMacro;
    if (!drain.waitFor(sent)) state.SkipWithError("bytes were lost on the line");
    state.SetBytesProcessed(sent);
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_per_macro"] = static_cast<double>(perMacro);
    window.reportFailures(state);
}
BENCHMARK(SendMacro)->UseRealTime()->Unit(benchmark::kMicrosecond);

void SendFile(benchmark::State& state) {
    BenchWindow window;
    PtyPair pty;
    if (!window.openConnected(pty.devicePath(), state)) return;
    TMainForm& form = window.form();
    QFile file(window.settings.folder() + QStringLiteral("/send.bin"));
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the file to send");
        return;
    }
    std::mt19937 random(42);
    QByteArray bytes(kFileSize, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    file.write(bytes);
    file.close();

    LineDrain drain(pty.masterFd());
    for (auto _ : state) {
        window.services.fileAnswers.push_back(file.fileName());
        form.SendFileBtnClick();
    }
    const long long sent = state.iterations() * kFileSize;
    if (!drain.waitFor(sent)) state.SkipWithError("bytes were lost on the line");
    if (form.panelText(4) != QStringLiteral("Send file: %1 bytes send").arg(kFileSize))
        state.SkipWithError("the file was not sent whole");
    state.SetBytesProcessed(sent);
    window.reportFailures(state);
}
BENCHMARK(SendFile)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace

} // namespace corvane
