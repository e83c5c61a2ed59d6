#include "app/MemoReceiveView.h"

#include "platform/Latin1.h"

#include <QFontMetrics>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace corvane {

namespace {
QString latin1(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Where the last `count` lines of a text start; -1 when it has fewer lines.
qsizetype newestLinesStart(const QString& text, int count) {
    int breaks = 0;
    for (qsizetype at = text.size(); at > 0; --at)
        if (text[at - 1] == QLatin1Char('\n') && ++breaks == count) return at;
    return breaks + 1 == count ? 0 : -1;
}

// A box that ends with a line break shows an empty last line that is not counted.
int withoutEmptyLastLine(const QTextDocument& doc, int lines) {
    return doc.lastBlock().length() <= 1 ? lines - 1 : lines;
}
} // namespace

MemoReceiveView::MemoReceiveView(QPlainTextEdit* rxMemo, QPlainTextEdit* decColumn, QPlainTextEdit* hexColumn,
                                 QPlainTextEdit* binColumn)
    : m_rx(rxMemo), m_columns{decColumn, hexColumn, binColumn} {
    // Nobody undoes received data; an undo history would grow with every byte.
    m_rx->setUndoRedoEnabled(false);
    for (QPlainTextEdit* column : m_columns) {
        column->setUndoRedoEnabled(false);
        column->setMaximumBlockCount(kReceiveMaxLines);
    }
    m_watch = QObject::connect(m_rx->document(), &QTextDocument::contentsChange, m_rx, [this] {
        if (!m_editing) ++m_outsideChanges;
    });
}

MemoReceiveView::~MemoReceiveView() {
    QObject::disconnect(m_watch);
    if (m_editing) m_cursor.endEditBlock();
}

bool MemoReceiveView::isEmpty() const {
    return m_rx->document()->isEmpty();
}

int MemoReceiveView::lineCount() const {
    const QTextDocument& doc = *m_rx->document();
    return withoutEmptyLastLine(doc, doc.blockCount());
}

int MemoReceiveView::displayLineCount() {
    flush();
    QTextDocument& doc = *m_rx->document();
    // Only the changed last block can be out of date; the layout lays blocks out lazily.
    if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc.documentLayout()))
        layout->ensureBlockLayout(doc.lastBlock());
    return withoutEmptyLastLine(doc, doc.lineCount());
}

QTextBlock MemoReceiveView::lastLineStart() const {
    QTextBlock start = m_rx->document()->lastBlock();
    while (start.userState() == kWrappedLine && start.previous().isValid())
        start = start.previous();
    return start;
}

std::string MemoReceiveView::lastLine() const {
    QString text;
    for (QTextBlock block = lastLineStart(); block.isValid(); block = block.next())
        text += block.text();
    return toBytes(text);
}

void MemoReceiveView::editLastLine(size_t removeCount, std::string_view text) {
    writeHex();
    QTextDocument& doc = *m_rx->document();
    QTextCursor& cursor = endCursor();
    while (removeCount > 0) {
        const QTextBlock last = doc.lastBlock();
        const size_t inBlock = static_cast<size_t>(last.length() - 1);
        if (removeCount < inBlock || last.userState() != kWrappedLine) {
            cursor.setPosition(last.position() + static_cast<int>(inBlock - std::min(removeCount, inBlock)),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        }
        // A display line that empties goes with the break before it.
        cursor.setPosition(last.position() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        removeCount -= inBlock;
    }
    for (size_t done = 0; done < text.size();) {
        qsizetype room = kDisplayLineChars - (doc.lastBlock().length() - 1);
        if (room <= 0) {
            endCursor().insertBlock();
            cursor.block().setUserState(kWrappedLine);
            room = kDisplayLineChars;
        }
        const size_t part = std::min(static_cast<size_t>(room), text.size() - done);
        endCursor().insertText(latin1(text.substr(done, part)));
        done += part;
    }
}

void MemoReceiveView::endLastLine(std::string_view prefix) {
    writeHex();
    QTextCursor& cursor = editCursor();
    if (!prefix.empty()) {
        cursor.setPosition(lastLineStart().position());
        cursor.insertText(latin1(prefix));
    }
    endCursor().insertBlock();
    cursor.block().setUserState(-1);
}

void MemoReceiveView::clear() {
    writeHex();
    QTextCursor& cursor = editCursor();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void MemoReceiveView::appendHex(std::string_view text) {
    if (m_hexLine < 0) {
        m_hexLine = m_rx->document()->lastBlock().length() - 1;
        m_hexWidth = charsPerLine();
        m_hexLines = {QString()};
    }
    // The entries are broken into lines of the box's width, as wrapping would show them, rather
    // than kept as one running paragraph that would be laid out again at every event.
    if (m_hexLine > 0 && m_hexLine + 2 > m_hexWidth) {
        m_hexLines.append(QString());
        m_hexLine = 0;
    }
    m_hexLines.last() += latin1(text);
    m_hexLine += static_cast<int>(text.size());
    m_hexAppended = true;
}

// The entries of this event go into the box in one edit, not one insertion per byte.
void MemoReceiveView::writeHex() {
    if (m_hexLines.isEmpty()) return;
    QTextCursor& cursor = endCursor();
    for (qsizetype i = 0; i < m_hexLines.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock();
            cursor.block().setUserState(kWrappedLine);
        }
        cursor.insertText(m_hexLines[i]);
    }
    m_hexLines.clear();
    m_hexLine = -1;
}

QString MemoReceiveView::searchText() const {
    QString text;
    for (QTextBlock block = m_rx->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != m_rx->document()->firstBlock() && block.userState() != kWrappedLine)
            text += QLatin1Char('\n');
        text += block.text();
    }
    return text;
}

int MemoReceiveView::positionOf(int offset, bool endOfRange) const {
    int joined = 0;
    for (QTextBlock block = m_rx->document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != m_rx->document()->firstBlock() && block.userState() != kWrappedLine) ++joined;
        const int end = joined + block.length() - 1;
        // Where two lines join, a range ends on the first and starts on the second.
        if (offset < end || (endOfRange && offset == end) || !block.next().isValid())
            return block.position() + std::clamp(offset - joined, 0, block.length() - 1);
        joined = end;
    }
    return 0;
}

int MemoReceiveView::charsPerLine() const {
    const int advance = std::max(1, QFontMetrics(m_rx->font()).horizontalAdvance(QLatin1Char('0')));
    const int margins = 2 * static_cast<int>(m_rx->document()->documentMargin());
    // A box not laid out yet has no useful width: a classic terminal's 80 columns stand in.
    const int width = m_rx->viewport()->width() - margins;
    return width >= 3 * advance ? width / advance : 80;
}

void MemoReceiveView::addColumnLine(Column column, std::string_view text) {
    QString& pending = m_pendingColumns[static_cast<size_t>(column)];
    if (!pending.isEmpty()) pending += QLatin1Char('\n');
    pending += latin1(text);
}

void MemoReceiveView::setFollowNewLines(bool follow) {
    m_follow = follow;
}

void MemoReceiveView::flush() {
    writeHex();
    const bool changed = m_editing;
    if (m_editing) {
        // The document reports the block's changes here, still as this view's own.
        m_cursor.endEditBlock();
        m_editing = false;
    }
    if (m_hexAppended) {
        m_hexAppended = false;
        QTextCursor end(m_rx->document());
        end.movePosition(QTextCursor::End);
        m_rx->setTextCursor(end);
        m_rx->ensureCursorVisible();
    } else if (changed && m_follow) {
        QScrollBar* bar = m_rx->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    for (size_t i = 0; i < m_columns.size(); ++i) {
        QString& pending = m_pendingColumns[i];
        if (pending.isEmpty()) continue;
        QPlainTextEdit* column = m_columns[i];
        const qsizetype newest = newestLinesStart(pending, kReceiveMaxLines);
        if (newest < 0) {
            column->appendPlainText(pending);
        } else {
            // The event alone fills the column: its newest lines replace the whole text, at a
            // fraction of the cost of adding every line while the oldest drop out.
            column->setPlainText(pending.mid(newest));
            QScrollBar* bar = column->verticalScrollBar();
            bar->setValue(bar->maximum());
        }
        pending.clear();
    }
}

QStringList MemoReceiveView::lines() const {
    QStringList out;
    for (QTextBlock block = m_rx->document()->firstBlock(); block.isValid(); block = block.next())
        out << block.text();
    return out;
}

void MemoReceiveView::clearAll() {
    ++m_outsideChanges;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        m_pendingColumns[i].clear();
        m_columns[i]->clear();
    }
    clear();
    flush();
}

QTextCursor& MemoReceiveView::editCursor() {
    if (!m_editing) {
        m_cursor = QTextCursor(m_rx->document());
        m_cursor.beginEditBlock();
        m_editing = true;
    }
    return m_cursor;
}

QTextCursor& MemoReceiveView::endCursor() {
    QTextCursor& cursor = editCursor();
    cursor.setPosition(m_rx->document()->characterCount() - 1);
    return cursor;
}

} // namespace corvane
