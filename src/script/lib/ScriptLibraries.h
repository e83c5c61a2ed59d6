// The whole built-in library with the script window classes, in the order the script window
// registers them for every script it prepares.
#pragma once

#include "script/engine/ifspas.h"

#include <cstdint>

namespace corvane::script {

// The most elements SetArrayLength may give an array in the program's hosts: a script may not
// take the machine's memory (a million elements is far beyond what a port script needs).
constexpr uint32_t kScriptArrayLengthLimit = 1u << 20;
// The longest text SetLength and Replicate make (64 MiB); longer ones end the run with
// "out of memory" rather than take the machine's memory.
constexpr int64_t kScriptTextLimit = int64_t{1} << 26;

// Standard routines (floating-point ones included), the string list, the conversions, the form
// classes, the standard controls, the error routines and the date and time routines.
void RegisterScriptLibraries(TIfPasScript& engine);

} // namespace corvane::script
