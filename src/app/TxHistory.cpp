/*
 * Recalls sent lines through one index, m_at, which stays between 0 and the number of lines; the
 * upper end means that no line is being shown. Adding a line returns the index to that end and
 * drops the kept text.
 */
#include "app/TxHistory.h"

#include "platform/SettingsFile.h"

namespace corvane {

namespace {
const QString kSection = QStringLiteral("TxHistory");
} // namespace

TxHistory::TxHistory(QStringList lines) : m_lines(std::move(lines)) {
    // Of 130 lines the first 30 go, leaving the newest 100.
    if (m_lines.size() > kCapacity) m_lines.remove(0, m_lines.size() - kCapacity);
    m_at = m_lines.size();
}

void TxHistory::add(const QString& line) {
    if (m_lines.isEmpty() || m_lines.last() != line) m_lines.append(line);
    if (m_lines.size() > kCapacity) m_lines.removeFirst();
    m_at = m_lines.size();
    m_typed.clear();
}

std::optional<QString> TxHistory::older(const QString& typed) {
    if (m_at == 0) return std::nullopt;
    // Kept only on the first step up; later steps would overwrite it with a recalled line.
    if (m_at == m_lines.size()) m_typed = typed;
    return m_lines[--m_at];
}

std::optional<QString> TxHistory::newer() {
    if (m_at >= m_lines.size()) return std::nullopt;
    ++m_at;
    return m_at == m_lines.size() ? m_typed : m_lines[m_at];
}

QStringList readTxHistory() {
    // The constructor keeps only the newest lines, whatever a hand-edited count says.
    return readLineList(*openSettings(), kSection).value_or(QStringList());
}

void writeTxHistory(const QStringList& lines) {
    auto settings = openSettings();
    writeLineList(*settings, kSection, lines);
    settings->sync();
}

} // namespace corvane
