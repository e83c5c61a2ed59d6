#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace corvane {

// The lines sent from the transmit line, oldest first, to be recalled with Up and Down as a
// shell's history is. It keeps the last kCapacity lines; a line sent again right after itself
// is kept once. Browsing starts below the newest line, where the text being typed stays.
class TxHistory {
public:
    static constexpr int kCapacity = 100;

    explicit TxHistory(QStringList lines = {});

    // A line sent; browsing starts again below the newest line.
    void add(const QString& line);
    // Up: the next older line, nothing at the oldest. `typed` is what the transmit line holds;
    // leaving the newest end keeps it, to be given back by newer().
    std::optional<QString> older(const QString& typed);
    // Down: the next newer line, or the kept text past the newest; nothing when not browsing.
    std::optional<QString> newer();
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
    qsizetype m_at; // the line shown, m_lines.size() when none
    QString m_typed;
};

// The history as the settings store keeps it, in a section of its own.
QStringList readTxHistory();
void writeTxHistory(const QStringList& lines);

} // namespace corvane
