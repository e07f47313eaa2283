// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "coastline/bin_assembly.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace gridmark::coastline {
namespace {

// The bin's edge as one loop, counter-clockwise from the south-west corner:
// a corner every BinSteps.
constexpr long long Perimeter = 4LL * BinSteps;

long long alongEdge(int side, BinOffset p) {
    switch (side) {
    case South: return p.x;
    case East: return BinSteps + p.y;
    case North: return 2LL * BinSteps + (BinSteps - p.x);
    // The south-west corner, reached along the west side, is where the loop starts.
    default: return (3LL * BinSteps + (BinSteps - p.y)) % Perimeter;
    }
}

constexpr std::array<BinOffset, 4> Corners{{{0, 0}, {BinSteps, 0}, {BinSteps, BinSteps}, {0, BinSteps}}};

// A segment of the level being assembled, turned so that the deeper side
// lies on its left.
struct Piece {
    const ShoreSegment *segment = nullptr;
    bool reversed = false;
    long long in = 0;
    long long out = 0;
    bool used = false;

    BinOffset point(std::size_t k) const {
        const auto &p = segment->points;
        return reversed ? p[p.size() - 1 - k] : p[k];
    }
};

// Builds one ring at a time in a buffer shared by the bin's rings, so that
// each ring costs one allocation of its final size.
class RingBuilder {
public:
    RingBuilder(const BinFrame &frame, std::vector<GeoPoint> &scratch) : frame_(frame), ring_(scratch) { ring_.clear(); }

    void add(BinOffset p) {
        if (!ring_.empty() && last_ == p)
            return;
        ring_.push_back(frame_.degrees(p));
        last_ = p;
    }

    // Along the edge from the last point to `to`, which lies on the same side,
    // with points in between so that the projection may draw each step as a
    // short chord. `to` itself is left for the caller.
    void edgeTo(BinOffset to) {
        const GeoPoint from = frame_.degrees(last_);
        const GeoPoint end = frame_.degrees(to);
        const double span = std::max(std::abs(end.Lon - from.Lon), std::abs(end.Lat - from.Lat));
        const int pieces = static_cast<int>(std::ceil(span / EdgeStepDegrees - 1e-9));
        for (int k = 1; k < pieces; ++k) {
            const double t = double(k) / pieces;
            ring_.push_back({from.Lat + t * (end.Lat - from.Lat), from.Lon + t * (end.Lon - from.Lon)});
        }
    }

    // From the last point at `from` on the edge, counter-clockwise round the
    // corners to `to`, a distance `distance` further on.
    void roundTo(long long from, long long distance, BinOffset to) {
        for (int k = 1; k <= 4; ++k) {
            const long long corner = (from / BinSteps + k) * BinSteps;
            if (corner - from >= distance)
                break;
            edgeTo(Corners[static_cast<std::size_t>((from / BinSteps + k) % 4)]);
            add(Corners[static_cast<std::size_t>((from / BinSteps + k) % 4)]);
        }
        edgeTo(to);
    }

    std::vector<GeoPoint> take() {
        if (ring_.size() > 1 && ring_.front() == ring_.back())
            ring_.pop_back();
        std::vector<GeoPoint> ring(ring_.begin(), ring_.end());
        ring_.clear();
        return ring;
    }

private:
    const BinFrame &frame_;
    std::vector<GeoPoint> &ring_;
    BinOffset last_;
};

void addRing(std::vector<Polygon> &out, int level, std::vector<GeoPoint> ring) {
    if (ring.size() >= 3)
        out.push_back({static_cast<Level>(level), std::move(ring)});
}

// Twice the signed area in bin offsets: positive counter-clockwise.
double doubledArea(const std::vector<BinOffset> &points) {
    double sum = 0.0;
    for (std::size_t k = 0, n = points.size(); k < n; ++k) {
        const BinOffset a = points[k];
        const BinOffset b = points[(k + 1) % n];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}

void assembleLevel(const ShoreBin &bin, int level, std::vector<GeoPoint> &scratch, std::vector<Polygon> &out) {
    std::vector<Piece> pieces;
    for (const ShoreSegment &segment : bin.segments) {
        if (segment.level != level || segment.entry == NoSide || segment.points.empty())
            continue;
        Piece piece;
        piece.segment = &segment;
        // Land lies on a segment's left: a lake's water on its right.
        piece.reversed = level % 2 == 0;
        const int entry = piece.reversed ? segment.exit : segment.entry;
        const int exit = piece.reversed ? segment.entry : segment.exit;
        piece.in = alongEdge(entry, piece.point(0));
        piece.out = alongEdge(exit, piece.point(segment.points.size() - 1));
        pieces.push_back(piece);
    }

    if (pieces.empty()) {
        const bool whole = std::all_of(bin.cornerLevels.begin(), bin.cornerLevels.end(),
                                       [level](int corner) { return corner >= level; });
        if (whole) {
            RingBuilder ring(bin.frame, scratch);
            ring.add(Corners[0]);
            for (std::size_t k = 1; k <= 4; ++k) {
                ring.edgeTo(Corners[k % 4]);
                ring.add(Corners[k % 4]);
            }
            addRing(out, level, ring.take());
        }
    }

    for (std::size_t start = 0; start < pieces.size(); ++start) {
        if (pieces[start].used)
            continue;
        RingBuilder ring(bin.frame, scratch);
        std::size_t current = start;
        pieces[start].used = true;
        // Each turn takes one more unused piece or closes the ring.
        for (;;) {
            const Piece &piece = pieces[current];
            for (std::size_t k = 0; k < piece.segment->points.size(); ++k)
                ring.add(piece.point(k));
            std::size_t next = start;
            long long nearest = std::numeric_limits<long long>::max();
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                if (pieces[k].used && k != start)
                    continue;
                const long long distance = ((pieces[k].in - piece.out) % Perimeter + Perimeter) % Perimeter;
                if (distance < nearest) {
                    nearest = distance;
                    next = k;
                }
            }
            ring.roundTo(piece.out, nearest, pieces[next].point(0));
            if (next == start)
                break;
            pieces[next].used = true;
            current = next;
        }
        addRing(out, level, ring.take());
    }

    for (const ShoreSegment &segment : bin.segments) {
        if (segment.level != level || segment.entry != NoSide)
            continue;
        std::vector<BinOffset> points = segment.points;
        if (points.size() > 1 && points.front() == points.back())
            points.pop_back();
        if (doubledArea(points) < 0.0)
            std::reverse(points.begin(), points.end());
        RingBuilder ring(bin.frame, scratch);
        for (BinOffset p : points)
            ring.add(p);
        addRing(out, level, ring.take());
    }
}

} // namespace

std::vector<Polygon> AssembleBin(const ShoreBin &bin) {
    std::vector<Polygon> polygons;
    std::vector<GeoPoint> scratch;
    for (int level = static_cast<int>(Level::Land); level <= static_cast<int>(Level::Pond); ++level)
        assembleLevel(bin, level, scratch, polygons);
    return polygons;
}

} // namespace gridmark::coastline
