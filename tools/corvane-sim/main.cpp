// corvane-sim: plays a serial device (echo, modem, sensor, flood) on a pseudo-terminal,
// for trying Corvane and for its tests without hardware.
#include "Devices.h"
#include "Options.h"
#include "PseudoTerminal.h"
#include "Simulator.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <sys/signalfd.h>

namespace corvane {

namespace {

constexpr int kUsageStatus = 2;

// SIGINT and SIGTERM arrive on a descriptor that the simulator polls with the terminal.
int signalDescriptor() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
    return signalfd(-1, &signals, SFD_CLOEXEC);
}

} // namespace

} // namespace corvane

using namespace corvane;

int main(int argc, char** argv) {
    SimOptions options;
    try {
        options = parseOptions(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "corvane-sim: %s\nTry 'corvane-sim --help'.\n", e.what());
        return kUsageStatus;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    try {
        const UniqueFd signals(signalDescriptor());
        if (signals.get() < 0) {
            std::perror("corvane-sim: cannot watch for signals");
            return 1;
        }
        const PseudoTerminal terminal;
        const auto device = makeDevice(options.device, options.rate.value_or(0));
        std::printf("%s\n", terminal.devicePath().c_str());
        if (std::fflush(stdout) != 0) {
            std::perror("corvane-sim: cannot write the device path");
            return 1;
        }
        return runSimulator(terminal.masterFd(), *device, signals.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane-sim: %s\n", e.what());
        return 1;
    }
}
