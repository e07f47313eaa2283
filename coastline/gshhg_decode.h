// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "coastline/gshhg_arrays.h"
#include "core/geo_point.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// From a file's arrays to the segments of each bin, every count and index
// checked against the array it points into.
namespace gridmark::coastline {

// Offsets from a bin's south-west corner run 0 to BinSteps along each side.
constexpr int BinSteps = 65535;

// The sides of a bin as GSHHG numbers them, counter-clockwise from the
// south; NoSide marks a segment that is a closed ring inside its bin.
enum Side : int { South = 0, East = 1, North = 2, West = 3, NoSide = 4 };

struct BinOffset {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    friend bool operator==(const BinOffset &, const BinOffset &) = default;
};

// Where a bin lies, in degrees. Bins tile the world: the far edges of one
// are exactly the near edges of its neighbours.
struct BinFrame {
    int index = 0;
    double west = 0.0;
    double south = 0.0;
    double size = 0.0;
    // The far edges, each the next bin's near edge as that bin works it out
    // (west + size may round otherwise).
    double east = 0.0;
    double north = 0.0;

    GeoPoint degrees(BinOffset offset) const;
};

// A piece of shoreline in one bin. As stored, land (odd levels) lies on its
// left and water (even levels) on its right, whatever its own level.
struct ShoreSegment {
    int level = 1;       // 1 to 4
    int entry = NoSide;  // the side its first point lies on
    int exit = NoSide;   // the side its last point lies on
    std::vector<BinOffset> points;
};

struct ShoreBin {
    BinFrame frame;
    // The levels at the corners, clamped to 4: south-west, south-east,
    // north-east, north-west.
    std::array<int, 4> cornerLevels{};
    std::vector<ShoreSegment> segments;
};

struct DecodedShore {
    std::vector<ShoreBin> bins;  // every bin of the world, in file order
    std::string problem;         // empty, or what is wrong, as a clause
    std::size_t points = 0;
};

struct BorderSegment {
    int level = 1;  // 1 national, 2 internal, 3 maritime
    std::vector<BinOffset> points;
};

struct BorderBin {
    BinFrame frame;
    std::vector<BorderSegment> segments;
};

struct DecodedBorders {
    std::vector<BorderBin> bins;
    std::string problem;
};

// Antarctica's ice front is kept as its coastline and the grounding line
// left out, as GMT does unless asked otherwise. Bins and segments keep the
// file's order. On any inconsistency nothing is returned but the problem.
DecodedShore DecodeShore(const ShoreArrays &arrays);
DecodedBorders DecodeBorders(const BorderArrays &arrays);

} // namespace gridmark::coastline
