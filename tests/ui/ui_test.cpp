/*
 * Checks the ASCII table's cell texts and the about box's opening and closing on real widgets.
 */
#include "ui/About.h"
#include "ui/AsciiF.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace corvane {

TEST(AsciiTable, ShowsEveryCodeInFiveForms) {
    TAsciiForm form;
    auto* grid = form.findChild<QTableWidget*>("AsciiGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 128);
    // Joins the five cells of one row: code 13 gives decimal 13, octal 015, hex 0D, binary
    // 00001101 and CR.
    const auto row = [grid](int code) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << grid->item(code, c)->text();
        return cells.join(' ');
    };
    EXPECT_EQ(row(0), "0 000 00 00000000 NUL");
    EXPECT_EQ(row(13), "13 015 0D 00001101 CR");
    EXPECT_EQ(row(32), "32 040 20 00100000 SP");
    EXPECT_EQ(row(65), "65 101 41 01000001 A");
    EXPECT_EQ(row(127), "127 177 7F 01111111 DEL");
}

TEST(AboutBox, IsAModalDialogThatCloses) {
    TAboutBox box;
    box.setModal(true);
    // open() returns at once, where exec() would block until the dialog closed.
    box.open();
    EXPECT_TRUE(box.isVisible());
    box.accept();
    EXPECT_FALSE(box.isVisible());
}

} // namespace corvane
