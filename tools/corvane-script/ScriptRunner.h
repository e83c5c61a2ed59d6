// Runs one script text the way corvane-script does.
#pragma once

#include <iosfwd>
#include <string_view>

namespace corvane::script {

// Prepares and runs `text` with the runner's libraries and a nesting limit of 1000. An error
// is written to `err` as "Error: MODULE(POSITION) message". Gives the process exit status:
// 0 after a run without error, 1 otherwise.
int RunScript(std::string_view text, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace corvane::script
