#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A client's input in line mode: bytes are collected into lines ended by CR LF. With line
// editing a backspace removes the previous byte of the unfinished line and a TAB becomes
// blanks up to the next multiple of 8 characters.
class LineModeBuffer {
public:
    static constexpr std::size_t DefaultLimit = 80;

    explicit LineModeBuffer(std::size_t limit = DefaultLimit) : m_limit(limit) {}

    void feed(std::string_view bytes);
    // The oldest complete line, its CR LF included.
    std::optional<std::string> takeLine();
    // True when the unfinished line is longer than the limit; ask after taking the lines.
    bool overLimit() const { return m_pending.size() > m_limit; }
    // The unfinished line, taken out (when the client goes away with it).
    std::string takeRemainder();
    void clear();

private:
    void add(char byte);

    std::size_t m_limit;
    std::deque<std::string> m_lines;
    std::string m_pending;
};

} // namespace corvane
