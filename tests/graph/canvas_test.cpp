/*
 * Checks the canvas pixel by pixel: which pixels a line covers, how lines and text are clipped,
 * and what happens to the pen. Most line tests go through line(), which draws one line on a fresh
 * 20 by 10 canvas and returns the set of pixels that are no longer white. Sets make the comparison
 * exact but independent of drawing order. The rule behind the expected sets is that a line covers
 * its start pixel and leaves out its end pixel.
 */
#include "graph/Canvas.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <utility>

namespace corvane {

namespace {
// The alpha byte is part of each value, because pixel() results are compared whole.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;

using Pixels = std::set<std::pair<int, int>>;

// Every pixel that is not white.
Pixels painted(const Canvas& canvas) {
    Pixels out;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y) != White) out.insert({x, y});
    return out;
}

// The pen must stand on the end point afterwards, even where that point lies outside the picture.
Pixels line(int x0, int y0, int x1, int y1) {
    Canvas canvas(20, 10);
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y1);
    EXPECT_EQ(canvas.penPos(), QPoint(x1, y1));
    return painted(canvas);
}
} // namespace

TEST(Canvas, StartsBlankWithABlackPenAtTheOrigin) {
    Canvas canvas(20, 10);
    EXPECT_TRUE(painted(canvas).empty());
    EXPECT_EQ(canvas.penPos(), QPoint(0, 0));
    EXPECT_EQ(canvas.penColor(), Black);
    EXPECT_EQ(canvas.fontColor(), Black);
}

TEST(Canvas, LineToLeavesOutItsEndPixel) {
    EXPECT_EQ(line(2, 3, 6, 3), (Pixels{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(line(6, 3, 2, 3), (Pixels{{6, 3}, {5, 3}, {4, 3}, {3, 3}}));
    EXPECT_EQ(line(4, 1, 4, 4), (Pixels{{4, 1}, {4, 2}, {4, 3}}));
    EXPECT_EQ(line(4, 4, 4, 1), (Pixels{{4, 4}, {4, 3}, {4, 2}}));
    EXPECT_EQ(line(1, 1, 4, 4), (Pixels{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(line(4, 1, 1, 4), (Pixels{{4, 1}, {3, 2}, {2, 3}}));
    EXPECT_EQ(line(5, 5, 6, 6), (Pixels{{5, 5}}));
    // Start and end are the same pixel, so nothing is drawn.
    EXPECT_EQ(line(5, 5, 5, 5), Pixels{});
}

TEST(Canvas, LinesStepToTheNearestPixel) {
    // The exact heights at x = 1 to 5 are 0.33, 0.67, 1, 1.33 and 1.67, which round to 0, 1, 1, 1
    // and 2.
    EXPECT_EQ(line(0, 0, 6, 2), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}));
    EXPECT_EQ(line(0, 0, 2, 6), (Pixels{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}));
    // Drawn backwards, the line passes through the same inner pixels; only the end left out
    // changes.
    EXPECT_EQ(line(6, 2, 0, 0), (Pixels{{6, 2}, {5, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 0}}));
}

TEST(Canvas, ConsecutiveLinesJoinWithoutGapOrOverlap) {
    Canvas canvas(20, 10);
    canvas.moveTo(1, 1);
    canvas.lineTo(5, 1);
    // The corner (5,1) is left out by the first line and drawn as the start of the second.
    canvas.lineTo(5, 4);
    EXPECT_EQ(painted(canvas), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}));
}

TEST(Canvas, ClipsToThePicture) {
    // Clipping must not shift the line: the visible part is (0,0) and (1,1), and the end (2,2) is
    // left out as usual.
    EXPECT_EQ(line(-3, -3, 2, 2), (Pixels{{0, 0}, {1, 1}}));
    EXPECT_EQ(line(17, 4, 30, 4), (Pixels{{17, 4}, {18, 4}, {19, 4}}));
    EXPECT_EQ(line(25, 0, 25, 9), Pixels{});
    EXPECT_EQ(line(3, 12, 3, 7), (Pixels{{3, 9}, {3, 8}}));
}

TEST(Canvas, ALineAcrossTheWholeIntegerRangeDrawsOnlyItsVisiblePart) {
    constexpr int low = std::numeric_limits<int>::min();
    constexpr int high = std::numeric_limits<int>::max();
    // Halfway down, at y = 0, the line has just stepped to x = 11 and stays there.
    Pixels column11;
    for (int y = 0; y < 10; ++y)
        column11.insert({11, y});
    // The height difference is 4294967295, too large for an int. At y = 0 the line has gone
    // 2147483648 steps, just over half, so x rounds up to 11.
    EXPECT_EQ(line(10, low, 11, high), column11);

    Pixels row;
    for (int x = 0; x < 20; ++x)
        row.insert({x, 5});
    EXPECT_EQ(line(low, 5, high, 5), row);
}

TEST(Canvas, LinesUseThePenColour) {
    Canvas canvas(20, 10);
    canvas.setPenColor(Red);
    // The pen starts at (0,0), so pixels 0 to 2 are red and the end at 3 stays white.
    canvas.lineTo(3, 0);
    EXPECT_EQ(canvas.pixel(0, 0), Red);
    EXPECT_EQ(canvas.pixel(2, 0), Red);
    EXPECT_EQ(canvas.pixel(3, 0), White);
}

TEST(Canvas, TextIsDrawnInTheFontColourOnAWhiteCellAndLeavesThePen) {
    Canvas canvas(120, 40);
    canvas.setPenColor(Black);
    // Fills the picture with black, one row per line. The end lies at x = 120, just outside, so
    // the last column is covered too.
    for (int y = 0; y < 40; ++y) {
        canvas.moveTo(0, y);
        canvas.lineTo(120, y);
    }
    // Parks the pen away from the text, so that a move by textOut would show at the end.
    canvas.moveTo(7, 8);
    canvas.setFontColor(Red);
    canvas.textOut(10, 12, QStringLiteral("Hg 42"));

    const QFontMetrics metrics(canvas.font());
    // The cell is as wide as the text's advance and as high as the font, with its top left corner
    // at the given point.
    const QRect cell(10, 12, metrics.horizontalAdvance(QStringLiteral("Hg 42")), metrics.height());
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const QRgb p = canvas.pixel(x, y);
            if (cell.contains(x, y)) {
                // Blended edge pixels would fail here: text has to be drawn without smoothing.
                EXPECT_TRUE(p == Red || p == White) << x << "," << y;
                red += p == Red;
            } else {
                EXPECT_EQ(p, Black) << x << "," << y;
            }
        }
    // White alone would pass the check above, so some red is required as well.
    EXPECT_GT(red, 10);
    EXPECT_EQ(canvas.penPos(), QPoint(7, 8));
}

TEST(Canvas, TextIsClippedAtTheEdge) {
    Canvas canvas(30, 10);
    canvas.textOut(20, 2, QStringLiteral("MMMMMMMM"));
    // Lies wholly outside the picture and must leave no mark.
    canvas.textOut(-50, -50, QStringLiteral("far away"));
    int dark = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            dark += canvas.pixel(x, y) == Black;
    EXPECT_GT(dark, 0);
    // Columns left of x = 20 must stay white, so cut-off text may not come in again on the other
    // side.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(canvas.pixel(x, y), White);
}

TEST(Canvas, ResetGivesABlankPictureAndTheDefaults) {
    Canvas canvas(20, 10);
    // Each property is moved off its default first, so that one forgotten by reset() is noticed.
    canvas.setPenColor(Red);
    canvas.setFontColor(Red);
    QFont big = canvas.font();
    big.setPixelSize(30);
    canvas.setFont(big);
    canvas.moveTo(3, 3);
    canvas.lineTo(9, 9);
    canvas.reset();
    EXPECT_TRUE(painted(canvas).empty());
    EXPECT_EQ(canvas.penPos(), QPoint(0, 0));
    EXPECT_EQ(canvas.penColor(), Black);
    EXPECT_EQ(canvas.fontColor(), Black);
    EXPECT_EQ(canvas.font(), Canvas::defaultFont());
}

} // namespace corvane
