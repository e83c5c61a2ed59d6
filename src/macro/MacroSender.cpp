#include "macro/MacroSender.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/Services.h"
#include "platform/Wait.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {
// The rates %CBR may select; any other number only shows its message.
constexpr std::array kStandardRates{600, 1200, 2400, 4800, 9600, 14400, 19200, 28800, 38400, 56000, 57600};

bool startsAt(std::string_view text, std::size_t pos, std::string_view name) {
    return pos <= text.size() && text.substr(pos).starts_with(name);
}

// Past the end of the string reads as NUL, which every field counts as 0.
char charAt(std::string_view text, std::size_t pos) {
    return pos < text.size() ? text[pos] : '\0';
}

// A decimal field of `width` characters; anything but '0'..'9' counts as 0.
int decimalField(std::string_view text, std::size_t pos, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char c = charAt(text, pos + static_cast<std::size_t>(i));
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// The argument of %RUN, %URL and %SCRS. `pos` is at the opening character (any character
// is taken); the argument runs to the next double quote or to the end. Moves `pos` past the
// closing quote.
std::string argumentAt(std::string_view text, std::size_t& pos) {
    const std::size_t start = std::min(pos + 1, text.size());
    const std::size_t end = std::min(text.find('"', start), text.size());
    pos = end + 1;
    return std::string(text.substr(start, end - start));
}

uint8_t checksum(const std::vector<MacroByte>& output, std::size_t from, bool isXor) {
    uint8_t value = 0;
    for (std::size_t i = from; i < output.size(); ++i)
        value = isXor ? static_cast<uint8_t>(value ^ output[i].byte)
                      : static_cast<uint8_t>(value + output[i].byte);
    return value;
}

// One output byte from the text at `pos`: a checksum, an escape or the character itself.
uint8_t nextByte(std::string_view text, std::size_t& pos, const std::vector<MacroByte>& output) {
    const bool isXor = startsAt(text, pos, "%XOR");
    if (isXor || startsAt(text, pos, "%SUM")) {
        const auto from = static_cast<std::size_t>(decimalField(text, pos + 4, 2));
        pos += 6;
        return checksum(output, from, isXor);
    }
    if (startsAt(text, pos, "##") || startsAt(text, pos, "$$")) {
        pos += 2;
        return static_cast<uint8_t>(text[pos - 1]);
    }
    if (text[pos] == '#') {
        const int value = decimalField(text, pos + 1, 3);
        pos += 4;
        return static_cast<uint8_t>(value % 256);
    }
    if (text[pos] == '$') {
        const int value = hexDigit(charAt(text, pos + 1)) * 16 + hexDigit(charAt(text, pos + 2));
        pos += 3;
        return static_cast<uint8_t>(value);
    }
    return static_cast<uint8_t>(text[pos++]);
}

// RAII count of the %M calls in progress.
class NestingLevel {
public:
    explicit NestingLevel(int& level) : m_level(level) { ++m_level; }
    ~NestingLevel() { --m_level; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& m_level;
};
} // namespace

// Within one step each command is tried once, in this order, at the position the previous
// one left; so a command directly after a later one in the order is sent as text.
const MacroSender::NamedCommand MacroSender::kCommands[] = {
    {"%SCR", &MacroSender::scriptCommand}, {"%LOG", &MacroSender::logCommand},
    {"%URL", &MacroSender::urlCommand},    {"%M", &MacroSender::macroCommand},
    {"%RUN", &MacroSender::runCommand},    {"%CBR", &MacroSender::speedCommand},
    {"%BRK", &MacroSender::breakCommand},  {"%DLY", &MacroSender::delayCommand},
};

void MacroSender::SendMacro(const std::string& macro) {
    // A copy: the caller's string may change while commands wait. NUL ends the macro.
    const std::string text = macro.substr(0, macro.find('\0'));
    if (text.size() > kMacroLimit) {
        services().message(QStringLiteral("Macro string is too long!"));
        return;
    }
    std::vector<MacroByte> output;
    std::size_t pos = 0;
    while (pos < text.size()) {
        int delay = 0;
        if (runCommands(text, pos, delay) == Outcome::Abandon) return;
        if (pos >= text.size()) break;
        const uint8_t byte = nextByte(text, pos, output);
        output.push_back({byte, delay});
    }
    transmit(output);
}

MacroSender::Outcome MacroSender::runCommands(std::string_view text, std::size_t& pos, int& delay) {
    for (const NamedCommand& command : kCommands)
        if (startsAt(text, pos, command.name) && (this->*command.run)(text, pos, delay) == Outcome::Abandon)
            return Outcome::Abandon;
    return Outcome::Continue;
}

// %SCRS"file" stops a running script, loads the file and runs it; %SCRE stops the script.
MacroSender::Outcome MacroSender::scriptCommand(std::string_view text, std::size_t& pos, int&) {
    const char mode = charAt(text, pos + 4);
    pos += 5;
    if (mode == 'E') {
        m_host.pressScriptStop();
    } else if (mode == 'S') {
        const std::string fileName = argumentAt(text, pos);
        if (m_host.scriptRunning()) m_host.pressScriptStop();
        try {
            m_host.loadScriptFile(fileName);
        } catch (...) {
            services().message(fromBytes(failureText(std::current_exception())));
            return Outcome::Abandon;
        }
        m_host.pressScriptRun();
    }
    return Outcome::Continue;
}

// %LOGS / %LOGE press StartLog / StopLog when that button is enabled.
MacroSender::Outcome MacroSender::logCommand(std::string_view text, std::size_t& pos, int&) {
    const char mode = charAt(text, pos + 4);
    pos += 5;
    if (mode == 'S' && m_host.startLogEnabled())
        m_host.pressStartLog();
    else if (mode == 'E' && m_host.stopLogEnabled())
        m_host.pressStopLog();
    return Outcome::Continue;
}

MacroSender::Outcome MacroSender::urlCommand(std::string_view text, std::size_t& pos, int&) {
    pos += 4;
    services().openUrl(fromBytes(argumentAt(text, pos)));
    return Outcome::Continue;
}

MacroSender::Outcome MacroSender::runCommand(std::string_view text, std::size_t& pos, int&) {
    pos += 4;
    services().startCommand(fromBytes(argumentAt(text, pos)));
    return Outcome::Continue;
}

// %Mnn sends bank macro nn (1 to 12) completely before this macro goes on.
MacroSender::Outcome MacroSender::macroCommand(std::string_view text, std::size_t& pos, int&) {
    const int number = decimalField(text, pos + 2, 2);
    pos += 4;
    if (number < 1 || number > 12) {
        services().message(QStringLiteral("Only macros from #1 to #12 are supported!"));
        return Outcome::Continue;
    }
    if (m_nesting >= kMacroNestingLimit) {
        services().message(QStringLiteral("Macros call each other more than %1 levels deep (%M)! "
                                          "Nothing more is sent.")
                               .arg(kMacroNestingLimit));
        m_nestingBroken = true;
        return Outcome::Abandon;
    }
    {
        NestingLevel level(m_nesting);
        m_host.pressMacroButton(number);
    }
    if (m_nestingBroken) {
        // Every level of the runaway chain gives up; the outermost one clears the mark.
        if (m_nesting == 0) m_nestingBroken = false;
        return Outcome::Abandon;
    }
    return Outcome::Continue;
}

MacroSender::Outcome MacroSender::speedCommand(std::string_view text, std::size_t& pos, int&) {
    const int rate = decimalField(text, pos + 4, 5);
    pos += 9;
    services().message(QStringLiteral("CBR  = %1").arg(rate));
    if (std::ranges::find(kStandardRates, rate) != kStandardRates.end()) m_host.setPortSpeed(rate);
    return Outcome::Continue;
}

MacroSender::Outcome MacroSender::breakCommand(std::string_view text, std::size_t& pos, int&) {
    const int ms = decimalField(text, pos + 4, 4);
    pos += 8;
    m_host.setBreak(true);
    waitMs(ms);
    m_host.setBreak(false);
    return Outcome::Continue;
}

MacroSender::Outcome MacroSender::delayCommand(std::string_view text, std::size_t& pos, int& delay) {
    delay = decimalField(text, pos + 4, 4);
    pos += 8;
    return Outcome::Continue;
}

void MacroSender::transmit(const std::vector<MacroByte>& output) {
    if (!m_host.portIsOpen()) return;
    std::string echo;
    for (const MacroByte& entry : output) {
        if (entry.byte == 0) break;
        echo += static_cast<char>(entry.byte);
    }
    m_host.appendTxMemo(echo);
    // Read once: RTS raised here must be dropped at the end even if the choice changes meanwhile.
    const bool rtsOnTx = m_host.rtsOnTx();
    if (rtsOnTx) m_host.setRTS(!m_host.rtsInverted());
    int sent = 0;
    for (const MacroByte& entry : output) {
        const int between = m_host.sendDelayMs();
        if (between >= 1)
            waitMs(between);
        else if (entry.delayMs > 0)
            waitMs(entry.delayMs);
        // A port closed meanwhile, or by this very byte (the device went away), ends the macro:
        // the rest is not sent and not counted.
        if (!m_host.portIsOpen()) break;
        m_host.sendText(std::string(1, static_cast<char>(entry.byte)));
        if (!m_host.portIsOpen()) break;
        ++sent;
    }
    m_host.addToTxCounter(sent);
    if (rtsOnTx) {
        waitMs(100);
        m_host.setRTS(m_host.rtsInverted());
    }
}

} // namespace corvane
