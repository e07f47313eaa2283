// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "geodesic/wgs84_course.h"

#include <gtest/gtest.h>

#include <string>

namespace gridmark {
namespace {

constexpr double Millimetre = 1e-3;
constexpr double AzimuthTolerance = 1e-9; // degrees; 0.2 mm sideways at 10,000 km

struct ReferenceCase {
    const char *name;
    double lat1, long1, lat2, long2;
    double metres, azi1, azi2; // azimuths as published, -180 to 180, azi2 forward at point 2
};

void PrintTo(const ReferenceCase &c, std::ostream *os) { *os << c.name; }

class Wgs84ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(Wgs84ReferenceTest, MatchesThePublishedGeodesicToTheMillimetre)
{
    const ReferenceCase &c = GetParam();
    const EllipsoidCourse course = Wgs84Course(c.lat1, c.long1, c.lat2, c.long2);
    EXPECT_NEAR(course.metres, c.metres, Millimetre);
    EXPECT_NEAR(course.bearing, c.azi1 < 0 ? c.azi1 + 360 : c.azi1, AzimuthTolerance);
    // Looking back from the end is the forward azimuth there turned round.
    EXPECT_NEAR(course.backBearing, c.azi2 + 180 >= 360 ? c.azi2 - 180 : c.azi2 + 180, AzimuthTolerance);
}

// Lines from the GeodTest set published with GeographicLib, exact to far
// below a micrometre.
INSTANTIATE_TEST_SUITE_P(
    Published, Wgs84ReferenceTest,
    ::testing::Values(
        ReferenceCase{"long_across_the_equator", 6.96833, 52.74123, -7.39675, 206.17291, 17102477.2496958388,
                      92.581585386317712, 90.721692165923907},
        ReferenceCase{"long_in_the_south", -29.47124, 95.14681, -27.46601, -69.15955, 13487015.8381145492,
                      -163.779130441688382, -15.909335945554969},
        ReferenceCase{"medium_across_the_date_line", -19.79938, -174.47484, -11.99349, -154.35109,
                      2319004.8601169389, 71.167275780171533, 65.589099775199228},
        ReferenceCase{"from_high_south", -87.85331, 85.66836, 66.48646, 16.09921, 17286615.3147144645,
                      -65.120313040242748, -4.888658719272296}),
    [](const auto &row) { return std::string(row.param.name); });

struct DistanceCase {
    const char *name;
    double lat1, long1, lat2, long2;
    double metres;
};

void PrintTo(const DistanceCase &c, std::ostream *os) { *os << c.name; }

class Wgs84DistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(Wgs84DistanceTest, MatchesThePublishedDistanceToHalfAMillimetre)
{
    const DistanceCase &c = GetParam();
    EXPECT_NEAR(Wgs84Course(c.lat1, c.long1, c.lat2, c.long2).metres, c.metres, 0.5 * Millimetre);
}

// From GeographicLib's regression checks, which give the distance alone to
// half a millimetre: a very short line and nearly antipodal ones.
INSTANTIATE_TEST_SUITE_P(
    Published, Wgs84DistanceTest,
    ::testing::Values(
        DistanceCase{"seven_centimetres", 36.493349428792, 0, 36.49334942879201, .0000008, 0.072},
        DistanceCase{"nearly_antipodal_near_the_pole", 88.202499451857, 0, -88.202499451857,
                     179.981022032992859592, 20003898.214},
        DistanceCase{"nearly_antipodal_mid_latitude", 56.320923501171, 0, -56.320923501171,
                     179.664747671772880215, 19993558.287},
        DistanceCase{"nearly_antipodal_lower", 48.522876735459, 0, -48.52287673545898293, 179.599720456223079643,
                     19989144.774}),
    [](const auto &row) { return std::string(row.param.name); });

// A meridian and the equator close on themselves: the long path is the
// rest of the ellipse, whose whole length is published.
constexpr double MeridianLength = 4 * 10001965.7293; // metres, four quarter meridians
constexpr double EquatorLength = 40075016.6856;      // metres, 2π × 6378137

struct LongPathCase {
    const char *name;
    double lat1, long1, lat2, long2;
    double circuit;
    double longBearing;
};

void PrintTo(const LongPathCase &c, std::ostream *os) { *os << c.name; }

class Wgs84LongPathTest : public ::testing::TestWithParam<LongPathCase> {};

TEST_P(Wgs84LongPathTest, IsTheRestOfAClosedGeodesic)
{
    const LongPathCase &c = GetParam();
    const EllipsoidCourse course = Wgs84Course(c.lat1, c.long1, c.lat2, c.long2);
    EXPECT_NEAR(course.metres + course.longMetres, c.circuit, Millimetre);
    EXPECT_NEAR(course.longBearing, c.longBearing, AzimuthTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedLines, Wgs84LongPathTest,
    ::testing::Values(LongPathCase{"north_along_a_meridian", 10, 20, 30, 20, MeridianLength, 180},
                      LongPathCase{"south_across_the_equator", 30, -70, -40, -70, MeridianLength, 0},
                      LongPathCase{"east_along_the_equator", 0, 0, 0, 10, EquatorLength, 270},
                      LongPathCase{"west_across_the_date_line", 0, -175, 0, 170, EquatorLength, 90}),
    [](const auto &row) { return std::string(row.param.name); });

// Elsewhere the long way never quite meets the end; round the other way it
// still takes between a meridian's and the equator's length.
TEST(Wgs84LongPathTest, OtherLinesLieBetweenTheMeridianAndTheEquator)
{
    const double lines[][4] = {{51.5, -0.1, 40.7, -74.0}, {-33.9, 18.4, 35.7, 139.7}, {64.1, -21.9, -41.3, 174.8}};
    for (const auto &l : lines) {
        const EllipsoidCourse course = Wgs84Course(l[0], l[1], l[2], l[3]);
        EXPECT_GT(course.longMetres, course.metres);
        EXPECT_GE(course.metres + course.longMetres, MeridianLength - Millimetre);
        EXPECT_LE(course.metres + course.longMetres, EquatorLength + Millimetre);
        EXPECT_NEAR(course.longBackBearing, course.backBearing < 180 ? course.backBearing + 180
                                                                     : course.backBearing - 180,
                    AzimuthTolerance);
    }
}

// Asked for the short path alone, the same figures, and no long distance.
TEST(Wgs84CourseTest, ShortPathAloneGivesTheSameShortPath)
{
    const double lines[][4] = {{51.5, -0.1, 40.7, -74.0}, {-33.9, 18.4, 35.7, 139.7}, {0, 0, 0, 10}};
    for (const auto &l : lines) {
        const EllipsoidCourse both = Wgs84Course(l[0], l[1], l[2], l[3]);
        const EllipsoidCourse shortOnly = Wgs84Course(l[0], l[1], l[2], l[3], CoursePaths::Short);
        EXPECT_EQ(shortOnly.metres, both.metres);
        EXPECT_EQ(shortOnly.bearing, both.bearing);
        EXPECT_EQ(shortOnly.backBearing, both.backBearing);
        EXPECT_EQ(shortOnly.longBearing, both.longBearing);
        EXPECT_EQ(shortOnly.longBackBearing, both.longBackBearing);
        EXPECT_EQ(shortOnly.longMetres, 0);
    }
}

TEST(Wgs84CourseTest, SamePointIsNothingAndTheLongPathAWholeMeridian)
{
    const EllipsoidCourse course = Wgs84Course(52.5, 13.4, 52.5, 13.4);
    EXPECT_EQ(course.metres, 0);
    EXPECT_NEAR(course.longMetres, MeridianLength, Millimetre);
}

} // namespace
} // namespace gridmark
