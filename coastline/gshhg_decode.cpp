// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "coastline/gshhg_decode.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace gridmark::coastline {
namespace {

// Checks the raw arrays of a shore or border file and turns them into bins, each with its frame in
// degrees and its segments as offsets. The checks go from the outside in: checkLayout settles the
// grid and the list lengths, then each bin's run of segments is tested, then each segment's run of
// points, always before the run is used as an index. The loops in DecodeShore and DecodeBorders
// depend on that order. The first problem ends the decoding, and the result then carries only the
// problem's text.
constexpr int MinutesAround = 360 * 60;
constexpr int MinutesPoleToPole = 180 * 60;
// The grounding line under Antarctica's ice shelves is stored at this level;
// the ice front (flagged, stored at level 1) is the coastline GMT draws.
constexpr int GroundingLineLevel = 6;
// Corner levels above this are lowered to it, while a segment's level above it is an error.
constexpr int DeepestLevel = 4;

std::string number(long long value) { return std::to_string(value); }

// The numbers are meaningful only while `problem` is empty; `bins` is the total over all rows.
struct Grid {
    int binSize = 0;
    int binsAround = 0;
    int bins = 0;
    std::string problem;
};

Grid checkGrid(const std::vector<std::int32_t> &size, const std::vector<std::int32_t> &around,
               const std::vector<std::int32_t> &poleToPole) {
    Grid grid;
    // Must come first, since the code below reads element 0 of each list.
    if (size.size() != 1 || around.size() != 1 || poleToPole.size() != 1) {
        grid.problem = "its bin size or bin counts are not single numbers";
        return grid;
    }
    const int minutes = size[0];
    // Testing for zero or less first keeps the remainders from dividing by zero. Bins of 1200
    // minutes pass with 21600 / 1200 = 18 around and 10800 / 1200 = 9 from pole to pole.
    if (minutes <= 0 || MinutesAround % minutes != 0 || MinutesPoleToPole % minutes != 0 ||
        around[0] != MinutesAround / minutes || poleToPole[0] != MinutesPoleToPole / minutes) {
        grid.problem = "its bins of " + number(minutes) + " minutes do not tile the world in " +
                       number(around[0]) + " by " + number(poleToPole[0]);
        return grid;
    }
    grid.binSize = minutes;
    grid.binsAround = around[0];
    // Fits an int even for the smallest size accepted, one minute: 21600 * 10800 = 233 280 000.
    grid.bins = around[0] * poleToPole[0];
    return grid;
}

// Bins are numbered eastwards from longitude 0, row by row from the north. With bins of 20
// degrees, 18 around, bin 20 is column 2 of row 1: longitude 40 to 60, latitude 50 to 70.
BinFrame frameOf(const Grid &grid, int bin) {
    BinFrame frame;
    frame.index = bin;
    frame.size = grid.binSize / 60.0;
    const int column = bin % grid.binsAround;
    const int row = bin / grid.binsAround;  // from the north
    frame.west = column * frame.size;
    // The same product as the next column's west, just as south is formed like the north of the
    // row below, so shared edges are equal to the last bit.
    frame.east = (column + 1) * frame.size;
    frame.south = 90.0 - (row + 1) * frame.size;
    frame.north = 90.0 - row * frame.size;
    return frame;
}

// A bin's run of segments, or of points in a segment, must lie inside the
// array it indexes.
bool runFits(long long first, long long count, std::size_t arraySize) {
    // The sum is taken in long long, so two large 32-bit values cannot overflow it. An empty run
    // may start right at the array's end.
    return first >= 0 && count >= 0 && first + count <= static_cast<long long>(arraySize);
}

// The range is given with its last index included: first 10 and count 5 read as "10 to 14".
std::string claims(const std::string &who, const char *what, long long first, long long count, std::size_t arraySize) {
    return who + " claims " + what + " " + number(first) + " to " + number(first + count - 1) + " of the " +
           number(static_cast<long long>(arraySize)) + " it has";
}

// Empty, or why bin `bin`'s segments do not fit.
std::string segmentsProblem(int bin, int first, int count, std::size_t segments) {
    // With a count of 0 the first index is never used, so it may hold whatever the file stored; a
    // negative count is refused by runFits.
    return count == 0 || runFits(first, count, segments) ? std::string()
                                                         : claims("bin " + number(bin), "segments", first, count, segments);
}

// Empty, or why segment `segment`'s points do not fit; a segment has one point at least.
std::string pointsProblem(int segment, int start, int count, std::size_t points) {
    return count >= 1 && runFits(start, count, points)
               ? std::string()
               : claims("segment " + number(segment), "points", start, count, points);
}

// What both kinds of file must be before a bin is read: bins that tile the
// world, every list of bins one entry a bin (`otherBinListsFit` for the
// lists one kind alone has), the lists of segments of one length, and of
// points too.
template <typename Arrays>
Grid checkLayout(const Arrays &a, bool otherBinListsFit, bool segmentListsFit) {
    // A grid that fails has no usable bin count, so the lengths below are compared only after this
    // passes.
    Grid grid = checkGrid(a.binSizeMinutes, a.binsInLongitude, a.binsInLatitude);
    if (!grid.problem.empty())
        return grid;
    const auto bins = static_cast<std::size_t>(grid.bins);
    // Equal lengths are what allow the decoders to index these lists by bin number without further
    // tests.
    if (a.firstSegmentOfBin.size() != bins || a.segmentsInBin.size() != bins || !otherBinListsFit)
        grid.problem = "it lists " + number(static_cast<long long>(a.segmentsInBin.size())) +
                       " bins where its grid has " + number(grid.bins);
    else if (!segmentListsFit)
        grid.problem = "its segment lists differ in length";
    else if (a.pointX.size() != a.pointY.size())
        grid.problem = "its longitude and latitude lists differ in length";
    return grid;
}

// Nothing decoded but the problem.
template <typename Decoded> Decoded failed(std::string why) {
    Decoded out;
    out.problem = std::move(why);
    return out;
}

// The caller must have passed the run through pointsProblem first; nothing is checked here.
std::vector<BinOffset> offsets(const std::vector<std::int16_t> &x, const std::vector<std::int16_t> &y, int first,
                               int count) {
    std::vector<BinOffset> points(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(first + k);
        // The cast restores the unsigned meaning: a stored -1 becomes 65535, and -32768 becomes
        // 32768, about the middle of the bin.
        points[static_cast<std::size_t>(k)] = {static_cast<std::uint16_t>(x[i]), static_cast<std::uint16_t>(y[i])};
    }
    return points;
}

} // namespace

GeoPoint BinFrame::degrees(BinOffset offset) const {
    // The same product GMT forms, so that the points agree with its own; but
    // the far edges exactly where the neighbours' near edges are, so that
    // neighbouring polygons share their edge to the last bit.
    const double scale = size / BinSteps;
    // Latitude comes first. In a bin 20 degrees wide with its west edge at 40, an x of 13107 is a
    // fifth of 65535, so the longitude is 40 + 4 = 44.
    return {offset.y == BinSteps ? north : south + offset.y * scale, offset.x == BinSteps ? east : west + offset.x * scale};
}

DecodedShore DecodeShore(const ShoreArrays &a) {
    const auto fail = [](std::string why) { return failed<DecodedShore>(std::move(why)); };
    // The corner list is compared with segmentsInBin, which checkLayout in turn compares with the
    // grid, so all three bin lists end up the same length. An empty ice-front list is accepted
    // because older files lack it.
    const Grid grid = checkLayout(a, a.cornerLevelsOfBin.size() == a.segmentsInBin.size(),
                                  a.firstPointOfSegment.size() == a.segmentInfo.size() &&
                                      (a.antarcticIceFront.empty() || a.antarcticIceFront.size() == a.segmentInfo.size()));
    if (!grid.problem.empty())
        return fail(grid.problem);

    DecodedShore out;
    // A bin without segments keeps its place, frame and corner levels: these alone tell the
    // assembly whether the whole bin is, say, land.
    out.bins.resize(static_cast<std::size_t>(grid.bins));
    for (int b = 0; b < grid.bins; ++b) {
        const auto bi = static_cast<std::size_t>(b);
        ShoreBin &bin = out.bins[bi];
        bin.frame = frameOf(grid, b);
        // Three bits a corner, south-west first.
        const auto packed = static_cast<std::uint16_t>(a.cornerLevelsOfBin[bi]);
        // The shifts are 9, 6, 3 and 0. A packed value of 521, octal 1011, gives the levels 1, 0,
        // 1, 1; a stored 5, 6 or 7 becomes 4.
        for (int corner = 0; corner < 4; ++corner)
            bin.cornerLevels[static_cast<std::size_t>(corner)] = std::min((packed >> (9 - 3 * corner)) & 7, DeepestLevel);

        const int first = a.firstSegmentOfBin[bi];
        const int count = a.segmentsInBin[bi];
        // Once this passes, first + count stays within the segment list, so the loop below can
        // index with it directly.
        if (std::string why = segmentsProblem(b, first, count, a.segmentInfo.size()); !why.empty())
            return fail(std::move(why));
        bin.segments.reserve(static_cast<std::size_t>(count));
        for (int s = first; s < first + count; ++s) {
            const auto si = static_cast<std::size_t>(s);
            const std::int32_t info = a.segmentInfo[si];
            // Tested before unpacking, since the sign bit belongs to the point count in the top
            // bits.
            if (info < 0)
                return fail("segment " + number(s) + " has a negative point count");
            // An info of 5195 is 10 * 512 + 1 * 64 + 1 * 8 + 3: ten points, level 1, entry side 1,
            // exit side 3.
            const int points = info >> 9;
            int level = (info >> 6) & 7;
            const int entry = (info >> 3) & 7;
            const int exit = info & 7;
            const bool iceFront = !a.antarcticIceFront.empty() && a.antarcticIceFront[si] != 0;
            // Must come before the level test below, which would otherwise reject the whole file
            // for a level of 6.
            if (level == GroundingLineLevel && !iceFront)
                continue;
            // The flag overrides the stored level, so the ice front is assembled as land.
            if (iceFront)
                level = 1;
            if (level < 1 || level > DeepestLevel)
                return fail("segment " + number(s) + " has the unknown level " + number(level));
            // Either both ends have a side or neither has; one without the other is refused.
            if (entry > NoSide || exit > NoSide || (entry == NoSide) != (exit == NoSide))
                return fail("segment " + number(s) + " enters or leaves its bin by no side");
            const int start = a.firstPointOfSegment[si];
            if (std::string why = pointsProblem(s, start, points, a.pointX.size()); !why.empty())
                return fail(std::move(why));
            bin.segments.push_back({level, entry, exit, offsets(a.pointX, a.pointY, start, points)});
            // Counts only the segments kept, so grounding-line points are left out.
            out.points += static_cast<std::size_t>(points);
        }
    }
    return out;
}

DecodedBorders DecodeBorders(const BorderArrays &a) {
    const auto fail = [](std::string why) { return failed<DecodedBorders>(std::move(why)); };
    // Border files have no further list with one entry per bin, hence the plain true.
    const Grid grid = checkLayout(a, true,
                                  a.pointsInSegment.size() == a.firstPointOfSegment.size() &&
                                      a.levelOfSegment.size() == a.firstPointOfSegment.size());
    if (!grid.problem.empty())
        return fail(grid.problem);

    DecodedBorders out;
    out.bins.resize(static_cast<std::size_t>(grid.bins));
    for (int b = 0; b < grid.bins; ++b) {
        const auto bi = static_cast<std::size_t>(b);
        BorderBin &bin = out.bins[bi];
        bin.frame = frameOf(grid, b);
        const int first = a.firstSegmentOfBin[bi];
        const int count = a.segmentsInBin[bi];
        if (std::string why = segmentsProblem(b, first, count, a.pointsInSegment.size()); !why.empty())
            return fail(std::move(why));
        bin.segments.reserve(static_cast<std::size_t>(count));
        for (int s = first; s < first + count; ++s) {
            const auto si = static_cast<std::size_t>(s);
            // The count is a signed short here, not packed with other fields; pointsProblem
            // refuses zero and negative values.
            const int points = a.pointsInSegment[si];
            const int start = a.firstPointOfSegment[si];
            if (std::string why = pointsProblem(s, start, points, a.pointX.size()); !why.empty())
                return fail(std::move(why));
            // The level is passed on as stored; choosing among levels is left to the caller, and
            // loadBorders keeps just the national ones.
            bin.segments.push_back({a.levelOfSegment[si], offsets(a.pointX, a.pointY, start, points)});
        }
    }
    return out;
}

} // namespace gridmark::coastline
