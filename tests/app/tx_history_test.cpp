// The transmit line's history: the list itself, where it is kept, and Up and Down in the line.
#include "MainFormFixture.h"
#include "app/TxHistory.h"
#include "platform/SettingsFile.h"

#include <QLineEdit>
#include <QTest>

namespace corvane {

namespace {
using Recalled = std::optional<QString>;
}

// The text given to older() is kept as the draft on the first step back only. Later steps ignore
// it, so newer() can end with "half typed".
TEST(TxHistory, UpGoesBackDownComesForwardToWhatWasBeingTyped) {
    TxHistory h({"AT", "ATI"});
    EXPECT_EQ(h.newer(), Recalled()) << "not browsing";
    EXPECT_EQ(h.older("half typed"), Recalled("ATI"));
    EXPECT_EQ(h.older("ATI"), Recalled("AT"));
    // Asking beyond the oldest line returns nothing and keeps the position, so the next newer()
    // gives "ATI".
    EXPECT_EQ(h.older("AT"), Recalled()) << "the oldest";
    EXPECT_EQ(h.newer(), Recalled("ATI"));
    EXPECT_EQ(h.newer(), Recalled("half typed"));
    EXPECT_EQ(h.newer(), Recalled());

    // Starts browsing, so that add() has a position to reset.
    h.older("");
    h.add("AT+CSQ");
    EXPECT_EQ(h.older(""), Recalled("AT+CSQ")) << "a send starts again at the newest";
}

TEST(TxHistory, KeepsTheLastHundredLinesAndARepeatOnce) {
    TxHistory h;
    for (int i = 0; i < 150; ++i)
        h.add(QString::number(i));
    // Adding 0 to 149 leaves 50 to 149, which is 100 lines. The repeated 149 is dropped and must
    // not push out 50.
    h.add("149");
    ASSERT_EQ(h.lines().size(), TxHistory::kCapacity);
    EXPECT_EQ(h.lines().first(), "50");
    EXPECT_EQ(h.lines().last(), "149");
    h.add("50");
    EXPECT_EQ(h.lines().last(), "50") << "only a repeat right after itself is dropped";
    // The constructor cuts a longer list to the capacity but does not merge the repeats in it.
    EXPECT_EQ(TxHistory(QStringList(300, "x")).lines().size(), TxHistory::kCapacity);
}

TEST_F(MainFormFixture, SentLinesAreRecalledWithUpAndDownAndKeptBetweenRuns) {
    start();
    auto* line = control<QLineEdit>("TxEdit");
    for (const char* sent : {"AT", "ATI", "AT+CSQ"}) {
        line->setText(sent);
        QTest::keyClick(line, Qt::Key_Return);
    }
    line->setText("typing");
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->text(), "AT+CSQ");
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->text(), "ATI");
    QTest::keyClick(line, Qt::Key_Down);
    QTest::keyClick(line, Qt::Key_Down);
    EXPECT_EQ(line->text(), "typing");

    EXPECT_EQ(readSetting("TxHistory", "Count"), "3");
    // Items are numbered from the oldest, so "AT" is Item0 and the newest is Item2.
    EXPECT_EQ(readSetting("TxHistory", "Item0"), "AT");
    restart();
    line = control<QLineEdit>("TxEdit");
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->text(), "AT+CSQ");
}

TEST_F(MainFormFixture, AHandEditedHistoryIsReadAsFarAsItMakesSense) {
    // With this count the newest item has the index 999999999. No items are stored before it, so
    // it has to be found without them.
    settings.set("TxHistory/Count", "1000000000");
    settings.set("TxHistory/Item999999999", "newest");
    start();
    auto* line = control<QLineEdit>("TxEdit");
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(line->text(), "newest");
}

} // namespace corvane
