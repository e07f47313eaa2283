// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// From arrays to bins: the small world decodes to the bins, levels and
// degrees it was made with, and every damaged count or index is caught
// with its own reason and nothing else returned.

#include "coastline/gshhg_decode.h"
#include "gshhg_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gridmark::coastline {
namespace {

using fixture::SegmentInfo;

TEST(DecodeShore, SmallWorldGivesItsBinsLevelsAndDegrees) {
    const DecodedShore decoded = DecodeShore(fixture::SmallWorldShore());
    ASSERT_EQ(decoded.problem, "");
    ASSERT_EQ(decoded.bins.size(), 8u);
    const ShoreBin &first = decoded.bins[0];
    EXPECT_EQ(first.frame.west, 0.0);
    EXPECT_EQ(first.frame.south, 0.0);
    EXPECT_EQ(first.frame.size, 90.0);
    EXPECT_EQ(first.cornerLevels, (std::array<int, 4>{0, 1, 1, 1}));
    ASSERT_EQ(first.segments.size(), 1u);
    EXPECT_EQ(first.segments[0].level, 1);
    EXPECT_EQ(first.segments[0].entry, West);
    EXPECT_EQ(first.segments[0].exit, South);
    // Offsets above 32767 come as negative shorts and are meant unsigned.
    const GeoPoint exit = first.frame.degrees(first.segments[0].points.back());
    EXPECT_NEAR(exit.Lon, 90.0 * 32768 / 65535, 1e-12);
    EXPECT_EQ(exit.Lat, 0.0);

    const ShoreBin &east = decoded.bins[1];
    EXPECT_EQ(east.frame.west, 90.0);
    EXPECT_EQ(east.frame.south, 0.0);
    ASSERT_EQ(east.segments.size(), 1u);
    EXPECT_EQ(east.segments[0].level, 2);
    EXPECT_EQ(east.segments[0].entry, NoSide);
    // The southern row: bin 4 lies south of bin 0.
    EXPECT_EQ(decoded.bins[4].frame.south, -90.0);
    EXPECT_EQ(decoded.bins[7].frame.west, 270.0);
    const GeoPoint far = decoded.bins[7].frame.degrees({65535, 65535});
    EXPECT_EQ(far.Lon, 360.0);
    EXPECT_EQ(far.Lat, 0.0);
}

// Each bin's far edges are its neighbours' near edges to the last bit, so
// that a painter leaves no gap between their polygons.
TEST(DecodeShore, NeighbouringBinsShareTheirEdgesExactly) {
    // GSHHG's bins of 20, 10 and 5 degrees, and two sizes where the plain
    // product falls short of the edge.
    for (const int minutes : {1200, 600, 300, 5400, 100, 40}) {
        ShoreArrays a;
        a.binSizeMinutes = {minutes};
        a.binsInLongitude = {21600 / minutes};
        a.binsInLatitude = {10800 / minutes};
        const auto bins = static_cast<std::size_t>(a.binsInLongitude[0] * a.binsInLatitude[0]);
        a.firstSegmentOfBin.assign(bins, 0);
        a.cornerLevelsOfBin.assign(bins, 0);
        a.segmentsInBin.assign(bins, 0);
        const DecodedShore decoded = DecodeShore(a);
        ASSERT_EQ(decoded.problem, "") << minutes;
        const std::size_t around = static_cast<std::size_t>(a.binsInLongitude[0]);
        for (std::size_t b = 0; b < bins; ++b) {
            const BinFrame &here = decoded.bins[b].frame;
            const GeoPoint northEast = here.degrees({BinSteps, BinSteps});
            if ((b + 1) % around != 0)
                EXPECT_EQ(northEast.Lon, decoded.bins[b + 1].frame.degrees({0, 0}).Lon) << minutes << " bin " << b;
            else
                EXPECT_EQ(northEast.Lon, 360.0) << minutes << " bin " << b;
            if (b >= around)
                EXPECT_EQ(northEast.Lat, decoded.bins[b - around].frame.degrees({0, 0}).Lat) << minutes << " bin " << b;
            else
                EXPECT_EQ(northEast.Lat, 90.0) << minutes << " bin " << b;
        }
    }
}

TEST(DecodeShore, AntarcticaKeepsItsIceFrontAndLeavesOutTheGroundingLine) {
    ShoreArrays a = fixture::SmallWorldShore();
    // Bin 4 (the south-west): an ice-front ring, flagged at level 1, and a
    // grounding-line ring at level 6.
    a.firstSegmentOfBin[4] = 2;
    a.segmentsInBin[4] = 2;
    a.segmentInfo.push_back(SegmentInfo(3, 1, NoSide, NoSide));
    a.segmentInfo.push_back(SegmentInfo(3, 6, NoSide, NoSide));
    a.firstPointOfSegment.push_back(0);
    a.firstPointOfSegment.push_back(0);
    a.antarcticIceFront.push_back(1);
    a.antarcticIceFront.push_back(0);
    const DecodedShore decoded = DecodeShore(a);
    ASSERT_EQ(decoded.problem, "");
    ASSERT_EQ(decoded.bins[4].segments.size(), 1u);
    EXPECT_EQ(decoded.bins[4].segments[0].level, 1);
}

struct Damage {
    const char *name;
    std::function<void(ShoreArrays &)> apply;
    const char *reason;  // what the problem must say
};

class DamagedShore : public testing::TestWithParam<Damage> {};

TEST_P(DamagedShore, GivesOneReasonAndNoBins) {
    ShoreArrays a = fixture::SmallWorldShore();
    GetParam().apply(a);
    const DecodedShore decoded = DecodeShore(a);
    EXPECT_NE(decoded.problem.find(GetParam().reason), std::string::npos) << decoded.problem;
    EXPECT_TRUE(decoded.bins.empty());
    EXPECT_EQ(decoded.points, 0u);
}

const Damage ShoreDamages[] = {
    {"bin_size_zero", [](ShoreArrays &a) { a.binSizeMinutes = {0}; }, "do not tile the world"},
    {"bin_size_not_dividing_the_world", [](ShoreArrays &a) { a.binSizeMinutes = {7}; }, "do not tile the world"},
    {"bins_around_wrong", [](ShoreArrays &a) { a.binsInLongitude = {5}; }, "do not tile the world"},
    {"bin_size_missing", [](ShoreArrays &a) { a.binSizeMinutes.clear(); }, "not single numbers"},
    {"bin_list_shorter_than_grid", [](ShoreArrays &a) { a.segmentsInBin.pop_back(); }, "lists 7 bins where its grid has 8"},
    {"corner_list_shorter_than_grid", [](ShoreArrays &a) { a.cornerLevelsOfBin.pop_back(); }, "where its grid has 8"},
    {"segment_count_past_its_array", [](ShoreArrays &a) { a.segmentsInBin[1] = 40; }, "bin 1 claims segments 1 to 40 of the 2"},
    {"segment_count_negative", [](ShoreArrays &a) { a.segmentsInBin[0] = -1; }, "bin 0 claims segments"},
    {"first_segment_negative", [](ShoreArrays &a) { a.firstSegmentOfBin[1] = -5; }, "bin 1 claims segments -5"},
    {"first_segment_past_the_end", [](ShoreArrays &a) { a.firstSegmentOfBin[0] = 2; }, "bin 0 claims segments 2 to 2"},
    {"point_count_past_its_array", [](ShoreArrays &a) { a.segmentInfo[1] = SegmentInfo(40, 2, NoSide, NoSide); },
     "segment 1 claims points 3 to 42 of the 8"},
    {"first_point_out_of_range", [](ShoreArrays &a) { a.firstPointOfSegment[0] = 1 << 30; }, "segment 0 claims points"},
    {"first_point_negative", [](ShoreArrays &a) { a.firstPointOfSegment[1] = -1; }, "segment 1 claims points -1"},
    {"no_points", [](ShoreArrays &a) { a.segmentInfo[0] = SegmentInfo(0, 1, West, South); }, "segment 0 claims points"},
    {"info_negative", [](ShoreArrays &a) { a.segmentInfo[0] = -1; }, "segment 0 has a negative point count"},
    {"level_zero", [](ShoreArrays &a) { a.segmentInfo[0] = SegmentInfo(3, 0, West, South); }, "unknown level 0"},
    {"level_seven", [](ShoreArrays &a) { a.segmentInfo[1] = SegmentInfo(5, 7, NoSide, NoSide); }, "unknown level 7"},
    {"entry_without_exit", [](ShoreArrays &a) { a.segmentInfo[0] = SegmentInfo(3, 1, West, NoSide); }, "by no side"},
    {"side_number_six", [](ShoreArrays &a) { a.segmentInfo[0] = SegmentInfo(3, 1, 6, South); }, "by no side"},
    {"segment_lists_differ", [](ShoreArrays &a) { a.firstPointOfSegment.pop_back(); }, "segment lists differ"},
    {"ice_flags_differ", [](ShoreArrays &a) { a.antarcticIceFront.push_back(0); }, "segment lists differ"},
    {"latitudes_fewer_than_longitudes", [](ShoreArrays &a) { a.pointY.pop_back(); }, "longitude and latitude lists differ"},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedShore, testing::ValuesIn(ShoreDamages),
                         [](const testing::TestParamInfo<Damage> &row) { return std::string(row.param.name); });

TEST(DecodeShore, OlderFilesWithoutIceFlagsDecode) {
    ShoreArrays a = fixture::SmallWorldShore();
    a.antarcticIceFront.clear();
    const DecodedShore decoded = DecodeShore(a);
    EXPECT_EQ(decoded.problem, "");
    EXPECT_EQ(decoded.points, 8u);
}

TEST(DecodeBorders, SmallWorldGivesItsSegments) {
    const DecodedBorders decoded = DecodeBorders(fixture::SmallWorldBorders());
    ASSERT_EQ(decoded.problem, "");
    ASSERT_EQ(decoded.bins.size(), 8u);
    ASSERT_EQ(decoded.bins[1].segments.size(), 2u);
    EXPECT_EQ(decoded.bins[1].segments[0].level, 1);
    EXPECT_EQ(decoded.bins[1].segments[1].points.size(), 3u);
    const GeoPoint end = decoded.bins[1].frame.degrees(decoded.bins[1].segments[0].points.back());
    EXPECT_EQ(end.Lon, 180.0);
}

struct BorderDamage {
    const char *name;
    std::function<void(BorderArrays &)> apply;
    const char *reason;
};

class DamagedBorders : public testing::TestWithParam<BorderDamage> {};

TEST_P(DamagedBorders, GivesOneReasonAndNoBins) {
    BorderArrays a = fixture::SmallWorldBorders();
    GetParam().apply(a);
    const DecodedBorders decoded = DecodeBorders(a);
    EXPECT_NE(decoded.problem.find(GetParam().reason), std::string::npos) << decoded.problem;
    EXPECT_TRUE(decoded.bins.empty());
}

const BorderDamage BorderDamages[] = {
    {"segment_count_past_its_array", [](BorderArrays &a) { a.segmentsInBin[1] = 3; }, "bin 1 claims segments 0 to 2 of the 2"},
    {"point_count_past_its_array", [](BorderArrays &a) { a.pointsInSegment[1] = 4; }, "segment 1 claims points 2 to 5 of the 5"},
    {"point_count_negative", [](BorderArrays &a) { a.pointsInSegment[0] = -2; }, "segment 0 claims points"},
    {"first_point_out_of_range", [](BorderArrays &a) { a.firstPointOfSegment[0] = 99; }, "segment 0 claims points 99"},
    {"level_list_short", [](BorderArrays &a) { a.levelOfSegment.pop_back(); }, "segment lists differ"},
    {"bin_list_short", [](BorderArrays &a) { a.firstSegmentOfBin.resize(3); }, "where its grid has 8"},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedBorders, testing::ValuesIn(BorderDamages),
                         [](const testing::TestParamInfo<BorderDamage> &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark::coastline
