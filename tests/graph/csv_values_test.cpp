/*
 * Checks the steps that turn a line of comma separated text into graph heights: cutting the list,
 * reading whole numbers, rounding, and scaling. seriesValue joins the last three and gives 255
 * minus the rounded product of value and scale, so larger values lie higher in the picture. A bad
 * value counts as 0, while a bad scale or a result beyond 32 bits gives no value at all.
 */
#include "graph/CsvValues.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {
using Pieces = std::vector<std::string>;
// Fixed locales keep the results independent of the machine's settings.
const QLocale C(QLocale::C);
const QLocale German(QLocale::German, QLocale::Germany);
} // namespace

TEST(CommaList, CutsAtEveryCommaAndKeepsBlanks) {
    EXPECT_EQ(splitCommaList("1,2,3"), (Pieces{"1", "2", "3"}));
    EXPECT_EQ(splitCommaList("1,,3"), (Pieces{"1", "", "3"}));
    // There is one piece more than there are commas, so empty text gives one empty piece.
    EXPECT_EQ(splitCommaList(""), (Pieces{""}));
    EXPECT_EQ(splitCommaList(","), (Pieces{"", ""}));
    EXPECT_EQ(splitCommaList("12 , 34,"), (Pieces{"12 ", " 34", ""}));
    EXPECT_EQ(splitCommaList("no comma"), (Pieces{"no comma"}));
}

TEST(WholeNumber, ReadsDecimalAndDollarHexAndCountsAnythingElseAsZero) {
    EXPECT_EQ(wholeNumber("10"), 10);
    EXPECT_EQ(wholeNumber("   42"), 42);
    EXPECT_EQ(wholeNumber("-17"), -17);
    EXPECT_EQ(wholeNumber("+5"), 5);
    EXPECT_EQ(wholeNumber("$1F"), 31);
    EXPECT_EQ(wholeNumber("$ff"), 255);
    EXPECT_EQ(wholeNumber("-$10"), -16);
    // Hex digits fill the 32 bits including the sign, so this is -1, while the decimal 2147483648
    // below is out of range and gives 0.
    EXPECT_EQ(wholeNumber("$FFFFFFFF"), -1);
    EXPECT_EQ(wholeNumber("2147483647"), 2147483647);
    EXPECT_EQ(wholeNumber("-2147483648"), -2147483647 - 1);

    // Leading blanks are accepted, but a trailing blank or a leading tab is not.
    for (const char* zero : {"", "   ", "1.5", "12 ", "abc", "$", "-", "1F", "$1G", "0x1F", "2147483648",
                             "$100000000", "99999999999999999999", "4 2", "\t7"})
        EXPECT_EQ(wholeNumber(zero), 0) << '"' << zero << '"';
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    // -0.5 may round to negative zero, which compares equal to 0.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, 0},  {-1.5, -2},
                                               {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(roundHalfEven(in), out) << in;
}

TEST(SeriesValue, ScalesRoundsAndTurnsTheAxis) {
    EXPECT_EQ(seriesValue("10", "1.0", C), 245);
    EXPECT_EQ(seriesValue("200", "2", C), -145);
    EXPECT_EQ(seriesValue("5", "0.5", C), 253);  // 2.5 -> 2
    EXPECT_EQ(seriesValue("7", "0.5", C), 251);  // 3.5 -> 4
    EXPECT_EQ(seriesValue("-3", "0.5", C), 257); // -1.5 -> -2
    // "1.5" is no whole number and counts as 0, which leaves 255.
    EXPECT_EQ(seriesValue("1.5", "1.0", C), 255);
    // $10 is 16 and the scale is 10, blanks around it allowed: 255 - 160 = 95.
    EXPECT_EQ(seriesValue("$10", " 1e1 ", C), 95);
}

TEST(SeriesValue, FailsOnAScaleThatIsNoNumberOrAResultBeyond32Bits) {
    EXPECT_EQ(seriesValue("1", "abc", C), std::nullopt);
    EXPECT_EQ(seriesValue("1", "", C), std::nullopt);
    EXPECT_EQ(seriesValue("1", "1,000", C), std::nullopt);
    EXPECT_EQ(seriesValue("2147483647", "2", C), std::nullopt);
    EXPECT_EQ(seriesValue("1", "inf", C), std::nullopt);
    EXPECT_EQ(seriesValue("1", "nan", C), std::nullopt);
    // The product fits, but 255 minus it does not.
    EXPECT_EQ(seriesValue("-2147483393", "1", C), std::nullopt);
    // 255 + 2147483392 is exactly the largest 32-bit value; one more fails, as above.
    EXPECT_EQ(seriesValue("-2147483392", "1", C), 2147483647);
}

TEST(SeriesValue, ReadsTheScaleInTheGivenNumberFormat) {
    EXPECT_EQ(seriesValue("10", "1,5", German), 240);
    EXPECT_EQ(seriesValue("10", "0,25", German), 253); // 2.5 -> 2
    // The point is no decimal sign in German, and the scale is refused instead of being read as
    // 15.
    EXPECT_EQ(seriesValue("10", "1.5", German), std::nullopt);
    EXPECT_EQ(seriesValue("10", "1,5", C), std::nullopt);
}

} // namespace corvane
