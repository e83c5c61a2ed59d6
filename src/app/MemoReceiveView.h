#pragma once

#include "session/ReceiveView.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <array>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace corvane {

// The receive view over the main window's RxMemo and the columns Memo1 (dec), Memo2 (hex) and
// Memo3 (bin), which drop their oldest lines past kReceiveMaxLines. Changes to the receive box between two
// flushes form one edit of the document, laid out and painted once; column lines are collected and appended
// at the flush. So a busy port costs one layout per event, not one per byte.
class MemoReceiveView final : public ReceiveView {
public:
    MemoReceiveView(QPlainTextEdit* rxMemo, QPlainTextEdit* decColumn, QPlainTextEdit* hexColumn,
                    QPlainTextEdit* binColumn);
    ~MemoReceiveView() override;
    MemoReceiveView(const MemoReceiveView&) = delete;
    MemoReceiveView& operator=(const MemoReceiveView&) = delete;

    bool isEmpty() const override;
    int lineCount() const override;
    int displayLineCount() override;
    std::string lastLine() const override;
    void editLastLine(size_t removeCount, std::string_view text) override;
    void endLastLine(std::string_view prefix) override;
    void clear() override;
    uint64_t outsideChanges() const override { return m_outsideChanges; }
    void appendHex(std::string_view text) override;
    void addColumnLine(Column column, std::string_view text) override;
    void setFollowNewLines(bool follow) override;
    void flush() override;

    bool followNewLines() const { return m_follow; }
    // The receive box's lines as the text holds them, the empty one after a final break included.
    QStringList lines() const;
    // Empties the receive box and the three columns at once (the CLEAR button).
    void clearAll();
    // The text as a search sees it: lines that only the hexadecimal display broke are joined,
    // as if the box wrapped them.
    QString searchText() const;
    // The position in the box of an offset into searchText(), as the start or the end of a range.
    int positionOf(int offset, bool endOfRange) const;

private:
    // The user state of a line that continues the line before: the hexadecimal display's
    // running text or a long received line, broken for display only.
    static constexpr int kWrappedLine = 1;

    // The first block of the last line: display breaks of a long line are blocks of their own.
    QTextBlock lastLineStart() const;
    QTextCursor& editCursor();
    // The cursor at the end of the text. Not movePosition(End): that first looks for the block's
    // text direction, a scan of the whole last line.
    QTextCursor& endCursor();
    void writeHex();
    // How many characters of the box's font fit on one line.
    int charsPerLine() const;

    QPlainTextEdit* m_rx;
    std::array<QPlainTextEdit*, 3> m_columns;
    std::array<QString, 3> m_pendingColumns;
    QTextCursor m_cursor;
    // Changes between two flushes are this view's own: they form one edit block.
    bool m_editing = false;
    uint64_t m_outsideChanges = 0;
    QMetaObject::Connection m_watch;
    bool m_hexAppended = false;
    // Hexadecimal entries not yet in the box: the first item continues its last line, each
    // further one is a line of its own. m_hexLine is the length of the line being filled.
    QStringList m_hexLines;
    int m_hexLine = -1;
    int m_hexWidth = 0;
    bool m_follow = true;
};

} // namespace corvane
