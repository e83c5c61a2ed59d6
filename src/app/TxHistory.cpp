#include "TxHistory.h"

#include "SettingsFile.h"

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("TxHistory");
} // namespace

TxHistory::TxHistory(QStringList lines) : m_lines(std::move(lines)) {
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
    if (m_at == m_lines.size()) m_typed = typed;
    return m_lines[--m_at];
}

std::optional<QString> TxHistory::newer() {
    if (m_at >= m_lines.size()) return std::nullopt;
    ++m_at;
    return m_at == m_lines.size() ? m_typed : m_lines[m_at];
}

QStringList readTxHistory() {
    auto settings = openSettings();
    const int count = settingsText(*settings, kSection + QStringLiteral("/Count")).toInt();
    QStringList lines;
    // Only the newest lines are kept, whatever a hand-edited count says.
    for (int i = std::max(0, count - TxHistory::kCapacity); i < count; ++i)
        lines << settingsText(*settings, kSection + QStringLiteral("/Item%1").arg(i));
    return lines;
}

void writeTxHistory(const QStringList& lines) {
    auto settings = openSettings();
    settings->remove(kSection);
    settings->setValue(kSection + QStringLiteral("/Count"), QString::number(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        settings->setValue(kSection + QStringLiteral("/Item%1").arg(i), lines[i]);
    settings->sync();
}
