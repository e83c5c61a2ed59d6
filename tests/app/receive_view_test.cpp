#include "Latin1.h"
#include "MemoReceiveView.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {
class MemoView : public ::testing::Test {
protected:
    MemoView() {
        rx.resize(300, 200);
        rx.show();
    }
    std::string box() const { return toBytes(view.lines().join(QLatin1Char('\n'))); }
    void addLines(int count) {
        for (int i = 0; i < count; ++i) {
            view.setLastLine("line " + std::to_string(i));
            view.addEmptyLine();
        }
        view.flush();
    }

    QPlainTextEdit rx, dec, hex, bin;
    MemoReceiveView view{&rx, &dec, &hex, &bin};
};
} // namespace

TEST_F(MemoView, ReplacesTheLastLineAndAddsLines) {
    EXPECT_TRUE(view.isEmpty());
    EXPECT_EQ(view.lineCount(), 0);
    view.setLastLine("AB");
    EXPECT_FALSE(view.isEmpty());
    view.addEmptyLine();
    EXPECT_EQ(view.lastLine(), "");
    EXPECT_EQ(view.lineCount(), 1);
    view.setLastLine("C");
    view.setLastLine("CD");
    view.flush();
    EXPECT_EQ(box(), "AB\nCD");
    EXPECT_EQ(view.lastLine(), "CD");
    EXPECT_EQ(view.lineCount(), 2);
    view.clear();
    view.flush();
    EXPECT_TRUE(view.isEmpty());
    EXPECT_EQ(view.lineCount(), 0);
}

TEST_F(MemoView, EveryByteValueSurvivesTheBox) {
    std::string all;
    for (int i = 1; i < 256; ++i)
        if (i != '\n' && i != '\r') all.push_back(static_cast<char>(i));
    view.setLastLine(all);
    view.flush();
    EXPECT_EQ(view.lastLine(), all);
}

TEST_F(MemoView, HexEntriesFillLinesOfTheBoxWidthAcrossEvents) {
    for (int event = 0; event < 2; ++event) {
        for (int i = 0; i < 200; ++i)
            view.appendHex(i % 2 ? "0A " : "0D ");
        view.flush();
    }
    const QStringList lines = rx.toPlainText().split('\n');
    EXPECT_GT(lines.size(), 5);
    EXPECT_EQ(view.lineCount(), lines.size());
    EXPECT_EQ(view.displayLineCount(), lines.size()); // no line needs wrapping
    for (const QString& line : lines.mid(0, lines.size() - 1))
        EXPECT_EQ(line.size(), lines[0].size());
    EXPECT_EQ(rx.toPlainText().remove('\n'), QString("0D 0A ").repeated(200));
    EXPECT_TRUE(rx.textCursor().atEnd());
}

TEST_F(MemoView, ScreenLinesAreCountedAlsoWhileTheBoxIsNotPainted) {
    rx.hide();
    view.setFollowNewLines(false);
    view.setLastLine("AB");
    view.addEmptyLine();
    view.setLastLine(std::string(1200, 'x') + " " + std::string(1200, 'y'));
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
    view.addColumnLine(ReceiveView::Column::Dec, "67");
    view.flush();
    EXPECT_EQ(dec.toPlainText(), "65\n66\n67");
    EXPECT_EQ(hex.toPlainText(), "41");
    EXPECT_EQ(bin.toPlainText(), "01000001");

    view.setLastLine("AB");
    view.flush();
    view.clearAll();
    for (QPlainTextEdit* memo : {&rx, &dec, &hex, &bin})
        EXPECT_TRUE(memo->document()->isEmpty());
}

TEST_F(MemoView, ColumnsKeepTheirNewestLinesAsManyAsTheReceiveBoxHolds) {
    dec.resize(60, 200);
    dec.show();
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
    EXPECT_EQ(view.lineCount(), 150);
}

TEST_F(MemoView, HexAlwaysScrollsToTheEnd) {
    addLines(100);
    view.setFollowNewLines(false);
    QScrollBar* bar = rx.verticalScrollBar();
    bar->setValue(0);
    view.appendHex("41 ");
    view.flush();
    EXPECT_GT(bar->value(), 80);
    EXPECT_TRUE(rx.viewport()->rect().contains(rx.cursorRect()));
    EXPECT_TRUE(rx.textCursor().atEnd());
}

TEST_F(MemoView, KeepsNoUndoHistory) {
    addLines(10);
    EXPECT_EQ(rx.document()->availableUndoSteps(), 0);
}
