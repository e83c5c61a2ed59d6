// A script engine whose SYSTEM unit brings a Writeln that records its lines, after whatever a
// test registers; it records every unit a script asks for too.
#pragma once

#include "script/engine/ifspas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane::script {

class RecordingScriptHost {
public:
    RecordingScriptHost();
    RecordingScriptHost(const RecordingScriptHost&) = delete;
    RecordingScriptHost& operator=(const RecordingScriptHost&) = delete;

    // Prepares and runs the script without releasing it, and gives the engine's error code.
    uint16_t Run(const std::string& script);
    // A global of the script (upper-case name).
    TIfVariant* Global(const std::string& name);

    TIfPasScript engine;
    std::vector<std::string> lines;
    std::vector<std::string> units;
    // The answer to every unit other than SYSTEM.
    uint16_t unitAnswer = 0;
    // Registers the test's own routines, types and globals in SYSTEM, before Writeln.
    std::function<void(TIfPasScript&)> registerMore;
};

} // namespace corvane::script
