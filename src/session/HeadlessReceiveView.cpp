#include "HeadlessReceiveView.h"

#include <algorithm>

void HeadlessReceiveView::setLastLine(std::string_view text) {
    if (m_lines == 0) m_lines = 1;
    m_last = text;
}

void HeadlessReceiveView::addEmptyLine() {
    m_lines = std::max(m_lines, 1) + 1;
    m_last.clear();
}

void HeadlessReceiveView::clear() {
    m_lines = 0;
    m_last.clear();
}

void HeadlessReceiveView::appendHex(std::string_view text) {
    if (m_lines == 0) m_lines = 1;
    m_last += text;
}
