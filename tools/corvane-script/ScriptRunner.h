// Runs one script text the way corvane-script does.
#pragma once

#include "HeadlessHost.h"

#include <functional>
#include <iosfwd>
#include <string_view>

namespace corvane {

namespace script {
class TIfPasScript;
}

// Prepares and runs `text` with the library and the port and desktop routines the script window
// offers, a nesting limit of 1000, and the port of `port` when it names a device. Writeln and
// ShowMessage write lines to `out`, Readln reads lines of `in`. An error is written to `err` as
// "Error: MODULE(POSITION) message". Gives the process exit status: 0 after a run without
// error, 1 otherwise. `adjust`, when given, sees the engine once it is set up, before the
// script is prepared.
int RunScript(std::string_view text, const PortOptions& port, std::istream& in, std::ostream& out,
              std::ostream& err, const std::function<void(script::TIfPasScript&)>& adjust = {});

} // namespace corvane
