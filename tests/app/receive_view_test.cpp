/*
 * Drives a MemoReceiveView over four real text boxes and checks what ends up in the boxes, the
 * counters and the scroll position. The tests feed text through editLastLine, endLastLine,
 * appendHex and addColumnLine, and call flush before they read a box. The first argument of
 * editLastLine is the number of characters to take off the end of the last line before the new
 * text is appended. Wrapping and scrolling depend on the widget's size, so the fixture gives the
 * receive box a fixed one.
 */
#include "app/MemoReceiveView.h"
#include "platform/Latin1.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace corvane {

namespace {
class MemoView : public ::testing::Test {
protected:
    MemoView() {
        // The size decides how many hex entries fill a line, where long lines wrap and how far the
        // scroll bar reaches.
        rx.resize(300, 200);
        rx.show();
    }
    std::string box() const { return toBytes(view.lines().join(QLatin1Char('\n'))); }
    // Each line is ended, so an empty last line is left behind. The single flush makes the whole
    // batch one event.
    void addLines(int count) {
        for (int i = 0; i < count; ++i) {
            view.editLastLine(0, "line " + std::to_string(i));
            view.endLastLine("");
        }
        view.flush();
    }

    // Declared before the view that takes pointers to them, so the boxes are built first and
    // destroyed last.
    QPlainTextEdit rx, dec, hex, bin;
    MemoReceiveView view{&rx, &dec, &hex, &bin};
};
} // namespace

TEST_F(MemoView, EditsTheLastLineAndAddsLines) {
    EXPECT_TRUE(view.isEmpty());
    EXPECT_EQ(view.lineCount(), 0);
    view.editLastLine(0, "AB");
    EXPECT_FALSE(view.isEmpty());
    // The argument is put in front of the line being finished, which gives "9:05> AB". The new
    // last line is empty and not counted until it has text.
    view.endLastLine("9:05> ");
    EXPECT_EQ(view.lastLine(), "");
    EXPECT_EQ(view.lineCount(), 1);
    view.editLastLine(0, "CX");
    view.editLastLine(1, "DE");
    // The line is "CDE" here: one character was taken off "CX" and "DE" appended. Taking 5 off
    // these 3 just empties the line, so "CD" remains.
    view.editLastLine(5, "CD");
    view.flush();
    EXPECT_EQ(box(), "9:05> AB\nCD");
    EXPECT_EQ(view.lastLine(), "CD");
    EXPECT_EQ(view.lineCount(), 2);
    EXPECT_EQ(view.outsideChanges(), 0u);
    view.clear();
    view.flush();
    EXPECT_TRUE(view.isEmpty());
    EXPECT_EQ(view.lineCount(), 0);
}

TEST_F(MemoView, ALongLineIsBrokenForDisplayOnly) {
    std::string line;
    // Running numbers make a lost, doubled or moved piece show up in the comparison.
    for (int i = 0; line.size() < 3 * kDisplayLineChars + 10; ++i)
        line += std::to_string(i) + ",";
    // Appended in pieces, with backspaces that reach back over a display break.
    view.editLastLine(0, line.substr(0, 1000));
    view.editLastLine(0, line.substr(1000, 100) + "xyz");
    // The line holds 1000 + 100 + 3 = 1103 characters; taking off 83 leaves 1020, just where the
    // appended rest begins.
    view.editLastLine(3 + 80, line.substr(1020));
    view.flush();
    // Three full display lines and a remainder of at least 10 characters.
    EXPECT_EQ(view.lineCount(), 4);
    // length() counts the end of the block as one character.
    EXPECT_EQ(rx.document()->firstBlock().length() - 1, kDisplayLineChars);
    EXPECT_EQ(view.lastLine(), line);
    EXPECT_EQ(toBytes(view.searchText()), line);
    // Leaves the first 5 characters, so the display breaks must go together with the text they
    // divided.
    view.editLastLine(line.size() - 5, "");
    EXPECT_EQ(view.lineCount(), 1);
    view.endLastLine("T> ");
    view.flush();
    EXPECT_EQ(box(), "T> " + line.substr(0, 5) + "\n");

    view.editLastLine(0, line);
    view.endLastLine("T> ");
    view.editLastLine(0, "next");
    view.flush();
    EXPECT_EQ(toBytes(view.searchText()), "T> " + line.substr(0, 5) + "\nT> " + line + "\nnext");
}

TEST_F(MemoView, ChangesByOthersAreCounted) {
    view.editLastLine(0, "AB");
    view.flush();
    EXPECT_EQ(view.outsideChanges(), 0u);
    rx.appendPlainText("listing");
    const uint64_t afterListing = view.outsideChanges();
    EXPECT_GT(afterListing, 0u);
    view.clearAll();
    // Clearing through clearAll raises the count too, while the view's own edit and flush above
    // left it at 0.
    EXPECT_GT(view.outsideChanges(), afterListing);
}

TEST_F(MemoView, EveryByteValueSurvivesTheBox) {
    std::string all;
    // Leaving out zero and the two line end characters gives 253 byte values.
    for (int i = 1; i < 256; ++i)
        if (i != '\n' && i != '\r') all.push_back(static_cast<char>(i));
    view.editLastLine(0, all);
    view.flush();
    EXPECT_EQ(view.lastLine(), all);
}

TEST_F(MemoView, HexEntriesFillLinesOfTheBoxWidthAcrossEvents) {
    // Each event adds 200 entries of 3 characters, so the second has to go on in the partly filled
    // line the first left behind.
    for (int event = 0; event < 2; ++event) {
        for (int i = 0; i < 200; ++i)
            view.appendHex(i % 2 ? "0A " : "0D ");
        view.flush();
    }
    const QStringList lines = rx.toPlainText().split('\n');
    EXPECT_GT(lines.size(), 5);
    EXPECT_EQ(view.lineCount(), lines.size());
    EXPECT_EQ(view.displayLineCount(), lines.size()); // no line needs wrapping
    // The last line may be short and is left out of the width check.
    for (const QString& line : lines.mid(0, lines.size() - 1))
        EXPECT_EQ(line.size(), lines[0].size());
    EXPECT_EQ(rx.toPlainText().remove('\n'), QString("0D 0A ").repeated(200));
    EXPECT_TRUE(rx.textCursor().atEnd());
}

TEST_F(MemoView, ScreenLinesAreCountedAlsoWhileTheBoxIsNotPainted) {
    rx.hide();
    view.setFollowNewLines(false);
    view.editLastLine(0, "AB");
    view.endLastLine("");
    // These 1001 characters count as one line as long as kDisplayLineChars is not smaller;
    // wrapping at the box width is what adds screen lines.
    view.editLastLine(0, std::string(600, 'x') + " " + std::string(400, 'y'));
    view.flush();
    EXPECT_EQ(view.lineCount(), 2);
    EXPECT_GT(view.displayLineCount(), 3);
}

TEST_F(MemoView, ColumnsGetOneLinePerCallAndClearAllEmptiesEverything) {
    view.addColumnLine(ReceiveView::Column::Dec, "65");
    view.addColumnLine(ReceiveView::Column::Dec, "66");
    view.addColumnLine(ReceiveView::Column::Hex, "41");
    view.addColumnLine(ReceiveView::Column::Bin, "01000001");
    view.flush();
    // A later event has to start on a new line after "66", although the box text has no line end
    // there.
    view.addColumnLine(ReceiveView::Column::Dec, "67");
    view.flush();
    EXPECT_EQ(dec.toPlainText(), "65\n66\n67");
    EXPECT_EQ(hex.toPlainText(), "41");
    EXPECT_EQ(bin.toPlainText(), "01000001");

    view.editLastLine(0, "AB");
    view.flush();
    view.clearAll();
    for (QPlainTextEdit* memo : {&rx, &dec, &hex, &bin})
        EXPECT_TRUE(memo->document()->isEmpty());
}

TEST_F(MemoView, ColumnsKeepTheirNewestLinesAsManyAsTheReceiveBoxHolds) {
    dec.resize(60, 200);
    dec.show();
    // The entries run from 0 to 4499 over three events, so the oldest one kept is 4500 -
    // kReceiveMaxLines.
    for (int event = 0; event < 3; ++event) {
        for (int i = 0; i < 1500; ++i)
            for (auto column : {ReceiveView::Column::Dec, ReceiveView::Column::Hex, ReceiveView::Column::Bin})
                view.addColumnLine(column, std::to_string(event * 1500 + i));
        view.flush();
    }
    for (QPlainTextEdit* memo : {&dec, &hex, &bin}) {
        EXPECT_EQ(memo->document()->blockCount(), kReceiveMaxLines);
        EXPECT_EQ(memo->document()->firstBlock().text(), QString::number(4500 - kReceiveMaxLines));
        EXPECT_EQ(memo->document()->lastBlock().text(), "4499");
    }
    // Events that fill a column alone, or exactly.
    for (int extra : {5, 0}) {
        // With 5 extra, the event pushes out its own first 5 lines and the column starts at "5";
        // with none, it replaces the old content exactly and starts at "0".
        for (int i = 0; i < kReceiveMaxLines + extra; ++i)
            view.addColumnLine(ReceiveView::Column::Dec, std::to_string(i));
        view.flush();
        EXPECT_EQ(dec.document()->blockCount(), kReceiveMaxLines);
        EXPECT_EQ(dec.document()->firstBlock().text(), QString::number(extra));
        EXPECT_EQ(dec.document()->lastBlock().text(), QString::number(kReceiveMaxLines + extra - 1));
        EXPECT_EQ(dec.verticalScrollBar()->value(), dec.verticalScrollBar()->maximum())
            << "the newest in view";
    }
}

TEST_F(MemoView, FollowingNewLinesKeepsTheLastLineInView) {
    addLines(100);
    QScrollBar* bar = rx.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Scrolling away by hand does not end the following; the next flush returns to the last line.
    bar->setValue(10);
    addLines(5);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(MemoView, WithoutFollowingTheUserPositionStays) {
    addLines(100);
    view.setFollowNewLines(false);
    QScrollBar* bar = rx.verticalScrollBar();
    bar->setValue(10);
    addLines(50);
    EXPECT_EQ(bar->value(), 10);
    // 100 + 50 finished lines, without the empty last one.
    EXPECT_EQ(view.lineCount(), 150);
}

TEST_F(MemoView, HexAlwaysScrollsToTheEnd) {
    addLines(100);
    view.setFollowNewLines(false);
    QScrollBar* bar = rx.verticalScrollBar();
    bar->setValue(0);
    view.appendHex("41 ");
    view.flush();
    // The box stood at the top with following off, so only the hex output can have moved it this
    // far.
    EXPECT_GT(bar->value(), 80);
    EXPECT_TRUE(rx.viewport()->rect().contains(rx.cursorRect()));
    EXPECT_TRUE(rx.textCursor().atEnd());
}

TEST_F(MemoView, KeepsNoUndoHistory) {
    addLines(10);
    // Text written by the view must not pile up as undo steps.
    EXPECT_EQ(rx.document()->availableUndoSteps(), 0);
}

} // namespace corvane
