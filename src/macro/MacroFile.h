#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

constexpr int kMacroBankSize = 24;

struct MacroEntry {
    std::string name;
    std::string text;
};
using MacroBank = std::array<MacroEntry, kMacroBankSize>;

enum class MacroField { Name, Text };

// A macro file as its lines. The current layout is a header line followed by the name and
// the text of each of the 24 macros; the old one holds the texts of macros 1 to 12 on lines
// 1 to 12 and their names on lines 14 to 25.
class MacroFile {
public:
    static constexpr const char* kHeader = "# Corvane macro file v2";
    // Receives one value of the file for macro `number` (1-based).
    using Setter = std::function<void(int number, MacroField field, const std::string& value)>;

    explicit MacroFile(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

    // The current layout of a bank.
    static MacroFile fromBank(const MacroBank& bank);
    // Lines may end with CR LF, LF or CR. Throws CorvaneError when the file cannot be read.
    static MacroFile read(const QString& path);
    // Each line ends with CR LF; an existing file is replaced. Throws CorvaneError on failure.
    void write(const QString& path) const;
    // Hands the values to `set` in the layout's order; at the first missing line it stops
    // with a CorvaneError, after the values before it have been set.
    void apply(bool oldFormat, const Setter& set) const;

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    const std::string& line(std::size_t index) const;

    std::vector<std::string> m_lines;
};

} // namespace corvane
