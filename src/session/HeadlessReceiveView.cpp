#include "session/HeadlessReceiveView.h"

#include <algorithm>

namespace corvane {

int HeadlessReceiveView::lineCount() const {
    // Counted like the window's box, which breaks long lines for display.
    const size_t pieces = m_last.empty() ? 0 : 1 + (m_last.size() - 1) / kDisplayLineChars;
    return m_breaks + static_cast<int>(pieces);
}

void HeadlessReceiveView::editLastLine(size_t removeCount, std::string_view text) {
    m_last.resize(m_last.size() - std::min(removeCount, m_last.size()));
    m_last += text;
}

void HeadlessReceiveView::endLastLine(std::string_view) {
    ++m_breaks;
    m_last.clear();
}

void HeadlessReceiveView::clear() {
    m_breaks = 0;
    m_last.clear();
}

} // namespace corvane
