#pragma once

#include "serial/SerialBackend.h"

// The kernel's termios with free input and output speeds (<asm/termbits.h>). Only
// TermiosSettings.cpp and its test include that header: it clashes with <termios.h>.
struct termios2;

namespace corvane {

// Turns `t`, as read from a device, into raw transfer with `settings`. Returns false and
// leaves `t` untouched when the settings cannot be expressed (a speed of 0 or less, which the
// kernel would take as "hang up", or data bits outside 5-8).
bool makeTermios(termios2& t, const SerialSettings& settings);

// Reads the line settings of the open terminal `fd`, applies `settings` and writes them back
// in one step; false when the settings are refused or an ioctl fails.
bool applyTermios(int fd, const SerialSettings& settings);

} // namespace corvane
