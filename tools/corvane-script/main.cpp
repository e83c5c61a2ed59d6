// corvane-script [options] FILE.csc: runs a script without the desktop program's windows,
// optionally on a serial device.
#include "ScriptFile.h"
#include "ScriptRunner.h"
#include "platform/WidgetApplication.h"
#include "script/lib/ifsdfrm.h"

#include <QString>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <string>

namespace corvane {

namespace {
// Goes to standard output with status 0 for --help, and to standard error with status 2 for a bad
// command line.
const char* const kUsage =
    "Usage: corvane-script [--memory-limit MIB] [--port DEVICE [--baud N] [--data 5-8] [--parity P] "
    "[--stop S] [--flow F] [--reconnect]] FILE.csc\n"
    "  --memory-limit MIB  address space the run may use, in MiB (default 1024, 0 for none);\n"
    "                  a script that needs more ends with \"out of memory\"\n"
    "  --port DEVICE   run on this serial device (e.g. /dev/ttyUSB0); the port routines then work\n"
    "  --baud N        speed in bit/s (default 9600)\n"
    "  --data N        data bits, 5 to 8 (default 8)\n"
    "  --parity P      none, odd, even, mark or space (default none)\n"
    "  --stop S        stop bits: 1, 1.5 or 2 (default 1)\n"
    "  --flow F        none, rtscts, xonxoff or both (default none)\n"
    "  --reconnect     when the device goes away, open it again as soon as it comes back\n"
    "Writeln and ShowMessage print to standard output, Readln reads standard input; an error\n"
    "prints \"Error: MODULE(POSITION) message\" to standard error and exits with status 1, as does\n"
    "output that cannot be written. FILE.csc is a regular file of at most 64 MiB.\n";

// AddressSanitizer reserves far more address space than it uses; a limit would stop it at once.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t kDefaultMemoryLimit = 0;
#else
// In MiB, so 1 GiB; main() sets no limit when the value is 0.
constexpr std::uint64_t kDefaultMemoryLimit = 1024;
#endif

// Applies one option; false when its value is not one the option takes.
bool applyOption(const std::string& name, const std::string& value, PortOptions& port) {
    if (name == "--port") {
        port.device = QString::fromLocal8Bit(value.c_str());
        // An empty name is refused because an empty device means "no port" in PortOptions.
        return !value.empty();
    }
    PortChoices& c = port.choices;
    if (name == "--baud") {
        bool ok = false;
        const int bps = QString::fromStdString(value).toInt(&ok);
        if (!ok || bps <= 0) return false;
        // When speedItemOf() answers customSpeedItem, the number itself travels in customSpeed;
        // for any other item that field is 0.
        c.speedItem = speedItemOf(bps);
        c.customSpeed = c.speedItem == PortChoices::customSpeedItem ? bps : 0;
        return true;
    }
    // The values are the list positions of the main window's choices.
    const auto choose = [&value](const std::map<std::string, int>& items, int& item) {
        // An unknown value leaves the item as it was and gives false.
        const auto found = items.find(value);
        if (found != items.end()) item = found->second;
        return found != items.end();
    };
    // For example, "--data 7" stores 2, while "--data 9" is not found and is refused.
    if (name == "--data") return choose({{"5", 0}, {"6", 1}, {"7", 2}, {"8", 3}}, c.dataBitsItem);
    if (name == "--parity")
        return choose({{"none", 0}, {"odd", 1}, {"even", 2}, {"mark", 3}, {"space", 4}}, c.parityItem);
    if (name == "--stop") return choose({{"1", 0}, {"1.5", 1}, {"2", 2}}, c.stopBitsItem);
    if (name == "--flow")
        return choose({{"none", 0}, {"rtscts", 1}, {"xonxoff", 2}, {"both", 3}}, c.handshakingItem);
    // An unknown option name ends here and is reported like a bad value.
    return false;
}

// Output that could not be written is a failed run, although the script itself went well.
int withOutputChecked(int status) {
    // Buffered text can fail as late as the flush, for instance on a full disk, so the stream is
    // tested after it.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "Error: cannot write standard output\n";
        status = 1;
    }
    std::cerr.flush();
    // If standard error has failed as well, the exit status is the one sign left.
    return std::cerr ? status : 1;
}

// A limit in MiB, or nothing for text that is not a whole number or is too large. The bound keeps
// the later shift by 20 bits in range: below 2^40 MiB is below 2^60 bytes, which fits in 64 bits.
std::optional<std::uint64_t> mebibytes(const std::string& text) {
    bool ok = false;
    const qulonglong value = QString::fromStdString(text).toULongLong(&ok);
    return ok && value < (1ull << 40) ? std::optional<std::uint64_t>(value) : std::nullopt;
}
} // namespace

} // namespace corvane

using namespace corvane;

int main(int argc, char** argv) {
    PortOptions port;
    std::uint64_t memoryLimit = kDefaultMemoryLimit;
    const char* fileName = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Takes no value, so it is handled before the branch that consumes the next argument as
        // one.
        if (arg == "--reconnect") {
            port.reconnect = true;
        } else if (arg.rfind("--", 0) == 0) {
            // Stays empty for other options and also for an unreadable limit. The second case then
            // falls through to applyOption(), which does not know --memory-limit and gives false,
            // so one check below reports both kinds of error.
            const auto limit =
                arg == "--memory-limit" && i + 1 < argc ? mebibytes(argv[i + 1]) : std::nullopt;
            if (limit) memoryLimit = *limit;
            if (i + 1 >= argc || (!limit && !applyOption(arg, argv[i + 1], port))) {
                std::cerr << "corvane-script: bad option " << arg;
                if (i + 1 < argc) std::cerr << ' ' << argv[i + 1];
                std::cerr << "\n" << kUsage;
                return 2;
            }
            // Steps over the value just used, so it is not taken for the file name.
            ++i;
        } else if (!fileName) {
            // The first argument without a leading "--" is the script, before or after the
            // options; a second one is an error.
            fileName = argv[i];
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (!fileName) {
        std::cerr << kUsage;
        return 2;
    }
    std::string error;
    const std::optional<std::string> text = readScriptFile(fileName, error);
    if (!text) {
        std::cerr << "Error: " << error << '\n';
        return 1;
    }
    // The limit covers the whole process, including the script text already loaded. A refused
    // limit gives a warning and the run goes on.
    if (memoryLimit > 0 && !limitAddressSpace(memoryLimit))
        std::cerr << "corvane-script: the memory limit could not be set\n";
    // Declared outside the try block, so it still exists while an exception unwinds the objects of
    // RunScript().
    WidgetApplicationOnDemand windows(argc, argv);
    // A host routine's failure (a file or conversion error) ends the run with its text.
    try {
        if (!port.device.isEmpty()) {
            // The port is polled on the event loop; without a display it runs offscreen.
            if (!hasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
            // Qt chooses its platform when the application is built, so the variable above has to
            // be set before this call.
            ensureWidgetApplication();
        }
        // A script that ends with status 0 still gives 1 when its output could not be written.
        return withOutputChecked(RunScript(*text, port, std::cin, std::cout, std::cerr));
    } catch (const std::bad_alloc&) {
        // This handler stands before the one for std::exception, which would catch bad_alloc too
        // and print its what() text instead. The flush puts the script's own output ahead of the
        // error.
        std::cout.flush();
        std::cerr << "Error: out of memory\n";
        return 1;
    } catch (const std::exception& failure) {
        std::cout.flush();
        std::cerr << "Error: " << failure.what() << '\n';
        return 1;
    }
}
