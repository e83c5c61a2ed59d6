#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace corvane {

// What the command line asks for.
struct SimOptions {
    bool help = false;
    std::string device;
    std::optional<long> rate;
};

// A command line that cannot be used; the text says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Throws UsageError.
SimOptions parseOptions(int argc, const char* const* argv);

// The text of --help.
const char* usageText();

} // namespace corvane
