// Writeln, Readln and ShowMessage on standard streams, for scripts run without a window.
#pragma once

#include "ifspas.h"

#include <iosfwd>

namespace corvane::script {

// Writeln and ShowMessage write their text as a line to `out` (flushed at once); Readln reads
// one line of `in`, the empty text at its end.
void RegisterConsoleRoutines(TIfPasScript& engine, std::istream& in, std::ostream& out);

} // namespace corvane::script
