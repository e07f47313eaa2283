// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/great_circle.h"

#include <gtest/gtest.h>

#include <string>

namespace gridmark {
namespace {

// A point as the dials give it, at whole minutes.
struct DialPoint {
    int latDeg, latMin;
    bool south;
    int longDeg, longMin;
    bool west;
};

DmsPosition toPosition(const DialPoint &p)
{
    DmsPosition d;
    d.LatDeg = static_cast<std::int16_t>(p.latDeg);
    d.LatMin = static_cast<std::int16_t>(p.latMin);
    d.South = p.south;
    d.LongDeg = static_cast<std::int16_t>(p.longDeg);
    d.LongMin = static_cast<std::int16_t>(p.longMin);
    d.West = p.west;
    return d;
}

// The home point in decimal degrees, as distance mode captures it.
double homeLat(const DialPoint &p) { return (p.latDeg + p.latMin / 60.0) * (p.south ? -1 : 1); }
double homeLong(const DialPoint &p) { return (p.longDeg + p.longMin / 60.0) * (p.west ? -1 : 1); }

// The course from the home point to the target in decimal degrees, the
// target at whole minutes as GreatCircle takes it.
GreatCircleCourse wholeMinuteCourse(const DialPoint &home, const DialPoint &target)
{
    return GreatCircleBetween(homeLat(home), homeLong(home),
                              WholeMinuteDegrees(target.latDeg, target.latMin, target.south),
                              WholeMinuteDegrees(target.longDeg, target.longMin, target.west));
}

struct DistanceCase {
    const char *name;
    DialPoint home, target;
    int miles, km, bearing;
};

void PrintTo(const DistanceCase &c, std::ostream *os) { *os << c.name; }

class GreatCircleTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(GreatCircleTest, GivesMilesKmAndBearing)
{
    const DistanceCase &c = GetParam();
    const GreatCircleResult r = GreatCircle(homeLat(c.home), homeLong(c.home), toPosition(c.target));
    EXPECT_EQ(r.miles, static_cast<float>(c.miles));
    EXPECT_EQ(r.km, c.km);
    EXPECT_EQ(r.bearing, c.bearing);

    // Both points in decimal degrees give the window's figures too.
    const GreatCircleCourse course = wholeMinuteCourse(c.home, c.target);
    EXPECT_EQ(course.result.miles, static_cast<float>(c.miles));
    EXPECT_EQ(course.result.km, c.km);
    EXPECT_EQ(course.result.bearing, c.bearing);
}

constexpr DialPoint Frankfurt{50, 0, false, 10, 0, false};
constexpr DialPoint Origin{0, 0, false, 0, 0, false};

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, GreatCircleTest,
    ::testing::Values(
        DistanceCase{"north_east", Frankfurt, {52, 0, false, 14, 0, false}, 222, 357, 50},
        DistanceCase{"south_east", Frankfurt, {47, 30, false, 13, 0, false}, 220, 354, 141},
        DistanceCase{"south_west", Frankfurt, {48, 0, false, 7, 0, false}, 194, 312, 226},
        DistanceCase{"north_west", Frankfurt, {52, 30, false, 6, 0, false}, 244, 393, 317},
        DistanceCase{"due_north", Frankfurt, {53, 0, false, 10, 0, false}, 207, 333, 0},
        DistanceCase{"due_south", Frankfurt, {47, 0, false, 10, 0, false}, 207, 333, 180},
        DistanceCase{"east_on_parallel", Frankfurt, {50, 0, false, 11, 0, false}, 44, 71, 90},
        DistanceCase{"west_on_parallel", Frankfurt, {50, 0, false, 9, 0, false}, 44, 71, 270},
        DistanceCase{"just_west_of_north", Frankfurt, {58, 0, false, 9, 56, false}, 553, 890, 360},
        DistanceCase{"home_itself", Frankfurt, Frankfurt, 0, 0, 0},
        DistanceCase{"equator_east", Origin, {0, 0, false, 5, 0, false}, 345, 555, 90},
        DistanceCase{"equator_west", Origin, {0, 0, false, 5, 0, true}, 345, 555, 270},
        DistanceCase{"across_date_line", {0, 0, false, 170, 0, false}, {0, 0, false, 170, 0, true}, 1382, 2224, 90},
        DistanceCase{"across_date_line_back", {0, 0, false, 170, 0, true}, {0, 0, false, 170, 0, false}, 1382, 2224, 270},
        DistanceCase{"date_line_north_east", {10, 0, false, 175, 0, false}, {12, 0, false, 175, 0, true}, 692, 1114, 78},
        DistanceCase{"beyond_quarter_circle", Frankfurt, {35, 0, true, 150, 0, true}, 10992, 17689, 308},
        DistanceCase{"antipodal_on_equator", {0, 0, false, 10, 0, true}, {0, 0, false, 170, 0, false}, 12436, 20013, 90},
        // Exactly -180 degrees of longitude: due west, the mirror of the row above.
        DistanceCase{"antipodal_on_equator_westward", {0, 0, false, 170, 0, false}, {0, 0, false, 10, 0, true}, 12436,
                     20013, 270},
        DistanceCase{"comparison_point_on_equator", {10, 0, false, 0, 0, false}, {0, 6, true, 10, 0, false}, 980, 1577, 135}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(GreatCircleHomeTest, HomeAgainstItselfIsZeroEverywhere)
{
    for (int latDeg = 0; latDeg <= 89; latDeg += 7) {
        for (int longDeg = 0; longDeg <= 179; longDeg += 11) {
            for (int min : {0, 31, 59}) {
                for (int hemisphere = 0; hemisphere < 4; ++hemisphere) {
                    const DialPoint p{latDeg, min, (hemisphere & 1) != 0, longDeg, min, (hemisphere & 2) != 0};
                    const GreatCircleResult r = GreatCircle(homeLat(p), homeLong(p), toPosition(p));
                    ASSERT_EQ(r.miles, 0.0f) << latDeg << " " << longDeg << " " << min << " " << hemisphere;
                    ASSERT_EQ(r.km, 0);
                    ASSERT_EQ(r.bearing, 0);
                }
            }
        }
    }
}

TEST(GreatCircleSecondsTest, TargetSecondsChangeNothing)
{
    const DialPoint home{50, 0, false, 10, 0, false};
    const DialPoint targets[] = {{52, 0, false, 14, 0, false}, {35, 0, true, 150, 0, true}, {48, 0, false, 7, 0, false}};
    for (const DialPoint &t : targets) {
        const DmsPosition plain = toPosition(t);
        const GreatCircleResult want = GreatCircle(homeLat(home), homeLong(home), plain);
        for (int sec : {1, 30, 59}) {
            DmsPosition withSeconds = plain;
            withSeconds.LatSec = static_cast<std::int16_t>(sec);
            withSeconds.LongSec = static_cast<std::int16_t>(sec);
            const GreatCircleResult got = GreatCircle(homeLat(home), homeLong(home), withSeconds);
            EXPECT_EQ(got.miles, want.miles);
            EXPECT_EQ(got.km, want.km);
            EXPECT_EQ(got.bearing, want.bearing);
        }
    }
}

TEST(GreatCircleQuarterTest, NearlyQuarterCircleApartStaysFinite)
{
    // Ninety degrees of longitude along the equator: the cosine is within
    // rounding of zero and the quotient in the arc step becomes huge.
    const GreatCircleResult r = GreatCircle(0, 0, toPosition({0, 0, false, 90, 0, false}));
    EXPECT_NEAR(r.miles, 90 * 60 * 1.15152, 1.0);
    EXPECT_EQ(r.bearing, 90);
}

struct DecimalCase {
    const char *name;
    double homeLat, homeLong, targetLat, targetLong;
    int miles, km, bearing;
};

void PrintTo(const DecimalCase &c, std::ostream *os) { *os << c.name; }

class GreatCircleBetweenTest : public ::testing::TestWithParam<DecimalCase> {};

// What the dials would cut to whole minutes counts here.
TEST_P(GreatCircleBetweenTest, KeepsSecondsAndDecimalsOfBothPoints)
{
    const DecimalCase &c = GetParam();
    const GreatCircleResult r = GreatCircleBetween(c.homeLat, c.homeLong, c.targetLat, c.targetLong).result;
    EXPECT_EQ(r.miles, static_cast<float>(c.miles));
    EXPECT_EQ(r.km, c.km);
    EXPECT_EQ(r.bearing, c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    Points, GreatCircleBetweenTest,
    ::testing::Values(
        // 1.5 minutes of arc: 1.73 miles; at whole minutes it would be 1 mile, 2 km.
        DecimalCase{"target_seconds", 0, 0, 0, 1.5 / 60, 2, 3, 90},
        DecimalCase{"home_seconds", 0, 1.5 / 60, 0, 0, 2, 3, 270},
        DecimalCase{"tenth_of_a_degree", 0, 0, 0, 0.1, 7, 11, 90},
        DecimalCase{"decimal_north", 50.25, 10, 50.75, 10, 35, 56, 0}),
    [](const auto &row) { return std::string(row.param.name); });

class GreatCircleLongPathTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(GreatCircleLongPathTest, GoesTheRestOfTheCircleTheOtherWay)
{
    const DistanceCase &c = GetParam();
    const GreatCircleLongPath path = LongPathOf(wholeMinuteCourse(c.home, c.target));
    EXPECT_EQ(path.miles, static_cast<float>(c.miles));
    EXPECT_EQ(path.km, c.km);
    EXPECT_EQ(path.bearing, c.bearing);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, GreatCircleLongPathTest,
    ::testing::Values(
        // 360 - 3.2143 degrees of arc; the km pass 16 bits.
        DistanceCase{"north_east", Frankfurt, {52, 0, false, 14, 0, false}, 24651, 39671, 230},
        DistanceCase{"due_south_turns_north", Frankfurt, {47, 0, false, 10, 0, false}, 24666, 39695, 0},
        DistanceCase{"just_west_of_north_turns_south", Frankfurt, {58, 0, false, 9, 56, false}, 24320, 39138, 180},
        DistanceCase{"antipodal_on_equator", {0, 0, false, 10, 0, true}, {0, 0, false, 170, 0, false}, 12436, 20013,
                     270},
        DistanceCase{"home_itself_is_a_whole_circle", Frankfurt, Frankfurt, 24873, 40028, 180}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
