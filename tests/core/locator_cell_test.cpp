// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/locator_cell.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace gridmark {
namespace {

constexpr std::array<int, 5> Lengths{2, 4, 6, 8, 10};

struct DecimalCase {
    const char *name;
    double lat, lon;
    const char *locator; // ten characters; shorter precisions are its prefixes
};

void PrintTo(const DecimalCase &c, std::ostream *os) { *os << c.name; }

class EncodeDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(EncodeDecimalTest, EveryPrecisionIsAPrefixOfTheLongest)
{
    const DecimalCase &c = GetParam();
    for (const int length : Lengths)
        EXPECT_EQ(EncodeLocatorAt(c.lat, c.lon, length).view(), std::string(c.locator).substr(0, length)) << length;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, EncodeDecimalTest,
    ::testing::Values(
        DecimalCase{"origin", 0, 0, "JJ00AA00AA"},
        DecimalCase{"just_south_west_of_origin", -0.0001, -0.0001, "II99XX99XX"},
        // 51°30'45" N lies on an edge of the eighth character; the double
        // nearest 51.5125 is just below it, and the nudge carries it over.
        DecimalCase{"london_on_an_edge", 51.5125, -0.1333, "IO91WM43AA"},
        DecimalCase{"cape_town", -33.9249, 18.4241, "JF96FB08VA"},
        DecimalCase{"south_west_end", -90, -180, "AA00AA00AA"},
        DecimalCase{"north_pole_and_date_line", 90, 180, "AR09AX09AX"},
        DecimalCase{"just_short_of_the_date_line", 0, 179.9999, "RJ90XA90XA"},
        DecimalCase{"west_edge_of_a_tenth_cell", 0, -5.0 / 3600, "IJ90XA90UA"},
        DecimalCase{"nan_counts_as_zero", std::nan(""), std::nan(""), "JJ00AA00AA"}),
    [](const auto &row) { return std::string(row.param.name); });

// Latitude degrees, minutes, seconds, south; longitude degrees, minutes, seconds, west.
DmsPosition at(int latDeg, int latMin, int latSec, bool south, int longDeg, int longMin, int longSec, bool west)
{
    return DmsPosition{static_cast<std::int16_t>(latDeg), static_cast<std::int16_t>(latMin),
                       static_cast<std::int16_t>(latSec), south, static_cast<std::int16_t>(longDeg),
                       static_cast<std::int16_t>(longMin), static_cast<std::int16_t>(longSec), west};
}

// Whole seconds counted from the grid's south or west end, cut into the
// characters of exact cells: sizes in seconds, the last two as fractions.
std::string exactLongitude(long fromWest)
{
    const long tenths = fromWest % 30 * 4 / 5; // 1.25" cells
    return {static_cast<char>('A' + fromWest / 72000), static_cast<char>('0' + fromWest % 72000 / 7200),
            static_cast<char>('A' + fromWest % 7200 / 300), static_cast<char>('0' + fromWest % 300 / 30),
            static_cast<char>('A' + tenths)};
}

std::string exactLatitude(long fromSouth)
{
    const long tenths = fromSouth % 15 * 8 / 5; // 0.625" cells
    return {static_cast<char>('A' + fromSouth / 36000), static_cast<char>('0' + fromSouth % 36000 / 3600),
            static_cast<char>('A' + fromSouth % 3600 / 150), static_cast<char>('0' + fromSouth % 150 / 15),
            static_cast<char>('A' + tenths)};
}

std::string interleave(const std::string &lon, const std::string &lat)
{
    std::string text;
    for (std::size_t i = 0; i < lon.size(); ++i) {
        text += lon[i];
        text += lat[i];
    }
    return text;
}

// Every whole second of one axis, both hemispheres: the position counted
// exactly, the same position in decimal degrees, and the six characters
// the window shows must all agree.
void sweepWholeSeconds(bool longitude)
{
    const int degrees = longitude ? MaxLongitude : MaxLatitude;
    int mismatches = 0;
    for (const bool negative : {false, true}) {
        for (int total = 0; total < degrees * 3600; ++total) {
            const int deg = total / 3600, min = total / 60 % 60, sec = total % 60;
            // The other axis stays at 12°00'00" N or 30°00'00" E.
            const DmsPosition p = longitude ? at(12, 0, 0, false, deg, min, sec, negative)
                                            : at(deg, min, sec, negative, 30, 0, 0, false);
            const long fromEnd = degrees * 3600L + (negative ? -total : total);
            const std::string want = longitude ? interleave(exactLongitude(fromEnd), exactLatitude(102 * 3600))
                                               : interleave(exactLongitude(210 * 3600), exactLatitude(fromEnd));
            const double decimal = (deg + min / 60.0 + sec / 3600.0) * (negative ? -1 : 1);
            const LocatorText exact = EncodeLocatorAt(p, 10);
            const LocatorText fromDecimal =
                longitude ? EncodeLocatorAt(12.0, decimal, 10) : EncodeLocatorAt(decimal, 30.0, 10);
            if (exact.view() != want || fromDecimal.view() != want ||
                EncodeLocatorAt(p, 6).view() != EncodeLocator(p)) {
                if (++mismatches <= 5)
                    ADD_FAILURE() << total << "s " << (negative ? "south or west" : "north or east") << ": exact "
                                  << exact.view() << ", decimal " << fromDecimal.view() << ", window "
                                  << EncodeLocator(p) << ", want " << want;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(EncodeLocatorAtSweepTest, EveryWholeSecondOfLongitudeAgreesWithTheWindow) { sweepWholeSeconds(true); }

TEST(EncodeLocatorAtSweepTest, EveryWholeSecondOfLatitudeAgreesWithTheWindow) { sweepWholeSeconds(false); }

// An angle as ticks: sign, degrees, minutes, seconds and sixteenths of a second.
constexpr std::int32_t ticks(int sign, int deg, int min, int sec, int sixteenths = 0)
{
    return sign * (((deg * 60 + min) * 60 + sec) * TicksPerSecond + sixteenths);
}

struct CellCase {
    const char *text;
    const char *upper;
    GridPoint corner, centre;
};

void PrintTo(const CellCase &c, std::ostream *os) { *os << c.text; }

class ParseLocatorTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(ParseLocatorTest, GivesTheCornerAndCentreExactly)
{
    const CellCase &c = GetParam();
    const LocatorParse parse = ParseLocator(c.text);
    ASSERT_TRUE(parse.ok()) << DescribeLocatorProblem(parse.problem).view();
    EXPECT_EQ(parse.cell.text.view(), c.upper);
    EXPECT_EQ(parse.cell.corner, c.corner);
    EXPECT_EQ(parse.cell.centre(), c.centre);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ParseLocatorTest,
    ::testing::Values(
        CellCase{"JJ", "JJ", {0, 0}, {ticks(1, 5, 0, 0), ticks(1, 10, 0, 0)}},
        CellCase{"aa", "AA", {ticks(-1, 90, 0, 0), ticks(-1, 180, 0, 0)},
                 {ticks(-1, 85, 0, 0), ticks(-1, 170, 0, 0)}},
        CellCase{"JO62", "JO62", {ticks(1, 52, 0, 0), ticks(1, 12, 0, 0)}, {ticks(1, 52, 30, 0), ticks(1, 13, 0, 0)}},
        CellCase{"FN20", "FN20", {ticks(1, 40, 0, 0), ticks(-1, 76, 0, 0)}, {ticks(1, 40, 30, 0), ticks(-1, 75, 0, 0)}},
        CellCase{"KG50EI", "KG50EI", {ticks(-1, 29, 40, 0), ticks(1, 30, 20, 0)},
                 {ticks(-1, 29, 38, 45), ticks(1, 30, 22, 30)}},
        CellCase{"RR99XX", "RR99XX", {ticks(1, 89, 57, 30), ticks(1, 179, 55, 0)},
                 {ticks(1, 89, 58, 45), ticks(1, 179, 57, 30)}},
        CellCase{"io91wm43", "IO91WM43", {ticks(1, 51, 30, 45), ticks(-1, 0, 8, 0)},
                 {ticks(1, 51, 30, 52, 8), ticks(-1, 0, 7, 45)}},
        CellCase{"IO91WM43AA", "IO91WM43AA", {ticks(1, 51, 30, 45), ticks(-1, 0, 8, 0)},
                 {ticks(1, 51, 30, 45, 5), ticks(-1, 0, 7, 59, 6)}},
        CellCase{"II99XX99XX", "II99XX99XX", {ticks(-1, 0, 0, 0, 10), ticks(-1, 0, 0, 1, 4)},
                 {ticks(-1, 0, 0, 0, 5), ticks(-1, 0, 0, 0, 10)}},
        CellCase{"RR99XX99XX", "RR99XX99XX", {ticks(1, 89, 59, 59, 6), ticks(1, 179, 59, 58, 12)},
                 {ticks(1, 89, 59, 59, 11), ticks(1, 179, 59, 59, 6)}}),
    [](const auto &row) { return std::string(row.param.upper); });

struct ProblemCase {
    const char *name;
    const char *text;
    LocatorProblem::Fault fault;
    int position;
    char found;
    const char *reason;
};

void PrintTo(const ProblemCase &c, std::ostream *os) { *os << c.name; }

class LocatorProblemTest : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(LocatorProblemTest, NamesTheFirstBadCharacterThenTheLength)
{
    const ProblemCase &c = GetParam();
    const LocatorParse parse = ParseLocator(c.text);
    EXPECT_FALSE(parse.ok());
    EXPECT_EQ(parse.problem.fault, c.fault);
    EXPECT_EQ(parse.problem.position, c.position);
    EXPECT_EQ(parse.problem.found, c.found);
    EXPECT_EQ(DescribeLocatorProblem(parse.problem).view(), c.reason);
}

constexpr auto Character = LocatorProblem::Fault::Character;
constexpr auto Length = LocatorProblem::Fault::Length;
constexpr const char *LengthReason = "must have 2, 4, 6, 8 or 10 characters";

INSTANTIATE_TEST_SUITE_P(
    Texts, LocatorProblemTest,
    ::testing::Values(
        ProblemCase{"empty", "", Length, 0, 0, LengthReason},
        ProblemCase{"one", "J", Length, 0, 0, LengthReason},
        ProblemCase{"three", "JO6", Length, 0, 0, LengthReason},
        ProblemCase{"five", "JO62Q", Length, 0, 0, LengthReason},
        ProblemCase{"seven", "JO62QM4", Length, 0, 0, LengthReason},
        ProblemCase{"nine", "JO62QM43a", Length, 0, 0, LengthReason},
        ProblemCase{"twelve", "JO62QM43AAAA", Length, 0, 0, LengthReason},
        ProblemCase{"field_past_r", "SO", Character, 1, 'S', "character 1 must be a letter from A to R"},
        ProblemCase{"field_lower_past_r", "js", Character, 2, 's', "character 2 must be a letter from A to R"},
        ProblemCase{"square_letter", "JOA2", Character, 3, 'A', "character 3 must be a digit from 0 to 9"},
        ProblemCase{"square_past_9", "JO6:", Character, 4, ':', "character 4 must be a digit from 0 to 9"},
        ProblemCase{"subsquare_past_x", "JO62YM", Character, 5, 'Y', "character 5 must be a letter from A to X"},
        ProblemCase{"subsquare_digit", "JO62Q5", Character, 6, '5', "character 6 must be a letter from A to X"},
        ProblemCase{"extended_square_letter", "JO62QMA3", Character, 7, 'A', "character 7 must be a digit from 0 to 9"},
        ProblemCase{"extended_square_lower", "JO62QM4x", Character, 8, 'x', "character 8 must be a digit from 0 to 9"},
        ProblemCase{"extended_subsquare_past_x", "JO62QM43YA", Character, 9, 'Y',
                    "character 9 must be a letter from A to X"},
        ProblemCase{"extended_subsquare_digit", "JO62QM43A0", Character, 10, '0',
                    "character 10 must be a letter from A to X"},
        ProblemCase{"bad_character_before_bad_length", "JO 6Q", Character, 3, ' ',
                    "character 3 must be a digit from 0 to 9"}),
    [](const auto &row) { return std::string(row.param.name); });

struct DialCase {
    const char *locator;
    DmsPosition position;
    bool insideCell;
};

void PrintTo(const DialCase &c, std::ostream *os) { *os << c.locator; }

class DialPositionTest : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialPositionTest, GivesTheNearestWholeSecondToTheCentre)
{
    const DialCase &c = GetParam();
    const LocatorParse parse = ParseLocator(c.locator);
    ASSERT_TRUE(parse.ok());
    const DialPosition dial = LocatorDialPosition(parse.cell);
    EXPECT_EQ(dial.position, c.position);
    EXPECT_EQ(dial.insideCell, c.insideCell);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, DialPositionTest,
    ::testing::Values(
        DialCase{"JJ", at(5, 0, 0, false, 10, 0, 0, false), true},
        DialCase{"AA", at(85, 0, 0, true, 170, 0, 0, true), true},
        DialCase{"KG50EI", at(29, 38, 45, true, 30, 22, 30, false), true},
        DialCase{"RR99XX", at(89, 58, 45, false, 179, 57, 30, false), true},
        // 51°30'52.5": the half second goes north.
        DialCase{"IO91WM43", at(51, 30, 53, false, 0, 7, 45, true), true},
        DialCase{"KG50EI00", at(29, 39, 52, true, 30, 20, 15, false), true},
        DialCase{"IO91WM43AA", at(51, 30, 45, false, 0, 7, 59, true), true},
        // 1.25" to 1.875" north holds no whole second.
        DialCase{"JJ00AA00AC", at(0, 0, 2, false, 0, 0, 1, false), false},
        DialCase{"II99XX99XX", at(0, 0, 1, true, 0, 0, 1, true), false},
        // The rows at the poles reach 90°, which the dials cannot show.
        DialCase{"AR09AX09AX", at(89, 59, 59, false, 179, 59, 59, true), false},
        DialCase{"AA00AA00AA", at(89, 59, 59, true, 179, 59, 59, true), false}),
    [](const auto &row) { return std::string(row.param.locator); });

// The locator of `index` cells from the south or west end at ten
// characters, on one axis; the other axis stays in the cell of `other`.
std::string axisLocator(long index, bool longitude, const std::string &other)
{
    std::string own;
    long rest = index;
    const long sizes[] = {24L * 10 * 24 * 10, 24L * 10 * 24, 24L * 10, 24, 1};
    for (std::size_t k = 0; k < 5; ++k) {
        const LocatorPair pair = LocatorPairs[k];
        own += static_cast<char>(pair.first + rest / sizes[k]);
        rest %= sizes[k];
    }
    return longitude ? interleave(own, other) : interleave(other, own);
}

// Every ten-character cell along each axis: the dials land inside the
// cell, or, only where no whole second the dials can show lies in it,
// inside the eight-character cell and no more than half a second from the
// centre's nearest second.
void sweepAxis(bool longitude)
{
    const long cells = 18L * 10 * 24 * 10 * 24;
    const std::int32_t limit = (longitude ? MaxLongitude : MaxLatitude) * 3600 - 1;
    int mismatches = 0;
    for (long i = 0; i < cells; ++i) {
        const std::string text = axisLocator(i, longitude, "J0A0A");
        const LocatorParse parse = ParseLocator(text);
        const DialPosition dial = LocatorDialPosition(parse.cell);
        const std::string back(EncodeLocatorAt(dial.position, 10).view());

        const std::int32_t low = longitude ? parse.cell.corner.longTicks : parse.cell.corner.latTicks;
        const std::int32_t size = longitude ? parse.cell.widthTicks : parse.cell.heightTicks;
        bool hasSecond = false;
        for (std::int32_t t = low; t < low + size; ++t)
            hasSecond = hasSecond || (t % TicksPerSecond == 0 && t / TicksPerSecond >= -limit &&
                                      t / TicksPerSecond <= limit);
        const bool good = parse.ok() && dial.insideCell ? back == text : !hasSecond && back.substr(0, 8) == text.substr(0, 8);
        if (!good || dial.insideCell != hasSecond) {
            if (++mismatches <= 5)
                ADD_FAILURE() << text << " -> " << back << (dial.insideCell ? " inside" : " outside");
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DialPositionSweepTest, EveryTenCharacterCellOfLongitude) { sweepAxis(true); }

TEST(DialPositionSweepTest, EveryTenCharacterCellOfLatitude) { sweepAxis(false); }

TEST(DialPositionSweepTest, EveryShorterCellHoldsItsDialPosition)
{
    int mismatches = 0;
    for (const int length : {2, 4, 6, 8}) {
        const int pairs = length / 2;
        long cells = 1;
        for (int k = 0; k < pairs; ++k)
            cells *= LocatorPairs[static_cast<std::size_t>(k)].count();
        for (const bool longitude : {true, false}) {
            for (long i = 0; i < cells; ++i) {
                long scaled = i;
                for (int k = pairs; k < 5; ++k)
                    scaled *= LocatorPairs[static_cast<std::size_t>(k)].count();
                const std::string text = axisLocator(scaled, longitude, "R9X9X").substr(0, length);
                const LocatorParse parse = ParseLocator(text);
                const DialPosition dial = LocatorDialPosition(parse.cell);
                if (!parse.ok() || !dial.insideCell || EncodeLocatorAt(dial.position, length).view() != text) {
                    if (++mismatches <= 5)
                        ADD_FAILURE() << text << " -> " << EncodeLocatorAt(dial.position, length).view();
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace gridmark
