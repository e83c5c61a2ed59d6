/*
 * Edits bytes as they arrive and moves m_pending to m_lines once it ends in CR LF, however the
 * input was split.
 */
#include "remote/LineModeBuffer.h"

#include <utility>

namespace corvane {

namespace {
constexpr char kBackspace = 0x08;
constexpr char kTab = 0x09;
constexpr std::size_t kTabWidth = 8;
} // namespace

void LineModeBuffer::feed(std::string_view bytes) {
    for (char byte : bytes)
        add(byte);
}

void LineModeBuffer::add(char byte) {
    switch (byte) {
    case kBackspace:
        // Completed lines are out of reach; a tab's blanks go one at a time.
        if (!m_pending.empty()) m_pending.pop_back();
        return;
    case kTab:
        // With 3 bytes pending this adds 5 blanks, with 8 it adds 8.
        m_pending.append(kTabWidth - m_pending.size() % kTabWidth, ' ');
        return;
    default:
        m_pending += byte;
    }
    // A lone CR or LF stays in the line as data.
    if (byte == '\n' && m_pending.size() >= 2 && m_pending[m_pending.size() - 2] == '\r')
        m_lines.push_back(std::exchange(m_pending, std::string()));
}

std::optional<std::string> LineModeBuffer::takeLine() {
    if (m_lines.empty()) return std::nullopt;
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

std::string LineModeBuffer::takeRemainder() {
    return std::exchange(m_pending, std::string());
}

void LineModeBuffer::clear() {
    m_lines.clear();
    m_pending.clear();
}

} // namespace corvane
