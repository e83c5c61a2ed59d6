#pragma once

#include <iosfwd>

namespace corvane {

// The program's last steps once its event loop has ended: every window still open writes its
// settings, and a save that failed is told, with the system's reason: in a message box after
// Quit, or as a line on `err` after a signal, when nobody may be left to answer a box.
void endRun(bool endedBySignal, std::ostream& err);

} // namespace corvane
