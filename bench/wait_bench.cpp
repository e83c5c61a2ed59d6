// CPU used while the program waits. waitMs(1000) sleeps in the event loop, so the process's user
// and system time (`cpuSeconds`) over a wait stays a small fraction of the wall time. Measured alone,
// with the main window open (its lamps refresh every 100 ms) and with the window connected to a
// pseudo-terminal (the driver polls it every 50 ms as well), and with the window waiting for a
// device that went away to come back ("Auto Reconnect").
#include "BenchWindow.h"
#include "ProcessFigures.h"
#include "PtyPair.h"
#include "platform/Wait.h"

#include <QCheckBox>
#include <QFile>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace corvane {

namespace {
void measureWaits(benchmark::State& state) {
    // A new window's first layout and paint are not waiting.
    waitMs(500);
    const double cpuStart = cpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state)
        waitMs(1000);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = cpuSeconds() - cpuStart;
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["cpu_percent"] = 100 * cpu / wall;
}

void WaitAlone(benchmark::State& state) {
    measureWaits(state);
}
BENCHMARK(WaitAlone)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void WaitWithWindow(benchmark::State& state) {
    BenchWindow window;
    window.open();
    measureWaits(state);
}
BENCHMARK(WaitWithWindow)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void WaitWithPortOpen(benchmark::State& state) {
    BenchWindow window;
    PtyPair pty;
    if (!window.openConnected(pty.devicePath(), state)) return;
    measureWaits(state);
}
BENCHMARK(WaitWithPortOpen)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
void WaitWhileReconnecting(benchmark::State& state) {
    BenchWindow window;
    auto device = std::make_unique<PtyPair>();
    const QString link = window.settings.folder() + QStringLiteral("/ttyBENCH0");
    QFile::link(device->devicePath(), link);
    if (!window.openConnected(link, state)) return;
    window.check("cbReconnect", true);
    device.reset();
    for (int i = 0; i < 100 && window.form().CommPortDriver->IsOpen(); ++i)
        waitMs(50);
    if (!window.form().session().waitingForDevice()) {
        state.SkipWithError("the window is not waiting for the device");
        return;
    }
    measureWaits(state);
}
BENCHMARK(WaitWhileReconnecting)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

} // namespace corvane
