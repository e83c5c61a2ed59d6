/*
 * Turns the command line into a SimOptions value and holds the help text. Arguments are read in
 * one pass, which rejects malformed ones at once; checks that need the whole line, such as whether
 * the device takes a rate, follow the loop. Device names are judged by the functions of Devices.h,
 * so the parser keeps no list of its own. Every rejection is thrown as UsageError.
 */
#include "Options.h"

#include "Devices.h"

#include <charconv>
#include <string_view>

namespace corvane {

namespace {

// The help text spells this limit out as well, so change both together.
constexpr long kMaxRate = 10'000'000;

long parseRate(std::string_view text) {
    long value = 0;
    // from_chars skips no blanks, takes no plus sign and stops at the first character that does
    // not fit. Comparing end with the end of the text therefore rejects "10x", while a number too
    // large for long sets error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kMaxRate)
        throw UsageError("--rate needs a whole number from 1 to " + std::to_string(kMaxRate) + ", not '" +
                         std::string(text) + "'");
    return value;
}

} // namespace

SimOptions parseOptions(int argc, const char* const* argv) {
    SimOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--rate") {
            // The next argument is taken as the value whatever it looks like, so "--rate --help"
            // fails as a bad number.
            if (++i == argc) throw UsageError("--rate needs a value");
            options.rate = parseRate(argv[i]);
        } else if (arg.starts_with("--rate=")) {
            // 7 is the length of "--rate="; with nothing after it, parseRate gets an empty text
            // and throws.
            options.rate = parseRate(arg.substr(7));
        } else if (arg.starts_with("-")) {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        } else if (!options.device.empty()) {
            throw UsageError("one device only, not '" + options.device + "' and '" + std::string(arg) + "'");
        } else {
            options.device = arg;
        }
    }
    // Help needs no device, but an argument rejected in the loop still throws, even after --help.
    if (options.help) return options;
    if (options.device.empty()) throw UsageError("no device given");
    if (!isDeviceName(options.device)) throw UsageError("unknown device '" + options.device + "'");
    // Tests whether a rate was given, not its value; parseRate never returns 0.
    if (options.rate && !deviceHasRate(options.device))
        throw UsageError("--rate is for sensor and flood only");
    return options;
}

const char* usageText() {
    return "Usage: corvane-sim [--rate N] DEVICE\n"
           "Plays a serial device on a new pseudo-terminal. The first line of standard output\n"
           "is the path of the device end: open it in Corvane (map a COM number to it in the\n"
           "Ports section of the settings file) or in any serial program.\n"
           "\n"
           "Devices:\n"
           "  echo     returns every byte it receives\n"
           "  modem    answers command lines ended by CR: AT, ATZ, ATI, ATE0, ATE1 with OK,\n"
           "           anything else with ERROR; echoes what it receives until ATE0\n"
           "  sensor   sends lines of three comma-separated values from 0 to 255 ended by\n"
           "           CR LF, N lines per second (default 10)\n"
           "  flood    sends numbered text lines ended by CR LF, N bytes per second\n"
           "           (default 11520, what a 115200-baud line carries)\n"
           "\n"
           "Options:\n"
           "  --rate N    lines (sensor) or bytes (flood) per second, 1 to 10000000\n"
           "  -h, --help  show this text\n"
           "\n"
           "While nobody reads the device end, sensor and flood drop what does not fit into\n"
           "the terminal's buffer. The simulator ends on SIGINT (Ctrl+C) or SIGTERM.\n";
}

} // namespace corvane
