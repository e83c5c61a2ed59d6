#pragma once

#include "macro/MacroHost.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The longest macro string the language accepts.
constexpr std::size_t kMacroLimit = 128;
// How deep %M may nest (a macro that calls itself would otherwise never end).
constexpr int kMacroNestingLimit = 16;

// One byte of a parsed macro and the wait in ms before it (0: none).
struct MacroByte {
    uint8_t byte;
    int delayMs;
};

// The macro language: turns a macro string into bytes, runs the commands it holds while it
// is read, and sends the bytes one by one through the host. Calls nest (through %M and
// through events handled while it waits); every call owns its own buffer.
class MacroSender {
public:
    explicit MacroSender(MacroHost& host) : m_host(host) {}

    void SendMacro(const std::string& macro);

private:
    // What the parse does after a command: go on, or drop the whole macro.
    enum class Outcome { Continue, Abandon };
    using Command = Outcome (MacroSender::*)(std::string_view text, std::size_t& pos, int& delay);
    struct NamedCommand {
        std::string_view name;
        Command run;
    };
    static const NamedCommand kCommands[];

    Outcome runCommands(std::string_view text, std::size_t& pos, int& delay);
    Outcome scriptCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome logCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome urlCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome macroCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome runCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome speedCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome breakCommand(std::string_view text, std::size_t& pos, int& delay);
    Outcome delayCommand(std::string_view text, std::size_t& pos, int& delay);

    void transmit(const std::vector<MacroByte>& output);

    MacroHost& m_host;
    int m_nesting = 0;            // %M calls in progress
    bool m_nestingBroken = false; // the bound was hit: every level of the chain gives up
};

} // namespace corvane
