#include "remote/DateTimeText.h"
#include "remote/LineModeBuffer.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {

namespace {
struct Taken {
    std::vector<std::string> lines;
    std::string rest;
    bool overLimit;
};

// Feeds the pieces one at a time, as separate reads, and takes what came out.
Taken run(const std::vector<std::string>& pieces) {
    LineModeBuffer buffer;
    Taken out;
    for (const std::string& piece : pieces)
        buffer.feed(piece);
    while (auto line = buffer.takeLine())
        out.lines.push_back(*line);
    out.overLimit = buffer.overLimit();
    out.rest = buffer.takeRemainder();
    return out;
}

using Lines = std::vector<std::string>;
} // namespace

TEST(LineModeBuffer, CollectsCrLfLinesWithEditing) {
    struct Case {
        std::vector<std::string> pieces;
        Lines lines;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {{"AT\r\n"}, {"AT\r\n"}, ""},
        {{"A", "T", "\r", "\n"}, {"AT\r\n"}, ""},
        {{"one\r\ntwo\r\nthr"}, {"one\r\n", "two\r\n"}, "thr"},
        {{"\r\n\r\n"}, {"\r\n", "\r\n"}, ""},
        {{"A\nB\rC\r\n"}, {"A\nB\rC\r\n"}, ""}, // a lone LF or CR does not end a line
        {{"A\r\r\n"}, {"A\r\r\n"}, ""},
        {{"AB", "\b", "C\r\n"}, {"AC\r\n"}, ""}, // backspace edits the pending line
        {{"\b\bX\r\n"}, {"X\r\n"}, ""},          // ... and does nothing on an empty one
        {{"ok\r\n\bZ"}, {"ok\r\n"}, "Z"},        // ... nor on a finished line
        {{"AB\r\b\n"}, {}, "AB\n"},              // a CR taken back leaves no line end
        {{"A\tB\r\n"}, {"A       B\r\n"}, ""},   // TAB fills to the next multiple of 8
        {{"12345678\tX"}, {}, "12345678        X"},
        {{"\t\t"}, {}, std::string(16, ' ')},
        {{std::string("\0\xFF\x1A", 3) + "\r\n"}, {std::string("\0\xFF\x1A\r\n", 5)}, ""},
    };
    for (const Case& c : cases) {
        const Taken t = run(c.pieces);
        EXPECT_EQ(t.lines, c.lines);
        EXPECT_EQ(t.rest, c.rest);
        EXPECT_FALSE(t.overLimit);
    }
}

TEST(LineModeBuffer, LimitCountsOnlyTheUnfinishedLine) {
    const std::string eighty(80, 'x');
    EXPECT_FALSE(run({eighty}).overLimit);
    EXPECT_TRUE(run({eighty, "y"}).overLimit);
    EXPECT_FALSE(run({eighty + "y", "\b"}).overLimit);
    EXPECT_FALSE(run({std::string(72, 'x'), "\t"}).overLimit); // the TAB's blanks count
    EXPECT_TRUE(run({std::string(80, 'x'), "\t"}).overLimit);
    const Taken longLine = run({std::string(5000, 'L') + "\r\n" + eighty});
    EXPECT_EQ(longLine.lines, Lines{std::string(5000, 'L') + "\r\n"});
    EXPECT_FALSE(longLine.overLimit);

    LineModeBuffer buffer;
    buffer.feed(eighty + "zz\r\nq");
    buffer.clear();
    EXPECT_FALSE(buffer.takeLine());
    EXPECT_EQ(buffer.takeRemainder(), "");
}

TEST(DurationText, CountsHoursPastADay) {
    EXPECT_EQ(durationText(0), "00:00:00");
    EXPECT_EQ(durationText(59'999), "00:00:59");
    EXPECT_EQ(durationText(3'723'000), "01:02:03");
    EXPECT_EQ(durationText(90'061'000), "25:01:01");
    EXPECT_EQ(durationText(-5'000), "00:00:00");
}

} // namespace corvane
