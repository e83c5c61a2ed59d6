#pragma once

#include "RecordingServices.h"
#include "TempSettings.h"
#include "app/MainFrm.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace corvane {

// The real main window on the offscreen platform, over a private settings file in which no COM
// number reaches a device of this machine; dialogs are answered by RecordingServices, so nothing
// ever waits for a person.
class BenchWindow {
public:
    BenchWindow();
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Creates and shows the window; map ports before this.
    TMainForm& open();
    TMainForm& form() { return *m_form; }

    // Ticks a check box or picks a radio button of the window by its name.
    void check(const char* name, bool on);
    // Maps COM2 to `devicePath`, creates and shows the window and connects to that port; when
    // the port stays closed, the benchmark is skipped with that reason and the answer is false.
    bool openConnected(const QString& devicePath, benchmark::State& state);
    // A message box or warning shown so far means the run measured a failure: it is reported as
    // the benchmark's error.
    void reportFailures(benchmark::State& state) const;

    TempSettings settings;
    RecordingServices services;

private:
    std::unique_ptr<TMainForm> m_form;
};

} // namespace corvane
