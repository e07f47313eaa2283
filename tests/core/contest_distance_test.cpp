// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/contest_distance.h"

#include "core/locator_cell.h"

#include <gtest/gtest.h>

#include <string>

namespace gridmark {
namespace {

struct ContestCase {
    const char *from;
    const char *to;
    double km;
    int points;
    double bearing;
};

void PrintTo(const ContestCase &c, std::ostream *os) { *os << c.from << "_" << c.to; }

class IaruDistanceTest : public ::testing::TestWithParam<ContestCase> {};

// Between the centres of the two locators, as the contest rule takes them.
TEST_P(IaruDistanceTest, ScoresTheCentresOfTheLocators)
{
    const ContestCase &c = GetParam();
    const GridPoint from = ParseLocator(c.from).cell.centre();
    const GridPoint to = ParseLocator(c.to).cell.centre();
    const ContestDistance d = IaruDistance(from.latDegrees(), from.longDegrees(), to.latDegrees(), to.longDegrees());
    EXPECT_NEAR(d.km, c.km, 0.0005);
    EXPECT_EQ(d.points, c.points);
    EXPECT_NEAR(d.bearing, c.bearing, 1e-6);
    EXPECT_NEAR(d.longKm, 111.2 * 360 - c.km, 0.0005);
    EXPECT_NEAR(d.longBearing, c.bearing < 180 ? c.bearing + 180 : c.bearing - 180, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Locators, IaruDistanceTest,
    ::testing::Values(
        // The rule's published example: 43.17 km, 44 points.
        ContestCase{"JO55WW", "JO65FR", 43.171, 44, 122.212173},
        ContestCase{"JO65FR", "JO55WW", 43.171, 44, 302.694829},
        ContestCase{"IO91WM", "JN58TD", 921.192, 922, 109.428337},
        ContestCase{"FN31PR", "JO62QM", 6226.921, 6227, 47.076061},
        ContestCase{"JO62QM", "JO62QM", 0, 1, 0},
        // Ten degrees due north and due south between field centres.
        ContestCase{"JJ", "JK", 1112, 1113, 0},
        ContestCase{"JK", "JJ", 1112, 1113, 180}),
    [](const auto &row) { return std::string(row.param.from) + "_" + row.param.to; });

TEST(IaruDistanceTest, PointsCutTheKilometresThenAddOne)
{
    // Exactly one degree of arc along a meridian: 111.2 km, 112 points.
    const ContestDistance d = IaruDistance(10, 20, 11, 20);
    EXPECT_NEAR(d.km, 111.2, 1e-9);
    EXPECT_EQ(d.points, 112);
}

TEST(IaruDistanceTest, DueEastAndWestAlongTheEquator)
{
    const ContestDistance east = IaruDistance(0, 10, 0, 12);
    EXPECT_NEAR(east.km, 222.4, 1e-9);
    EXPECT_NEAR(east.bearing, 90, 1e-9);
    const ContestDistance west = IaruDistance(0, 12, 0, 10);
    EXPECT_NEAR(west.bearing, 270, 1e-9);
    EXPECT_NEAR(west.longBearing, 90, 1e-9);
}

// At these latitudes the cosine of the arc comes out one rounding step past
// 1 for the point itself and past -1 for its antipode.
TEST(IaruDistanceTest, SamePointAndAntipodeStayFinite)
{
    const ContestDistance same = IaruDistance(-12, 10, -12, 10);
    EXPECT_EQ(same.km, 0);
    EXPECT_EQ(same.points, 1);
    const ContestDistance antipode = IaruDistance(-12, 10, 12, -170);
    EXPECT_NEAR(antipode.km, 111.2 * 180, 1e-6);
    EXPECT_EQ(antipode.points, 20017);
}

struct ArcCase {
    const char *name;
    double lat1, long1, lat2, long2;
    double arcDegrees; // exact for these points
    int points;
};

void PrintTo(const ArcCase &c, std::ostream *os) { *os << c.name; }

class IaruArcEndsTest : public ::testing::TestWithParam<ArcCase> {};

// Near 0° and 180° of arc, where a cosine alone cannot tell the arc apart
// from its neighbours.
TEST_P(IaruArcEndsTest, KeepsTheArcToARoundingStep)
{
    const ArcCase &c = GetParam();
    const ContestDistance d = IaruDistance(c.lat1, c.long1, c.lat2, c.long2);
    EXPECT_NEAR(d.km, 111.2 * c.arcDegrees, 1e-9);
    EXPECT_EQ(d.points, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, IaruArcEndsTest,
    ::testing::Values(
        // The centres of AF and JM, and of JQ and AB, are antipodes.
        ArcCase{"antipodes_af_jm", -35, -170, 35, 10, 180, 20017},
        ArcCase{"antipodes_jq_ab", 75, 10, -75, -170, 180, 20017},
        ArcCase{"antipodes_off_the_grid_lines", 51.4, -0.3, -51.4, 179.7, 180, 20017},
        ArcCase{"a_centimetre_along_the_equator", 0, 0, 0, 1e-7, 1e-7, 1},
        ArcCase{"a_centimetre_along_a_meridian", 45, 7, 45 + 1e-7, 7, 1e-7, 1}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(IaruDistanceTest, DateLineFromBothSidesIsOnePlace)
{
    const ContestDistance d = IaruDistance(0, -180, 0, 180);
    EXPECT_EQ(d.km, 0);
    EXPECT_EQ(d.bearing, 0);
    const ContestDistance across = IaruDistance(10, 179, 10, -179);
    EXPECT_NEAR(across.km, IaruDistance(10, -1, 10, 1).km, 1e-9);
    EXPECT_NEAR(across.bearing, 89.826335, 1e-6);
}

} // namespace
} // namespace gridmark
