// corvane-script [options] FILE.csc: runs a script without the desktop program's windows,
// optionally on a serial device.
#include "ScriptRunner.h"
#include "WidgetApplication.h"
#include "ifsdfrm.h"

#include <QString>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace {
const char* const kUsage =
    "Usage: corvane-script [--port DEVICE [--baud N] [--data 5-8] [--parity P] [--stop S] [--flow F] "
    "[--reconnect]] "
    "FILE.csc\n"
    "  --port DEVICE   run on this serial device (e.g. /dev/ttyUSB0); the port routines then work\n"
    "  --baud N        speed in bit/s (default 9600)\n"
    "  --data N        data bits, 5 to 8 (default 8)\n"
    "  --parity P      none, odd, even, mark or space (default none)\n"
    "  --stop S        stop bits: 1, 1.5 or 2 (default 1)\n"
    "  --flow F        none, rtscts, xonxoff or both (default none)\n"
    "  --reconnect     when the device goes away, open it again as soon as it comes back\n"
    "Writeln and ShowMessage print to standard output, Readln reads standard input; an error\n"
    "prints \"Error: MODULE(POSITION) message\" to standard error and exits with status 1.\n";

// Applies one option; false when its value is not one the option takes.
bool applyOption(const std::string& name, const std::string& value, PortOptions& port) {
    if (name == "--port") {
        port.device = QString::fromLocal8Bit(value.c_str());
        return !value.empty();
    }
    PortChoices& c = port.choices;
    if (name == "--baud") {
        bool ok = false;
        const int bps = QString::fromStdString(value).toInt(&ok);
        if (!ok || bps <= 0) return false;
        c.speedItem = speedItemOf(bps);
        c.customSpeed = c.speedItem == PortChoices::customSpeedItem ? bps : 0;
        return true;
    }
    // The values are the list positions of the main window's choices.
    const auto choose = [&value](const std::map<std::string, int>& items, int& item) {
        const auto found = items.find(value);
        if (found != items.end()) item = found->second;
        return found != items.end();
    };
    if (name == "--data") return choose({{"5", 0}, {"6", 1}, {"7", 2}, {"8", 3}}, c.dataBitsItem);
    if (name == "--parity")
        return choose({{"none", 0}, {"odd", 1}, {"even", 2}, {"mark", 3}, {"space", 4}}, c.parityItem);
    if (name == "--stop") return choose({{"1", 0}, {"1.5", 1}, {"2", 2}}, c.stopBitsItem);
    if (name == "--flow")
        return choose({{"none", 0}, {"rtscts", 1}, {"xonxoff", 2}, {"both", 3}}, c.handshakingItem);
    return false;
}
} // namespace

int main(int argc, char** argv) {
    PortOptions port;
    const char* fileName = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--reconnect") {
            port.reconnect = true;
        } else if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc || !applyOption(arg, argv[i + 1], port)) {
                std::cerr << "corvane-script: bad option " << arg
                          << (i + 1 < argc ? " " + std::string(argv[i + 1]) : "") << "\n"
                          << kUsage;
                return 2;
            }
            ++i;
        } else if (!fileName) {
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
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        std::cerr << "Error: cannot read " << fileName << '\n';
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    corvane::script::WidgetApplicationOnDemand windows(argc, argv);
    // A host routine's failure (a file or conversion error) ends the run with its text.
    try {
        if (!port.device.isEmpty()) {
            // The port is polled on the event loop; without a display it runs offscreen.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            corvane::script::EnsureWidgetApplication();
        }
        return corvane::script::RunScript(text, port, std::cin, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cout.flush();
        std::cerr << "Error: " << failure.what() << '\n';
        return 1;
    }
}
