// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// Bins into polygons: on hand-made bins the rings, their levels, closure and
// turn; on the installed low-resolution world, what a painter filling the
// levels in order shows at a few places everyone knows.

#include "coastline/bin_assembly.h"
#include "coastline/coastline.h"
#include "gshhg_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gridmark::coastline {
namespace {

double area(const std::vector<GeoPoint> &ring) {
    double sum = 0.0;
    for (std::size_t k = 0, n = ring.size(); k < n; ++k)
        sum += ring[k].Lon * ring[(k + 1) % n].Lat - ring[(k + 1) % n].Lon * ring[k].Lat;
    return sum / 2.0;
}

bool inside(const std::vector<GeoPoint> &ring, GeoPoint p) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const GeoPoint a = ring[i], b = ring[j];
        if ((a.Lat > p.Lat) != (b.Lat > p.Lat) && p.Lon < b.Lon + (p.Lat - b.Lat) * (a.Lon - b.Lon) / (a.Lat - b.Lat))
            in = !in;
    }
    return in;
}

// What painting the levels in order leaves at a point: 0 sea, 1 land,
// 2 lake, 3 island in a lake, 4 pond.
int painted(const std::vector<Polygon> &polygons, GeoPoint p) {
    int level = 0;
    for (const Polygon &polygon : polygons)
        if (inside(polygon.ring, p))
            level = static_cast<int>(polygon.level);
    return level;
}

ShoreBin decodedBin(int index) {
    DecodedShore decoded = DecodeShore(fixture::SmallWorldShore());
    return decoded.bins.at(static_cast<std::size_t>(index));
}

// The small world's coast runs from (0, a) to (a, 0), a just over 45 degrees.
const double A = 90.0 * 32768 / 65535;

TEST(AssembleBin, CoastClosesAlongTheEdgeRoundTheLandCorners) {
    const std::vector<Polygon> polygons = AssembleBin(decodedBin(0));
    ASSERT_EQ(polygons.size(), 1u);
    const Polygon &land = polygons[0];
    EXPECT_EQ(land.level, Level::Land);
    EXPECT_NEAR(area(land.ring), 90.0 * 90.0 - A * A / 2, 1e-6);  // positive: counter-clockwise
    EXPECT_NE(land.ring.front(), land.ring.back());
    EXPECT_EQ(painted(polygons, {80, 80}), 1);
    EXPECT_EQ(painted(polygons, {5, 85}), 1);
    EXPECT_EQ(painted(polygons, {5, 5}), 0);
}

TEST(AssembleBin, CoastRunTheOtherWayKeepsTheOtherSide) {
    ShoreBin bin = decodedBin(0);
    ShoreSegment &coast = bin.segments[0];
    std::reverse(coast.points.begin(), coast.points.end());
    std::swap(coast.entry, coast.exit);
    bin.cornerLevels = {1, 0, 0, 0};
    const std::vector<Polygon> polygons = AssembleBin(bin);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_NEAR(area(polygons[0].ring), A * A / 2, 1e-6);
    EXPECT_EQ(painted(polygons, {5, 5}), 1);
    EXPECT_EQ(painted(polygons, {80, 80}), 0);
}

TEST(AssembleBin, LandBinIsWholeWithItsLakeOnTopTurnedCounterClockwise) {
    const std::vector<Polygon> polygons = AssembleBin(decodedBin(1));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].level, Level::Land);
    EXPECT_NEAR(area(polygons[0].ring), 90.0 * 90.0, 1e-9);
    EXPECT_EQ(polygons[1].level, Level::Lake);
    const double side = 90.0 * 20000 / 65535;
    EXPECT_NEAR(area(polygons[1].ring), side * side, 1e-6);
    EXPECT_EQ(polygons[1].ring.size(), 4u);  // the stored ring's repeated end left out
    const double lakeMiddle = 90.0 * 30000 / 65535;
    EXPECT_EQ(painted(polygons, {lakeMiddle, 90 + lakeMiddle}), 2);
    EXPECT_EQ(painted(polygons, {85, 95}), 1);
}

TEST(AssembleBin, SeaBinGivesNothing) { EXPECT_TRUE(AssembleBin(decodedBin(5)).empty()); }

TEST(AssembleBin, WholeBinEdgesAreInStepsOfAtMostOneDegree) {
    for (const double size : {90.0, 10.0, 0.5}) {
        ShoreBin bin;
        bin.frame = {0, 40.0, -20.0, size, 40.0 + size, -20.0 + size};
        bin.cornerLevels = {1, 1, 1, 1};
        const std::vector<Polygon> polygons = AssembleBin(bin);
        ASSERT_EQ(polygons.size(), 1u) << size;
        const auto &ring = polygons[0].ring;
        EXPECT_EQ(ring.size(), static_cast<std::size_t>(4 * std::max(1.0, std::ceil(size - 1e-9)))) << size;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const GeoPoint a = ring[k], b = ring[(k + 1) % ring.size()];
            EXPECT_LE(std::hypot(a.Lon - b.Lon, a.Lat - b.Lat), EdgeStepDegrees + 1e-9) << size << " at " << k;
        }
        EXPECT_NEAR(area(ring), size * size, 1e-9 * size * size);
    }
}

// A strait of land across a 10-degree bin: two coasts, one polygon.
TEST(AssembleBin, TwoCoastsOfABandJoinIntoOneRing) {
    ShoreBin bin;
    bin.frame = {0, 0.0, 0.0, 10.0, 10.0, 10.0};
    bin.cornerLevels = {0, 0, 0, 0};
    // Southern coast west to east, land to its left (north); northern coast
    // east to west, land to its left (south).
    bin.segments.push_back({1, West, East, {{0, 20000}, {30000, 22000}, {65535, 20000}}});
    bin.segments.push_back({1, East, West, {{65535, 40000}, {30000, 42000}, {0, 40000}}});
    const std::vector<Polygon> polygons = AssembleBin(bin);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].level, Level::Land);
    EXPECT_NEAR(area(polygons[0].ring), 10.0 * 10.0 * 20000 / 65535, 1e-6);
    EXPECT_EQ(painted(polygons, {4.5, 5}), 1);
    EXPECT_EQ(painted(polygons, {1, 5}), 0);
    EXPECT_EQ(painted(polygons, {9, 5}), 0);
}

// A lake over the south-west corner of a land bin: its shore is stored with
// the water on the right, as GSHHG stores every lake.
TEST(AssembleBin, LakeCrossingALandBinIsPaintedOverTheWholeBin) {
    ShoreBin bin;
    bin.frame = {0, 0.0, 0.0, 10.0, 10.0, 10.0};
    bin.cornerLevels = {2, 1, 1, 1};
    bin.segments.push_back({2, West, South, {{0, 30000}, {30000, 0}}});
    const std::vector<Polygon> polygons = AssembleBin(bin);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0].level, Level::Land);
    EXPECT_EQ(polygons[1].level, Level::Lake);
    EXPECT_GT(area(polygons[1].ring), 0.0);
    EXPECT_EQ(painted(polygons, {1, 1}), 2);
    EXPECT_EQ(painted(polygons, {8, 8}), 1);
}

// Hostile bins give odd rings, never a crash or an endless walk.
TEST(AssembleBin, SegmentsWhoseEndsMeetNothingStillEnd) {
    ShoreBin bin;
    bin.frame = {0, 0.0, 0.0, 10.0, 10.0, 10.0};
    bin.segments.push_back({1, South, South, {{100, 0}}});
    bin.segments.push_back({1, North, East, {{0, 0}, {0, 0}}});
    bin.segments.push_back({3, West, West, {{0, 5}, {0, 5}}});
    bin.segments.push_back({4, NoSide, NoSide, {{1, 1}, {1, 1}}});
    for (const Polygon &polygon : AssembleBin(bin))
        EXPECT_GE(polygon.ring.size(), 3u);
}

// The installed low-resolution world, painted level by level.
struct Place {
    const char *name;
    GeoPoint point;  // longitude 0..360, as the bins have it
    int level;
};

class LowWorld : public testing::TestWithParam<Place> {
protected:
    static void SetUpTestSuite() { world_ = new Coastlines(LoadCoastlines(Resolution::Low)); }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    static Coastlines *world_;
};
Coastlines *LowWorld::world_ = nullptr;

TEST_P(LowWorld, PaintsThePlaceAsItIs) {
    if (!world_->problem.empty())
        GTEST_SKIP() << world_->problem;
    EXPECT_EQ(painted(world_->polygons, GetParam().point), GetParam().level);
}

const Place Places[] = {
    {"London_land", {51.507, 359.872}, 1},
    {"Lake_Victoria_water", {-1.0, 33.0}, 2},
    {"Sahara_land", {23.0, 13.0}, 1},
    {"mid_Pacific_sea", {0.0, 200.0}, 0},
    {"Lake_Superior_water", {47.7, 272.5}, 2},
    {"Antarctic_plateau_land", {-85.0, 100.0}, 1},
};

INSTANTIATE_TEST_SUITE_P(Places, LowWorld, testing::ValuesIn(Places),
                         [](const testing::TestParamInfo<Place> &row) { return std::string(row.param.name); });

TEST_F(LowWorld, EveryRingIsOpenCounterClockwiseAndInsideOneBin) {
    if (!world_->problem.empty())
        GTEST_SKIP() << world_->problem;
    ASSERT_FALSE(world_->polygons.empty());
    int lastLevel = 1;
    for (const Polygon &polygon : world_->polygons) {
        ASSERT_GE(polygon.ring.size(), 3u);
        EXPECT_NE(polygon.ring.front(), polygon.ring.back());
        EXPECT_GT(area(polygon.ring), 0.0);
        EXPECT_GE(static_cast<int>(polygon.level), lastLevel);
        lastLevel = static_cast<int>(polygon.level);
        const auto [west, east] = std::minmax_element(polygon.ring.begin(), polygon.ring.end(),
                                                      [](GeoPoint a, GeoPoint b) { return a.Lon < b.Lon; });
        const auto [south, north] = std::minmax_element(polygon.ring.begin(), polygon.ring.end(),
                                                        [](GeoPoint a, GeoPoint b) { return a.Lat < b.Lat; });
        // Low-resolution bins are 10 degrees.
        EXPECT_LE(east->Lon - west->Lon, 10.0 + 1e-9);
        EXPECT_LE(north->Lat - south->Lat, 10.0 + 1e-9);
        EXPECT_GE(west->Lon, 0.0);
        EXPECT_LE(east->Lon, 360.0);
        EXPECT_GE(south->Lat, -90.0);
        EXPECT_LE(north->Lat, 90.0);
    }
}

} // namespace
} // namespace gridmark::coastline
