// The whole built-in library with the script window classes, in the order the script window
// registers them for every script it prepares.
#pragma once

#include "script/engine/ifspas.h"

#include <cstdint>

namespace corvane::script {

// The most elements SetArrayLength may give an array in the program's hosts: a script may not
// take the machine's memory, yet a sieve of ten million numbers is an everyday computation
// (16 MB of booleans, 64 MB of integers).
constexpr uint32_t kScriptArrayLengthLimit = 1u << 24;
// The longest text SetLength and Replicate make (64 MiB); longer ones end the run with
// "out of memory" rather than take the machine's memory.
constexpr int64_t kScriptTextLimit = int64_t{1} << 26;

// Standard routines (floating-point ones included), the string list, the conversions, the form
// classes, the standard controls, the error routines and the date and time routines.
void RegisterScriptLibraries(TIfPasScript& engine);

} // namespace corvane::script
