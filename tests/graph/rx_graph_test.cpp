/*
 * Reads single pixels, pen state and series values back from the canvas of an RxGraph after bytes,
 * text lines and Graph_ calls have drawn on it. These calls share one pen, and bytePlot and
 * linePlot also share one column counter, so what one call leaves behind shapes the next segment.
 * Several tests follow that state from call to call. Text is compared with a second RxGraph
 * instead of a stored image, which keeps the tests independent of the installed font.
 */
#include "RecordingServices.h"
#include "graph/RxGraph.h"

#include <QFontMetrics>
#include <gtest/gtest.h>
#include <limits>

namespace corvane {

namespace {
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Grey = RxGraph::GridColor;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF008000;
constexpr QRgb Blue = 0xFF0000FF;
using Series = std::array<int, 4>;

// Every test starts on a drawn grid with the window height at 340. The height is set first because
// drawGrid parks the pen at that y, below the visible picture.
class RxGraphTest : public ::testing::Test {
protected:
    RxGraphTest() {
        graph.setWindowHeight(340);
        graph.drawGrid();
    }

    // The text written at (x, y) on a fresh grid, pixel for pixel, against the graph's picture.
    void expectText(const QString& text, int x, int y) {
        // The reference draws in the font colour its own drawGrid left behind, so a match also
        // proves that the tested text has the grid's grey.
        RxGraph reference(QLocale::c());
        reference.drawGrid();
        reference.canvas().textOut(x, y, text);
        const QFontMetrics metrics(reference.canvas().font());
        // The compared box is the size of the text, cut off at the picture's edges. An ASSERT in a
        // helper ends only the helper; the calling test runs on.
        for (int py = y; py < std::min(y + metrics.height(), RxGraph::PictureHeight); ++py)
            for (int px = x; px < std::min(x + metrics.horizontalAdvance(text), RxGraph::PictureWidth); ++px)
                ASSERT_EQ(graph.canvas().pixel(px, py), reference.canvas().pixel(px, py)) << px << "," << py;
    }

    int count(QRgb color) const {
        int n = 0;
        for (int y = 0; y < RxGraph::PictureHeight; ++y)
            for (int x = 0; x < RxGraph::PictureWidth; ++x)
                n += graph.canvas().pixel(x, y) == color;
        return n;
    }

    RecordingServices recording;
    RxGraph graph{QLocale::c()};
};
} // namespace

TEST_F(RxGraphTest, GridHasItsLinesItsBannerAndLeavesABlackPenBelowThePicture) {
    for (int y = 0; y <= 256; y += 32)
        for (int x = 0; x < RxGraph::PictureWidth; ++x)
            ASSERT_EQ(graph.canvas().pixel(x, y), Grey) << x << "," << y;
    for (int x : {0, 125, 250, 375})
        for (int y = 0; y <= 256; ++y)
            ASSERT_EQ(graph.canvas().pixel(x, y), Grey) << x << "," << y;
    EXPECT_EQ(graph.canvas().pixel(60, 100), White);
    EXPECT_EQ(graph.canvas().pixel(499, 100), White);
    // The vertical lines end at y 256; the strip from 257 down is kept for text.
    EXPECT_EQ(graph.canvas().pixel(125, 257), White);

    expectText(QString::fromUtf8("Graph@Corvane v1.9b - 20130116ß - by Mabrin"), 260, 257);
    // Left of the banner the strip must be blank, since the stamp is written there later.
    for (int y = 257; y < RxGraph::PictureHeight; ++y)
        for (int x = 0; x < 260; ++x)
            ASSERT_EQ(graph.canvas().pixel(x, y), White) << x << "," << y;

    EXPECT_EQ(graph.canvas().penColor(), Black);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(0, 340));
    EXPECT_EQ(graph.canvas().fontColor(), Grey);
}

TEST_F(RxGraphTest, BytePlotContinuesFromThePenOneColumnPerByte) {
    // A byte b lands at y 255 - b, so 0 goes to the bottom at 255. The first segment runs from the
    // parked pen at (0, 340) to (1, 255) and crosses the lower strip on its way.
    graph.bytePlot(0);
    EXPECT_EQ(graph.canvas().pixel(1, 276), Black); // rising from below the picture
    graph.bytePlot(255);
    graph.bytePlot(128);
    EXPECT_EQ(graph.plotColumn(), 3);
    // 255 - 128 = 127: byteValue returns the y coordinate and not the received byte.
    EXPECT_EQ(graph.byteValue(), 127);
    // A segment leaves out its own end pixel. This one is black because the second segment started
    // on it.
    EXPECT_EQ(graph.canvas().pixel(1, 255), Black);
    EXPECT_EQ(graph.canvas().pixel(2, 0), Black);
    EXPECT_EQ(graph.canvas().pixel(3, 127), White); // the end pixel waits for the next segment
    EXPECT_EQ(graph.canvas().penPos(), QPoint(3, 127));
}

TEST_F(RxGraphTest, TheColumnWrapsAfter500WithAClear) {
    for (int i = 0; i < 500; ++i)
        graph.bytePlot(100);
    // Column 500 is one past the last visible x of 499, and the counter may rest there; the wrap
    // happens only with the next byte.
    EXPECT_EQ(graph.plotColumn(), 500);
    EXPECT_EQ(graph.canvas().pixel(100, 155), Black);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(500, 155));

    graph.bytePlot(100);
    // The 501st byte clears the picture and is itself plotted at column 0. The old trace at y 155
    // is gone, while the grid line at y 160 is back.
    EXPECT_EQ(graph.plotColumn(), 0);
    EXPECT_EQ(graph.canvas().pixel(100, 155), White);
    EXPECT_EQ(graph.canvas().pixel(100, 160), Grey);
    // After the clear the pen is again at (0, 340), so the segment to (0, 155) is a vertical
    // stroke along x 0 that covers the grid line there.
    EXPECT_EQ(graph.canvas().pixel(0, 200), Black);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(0, 155));
}

TEST_F(RxGraphTest, TheReceiveHooksFollowTheTwoSwitches) {
    struct Case {
        bool plotting, csv, bytePlots, linePlots;
    };
    // Plotting must be on for anything to be drawn, and the CSV switch then picks the source: off
    // plots bytes, on plots lines. CSV alone draws nothing.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false},
                          Case{false, true, false, false}, Case{true, true, false, true}}) {
        // The clear sets the column back to 0, so each case can count from there.
        graph.clear();
        graph.setPlotting(c.plotting);
        graph.setCsvMode(c.csv);
        graph.receivedByte(7);
        EXPECT_EQ(graph.plotColumn(), c.bytePlots ? 1 : 0) << c.plotting << c.csv;
        graph.receivedLine("7");
        EXPECT_EQ(graph.plotColumn(), (c.bytePlots ? 1 : 0) + (c.linePlots ? 1 : 0)) << c.plotting << c.csv;
    }
}

TEST_F(RxGraphTest, LinePlotReadsUpToFourValuesAndKeepsTheRestOnAFailure) {
    // The expectations build on each other, because a series without a field in the line keeps its
    // former y. A field that is no integer, such as "1.5" or "12 " with a trailing blank, counts
    // as 0 and gives 255, and the fields after it are still read. "$1F" is hexadecimal: 255 - 31 =
    // 224. Leading blanks are accepted, -5 gives 260, and a fifth field is ignored.
    const std::pair<const char*, Series> lines[] = {
        {"10,20,30,40", {245, 235, 225, 215}},     {"11,21", {244, 234, 225, 215}},
        {"1.5,2", {255, 253, 225, 215}},           {"12 ,34", {255, 221, 225, 215}},
        {"$1F,-5,  7,0,99", {224, 260, 248, 255}}, {"", {255, 260, 248, 255}},
        {"1,2,3,4", {254, 253, 252, 251}},
    };
    int column = 0;
    for (const auto& [line, expected] : lines) {
        graph.linePlot(line);
        EXPECT_EQ(graph.seriesValues(), expected) << line;
        EXPECT_EQ(graph.plotColumn(), ++column);
    }

    // The value is multiplied before it is turned over: 255 - 200 * 2 = -145. Results outside the
    // picture are kept as they are, not clipped.
    graph.setScaleText(1, "2");
    graph.linePlot("200,1,1,1");
    EXPECT_EQ(graph.seriesValues(), (Series{-145, 254, 254, 254}));

    // A scale that is no number raises no error here. The second series stays at 254, which is the
    // y for a factor of 1 and also what the previous line left.
    graph.setScaleText(2, "abc");
    graph.linePlot("100,1,1,1");
    EXPECT_EQ(graph.seriesValues(), (Series{55, 254, 254, 254}));

    // Halves round to the even neighbour: 5 * 0.5 = 2.5 becomes 2 and gives 253, while 7 * 0.5 =
    // 3.5 becomes 4 and gives 251. With plain rounding up the second series would be 252.
    graph.setScaleText(2, "0.5");
    graph.setScaleText(3, "0.5");
    graph.setScaleText(4, "1e10");
    graph.linePlot("1,5,7,1");
    EXPECT_EQ(graph.seriesValues(), (Series{253, 253, 251, 254}));
}

TEST_F(RxGraphTest, LinePlotDrawsFourColouredSegmentsFromThePreviousValues) {
    // The first line brings the four series to their levels; the second then draws flat segments
    // whose y values are easy to state, such as 255 - 10 = 245.
    graph.linePlot("10,100,150,200");
    graph.linePlot("10,100,150,200");
    EXPECT_EQ(graph.canvas().pixel(2, 245), Red);
    EXPECT_EQ(graph.canvas().pixel(2, 155), Green);
    EXPECT_EQ(graph.canvas().pixel(2, 105), Blue);
    EXPECT_EQ(graph.canvas().pixel(2, 55), Black);
    // The second segment runs from x 2 to x 3 and leaves its end pixel unpainted. The pen is
    // therefore one to the right of the plot column, which is 2.
    EXPECT_EQ(graph.canvas().pixel(3, 245), White);
    EXPECT_EQ(graph.canvas().penColor(), Black);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(3, 55));
}

TEST_F(RxGraphTest, GraphPointPaintsOnePixelAndTheByteTraceGoesOnInItsColour) {
    // Comparing with the picture before the call catches stray pixels anywhere, not just near the
    // point.
    const QImage before = graph.canvas().image();
    graph.Graph_Point(10, 20, "R");
    int changed = 0;
    for (int y = 0; y < RxGraph::PictureHeight; ++y)
        for (int x = 0; x < RxGraph::PictureWidth; ++x)
            changed += graph.canvas().pixel(x, y) != before.pixel(x, y);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(graph.canvas().pixel(10, 20), Red);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(11, 21));

    // 255 - 225 = 30 in column 1, so the trace runs backwards from (11, 21), where the point left
    // the pen, and takes over its red.
    graph.bytePlot(225);
    EXPECT_EQ(graph.canvas().pixel(11, 21), Red);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(1, 30));
    EXPECT_TRUE(recording.messages().isEmpty());
}

TEST_F(RxGraphTest, GraphPointColours) {
    // "G" is the bright 0xFF00FF00, unlike the darker green of the second line series.
    const std::pair<const char*, QRgb> colours[] = {
        {"1", Black}, {"0", White}, {"R", Red}, {"G", 0xFF00FF00}, {"B", Blue}};
    for (const auto& [col, rgb] : colours) {
        graph.Graph_Point(40, 40, col);
        EXPECT_EQ(graph.canvas().pixel(40, 40), rgb) << col;
    }
    for (const char* wrong : {"X", "r", "", "RG"}) {
        // Sets a known pen colour first: a wrong colour name reports an error, yet the point is
        // still painted in the colour already in use. Names are case-sensitive and must match
        // whole.
        graph.Graph_Point(50, 50, "G");
        graph.Graph_Point(60, 60, wrong);
        EXPECT_EQ(graph.canvas().pixel(60, 60), 0xFF00FF00) << wrong;
    }
    EXPECT_EQ(recording.messages(), QStringList(4, "Scripting Error: wrong color! Use R,G,B,0 or 1"));
    graph.Graph_Point(std::numeric_limits<int>::max(), 5, "R");
    // The pen normally moves one right and one down. At the largest int x stays where it is
    // instead of overflowing, while y still goes from 5 to 6.
    EXPECT_EQ(graph.canvas().penPos(), QPoint(std::numeric_limits<int>::max(), 6));
}

TEST_F(RxGraphTest, GraphTextUsesTheFontColourTheGridLeft) {
    // The literal is split because a hex escape takes every hex digit that follows; unsplit, the C
    // would become part of the escape.
    graph.Graph_Text(20, 40,
                     "Temp \xB0"
                     "C");
    expectText(QString::fromUtf8("Temp °C"), 20, 40);
    EXPECT_EQ(count(Black), 0);
}

TEST_F(RxGraphTest, GraphClearLeavesABlankPictureWithDefaultsAndKeepsTheColumn) {
    graph.bytePlot(1);
    graph.bytePlot(2);
    graph.Graph_Point(5, 5, "R");
    graph.Graph_Clear();
    // Unlike clear, Graph_Clear leaves no grid behind and puts the pen at (0, 0). The column
    // survives, so the next byte goes to column 3.
    EXPECT_EQ(count(White), RxGraph::PictureWidth * RxGraph::PictureHeight);
    EXPECT_EQ(graph.canvas().penPos(), QPoint(0, 0));
    EXPECT_EQ(graph.canvas().penColor(), Black);
    EXPECT_EQ(graph.plotColumn(), 2);

    graph.Graph_Text(20, 40, "x");
    // The font colour is back to black too, so text drawn now differs from text on a fresh grid.
    EXPECT_GT(count(Black), 0);
    EXPECT_EQ(count(Grey), 0);

    graph.bytePlot(0);
    EXPECT_EQ(graph.plotColumn(), 3);
    EXPECT_EQ(graph.canvas().pixel(0, 0), Black);
}

TEST_F(RxGraphTest, GraphRxSetsThePlottingSwitch) {
    graph.Graph_Rx(true);
    EXPECT_TRUE(graph.plotting());
    graph.Graph_Rx(false);
    EXPECT_FALSE(graph.plotting());
}

TEST_F(RxGraphTest, TheStampNamesThePictureAndCoversAnEarlierOne) {
    EXPECT_EQ(graph.stamp(QDateTime(QDate(2013, 1, 16), QTime(9, 30, 5))), "Graph20130116093005.jpg");
    // The black set here must not show: the reference text is grey. Leftovers of the first stamp
    // would also break the comparison.
    graph.canvas().setFontColor(Black);
    // A year below 1000 is padded to four digits, both in the file name and in the picture.
    EXPECT_EQ(graph.stamp(QDateTime(QDate(987, 11, 2), QTime(23, 4, 0))), "Graph09871102230400.jpg");
    expectText("0987.11.02@23:04:00", 10, 257);
}

TEST_F(RxGraphTest, EveryDrawingTellsTheView) {
    int calls = 0;
    // Set after the fixture has drawn its grid, so that drawing is not counted. Each of the seven
    // calls below must report once, including linePlot with its several segments.
    graph.setChangedHandler([&] { ++calls; });
    graph.bytePlot(1);
    graph.linePlot("1");
    graph.Graph_Point(1, 1, "R");
    graph.Graph_Text(1, 1, "a");
    graph.Graph_Clear();
    graph.clear();
    graph.stamp(QDateTime::currentDateTime());
    EXPECT_EQ(calls, 7);
}

} // namespace corvane
