// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/locator.h"

#include <gtest/gtest.h>

namespace gridmark {
namespace {

struct EncodeCase {
    const char *name;
    DmsPosition position;
    const char *locator;
};

// Latitude degrees, minutes, seconds, south; longitude degrees, minutes, seconds, west.
DmsPosition at(int latDeg, int latMin, int latSec, bool south, int longDeg, int longMin, int longSec, bool west)
{
    return DmsPosition{static_cast<std::int16_t>(latDeg), static_cast<std::int16_t>(latMin),
                       static_cast<std::int16_t>(latSec), south, static_cast<std::int16_t>(longDeg),
                       static_cast<std::int16_t>(longMin), static_cast<std::int16_t>(longSec), west};
}

void PrintTo(const EncodeCase &c, std::ostream *os) { *os << c.name; }

class EncodeLocatorTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeLocatorTest, GivesTheLocatorOfTheCellHoldingThePosition)
{
    EXPECT_EQ(EncodeLocator(GetParam().position), GetParam().locator);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EncodeLocatorTest,
    ::testing::Values(
        EncodeCase{"ordinary", at(29, 39, 35, true, 30, 24, 0, false), "KG50EI"},
        EncodeCase{"origin_north_east", at(0, 0, 0, false, 0, 0, 0, false), "JJ00AA"},
        EncodeCase{"origin_south_west", at(0, 0, 0, true, 0, 0, 0, true), "JJ00AA"},
        EncodeCase{"one_second_south_west", at(0, 0, 1, true, 0, 0, 1, true), "II99XX"},
        EncodeCase{"largest_north_east", at(89, 59, 59, false, 179, 59, 59, false), "RR99XX"},
        EncodeCase{"largest_south_west", at(89, 59, 59, true, 179, 59, 59, true), "AA00AA"},
        EncodeCase{"subsquare_edges_north_east", at(2, 30, 0, false, 30, 25, 0, false), "KJ52FM"},
        EncodeCase{"field_edge_south", at(30, 0, 0, true, 30, 20, 0, false), "KG50EA"},
        EncodeCase{"subsquare_edges_south_east", at(29, 57, 30, true, 32, 5, 0, false), "KG60BB"},
        EncodeCase{"subsquare_edges_cape", at(33, 55, 0, true, 18, 25, 0, false), "JF96FC"},
        EncodeCase{"just_west_of_greenwich", at(51, 30, 0, false, 0, 7, 30, true), "IO91WM"},
        EncodeCase{"west_and_north", at(40, 42, 51, false, 74, 0, 21, true), "FN20XR"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(EncodeLocatorTest, HemisphereFlagAloneChangesTheLocator)
{
    const DmsPosition north = at(29, 39, 35, false, 30, 24, 0, false);
    DmsPosition south = north;
    south.South = true;
    DmsPosition west = north;
    west.West = true;
    EXPECT_EQ(EncodeLocator(north), "KL59EP");
    EXPECT_EQ(EncodeLocator(south), "KG50EI");
    EXPECT_EQ(EncodeLocator(west), "HL49TP");
}

TEST(ToDecimalDegreesTest, NegatesEveryPartAndNudgesNorthOrEast)
{
    EXPECT_DOUBLE_EQ(ToDecimalDegrees(30, 24, 0, false), 30.4 + Epsilon);
    EXPECT_DOUBLE_EQ(ToDecimalDegrees(29, 39, 36, true), -29.66 + Epsilon);
    EXPECT_EQ(ToDecimalDegrees(0, 0, 0, true), Epsilon);
    // The nudge is one millionth of a degree.
    EXPECT_EQ(ToDecimalDegrees(0, 0, 0, false), 0.000001);
}

} // namespace
} // namespace gridmark
