#pragma once

namespace corvane {

class Device;

// Plays `device` on the master end of a pseudo-terminal until a signal arrives on
// `signalFd` (a signalfd). Returns the exit status: 0 after a signal, 1 after an error,
// which it reports on standard error.
int runSimulator(int masterFd, Device& device, int signalFd);

} // namespace corvane
