// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/geo_point.h"

#include <string>
#include <vector>

// The world's shorelines and national borders from the binned GSHHG files
// that GMT uses (Debian's gmt-gshhg-low): read, checked and assembled into
// polygons that a painter fills level by level.
namespace gridmark::coastline {

// GSHHG's resolutions c, l and i: about 25, 5 and 1 km between points.
enum class Resolution { Crude, Low, Intermediate };

// GSHHG's nesting: land in the sea, a lake on land, an island in a lake, a
// pond on such an island.
enum class Level : int { Land = 1, Lake = 2, IslandInLake = 3, Pond = 4 };

// One bin's share of everything at its level or deeper. The ring is closed
// (its first point is not repeated at the end) and runs counter-clockwise in
// the lon/lat plane, the inside on its left. Longitudes run 0 to 360 and stay
// continuous within a ring; latitudes -90 to 90. Where a ring follows its
// bin's edge, its points there lie at most 1 degree apart.
struct Polygon {
    Level level;
    std::vector<GeoPoint> ring;
};

struct Polyline {
    std::vector<GeoPoint> points;
};

struct Coastlines {
    // Ordered by level: painting them in this order (land, lake, island,
    // pond, each over the last) leaves land with its lakes open. Polygons of
    // neighbouring bins meet along the bin edges without overlapping.
    std::vector<Polygon> polygons;
    // The shoreline pieces bin by bin, each inside its bin, as GMT's
    // `gmt coast -W -M` prints them.
    std::vector<Polyline> shorelines;
    // National borders, bin by bin.
    std::vector<Polyline> borders;
    // Empty when everything loaded; otherwise one sentence for the user,
    // and the part that failed is left empty.
    std::string problem;
};

// The folder of the GSHHG files: $GRIDMARK_GSHHG_DIR when set and not empty,
// else /usr/share/gmt-gshhg, where gmt-gshhg-low puts them.
std::string DataFolder();

// Reads binned_GSHHS_<r>.nc and binned_border_<r>.nc from the folder. Never
// throws for a missing, truncated or corrupt file: that part comes back
// empty and `problem` says what is wrong.
Coastlines LoadCoastlines(Resolution resolution, const std::string &folder = DataFolder());

// The letter GSHHG names a resolution's files with: c, l or i.
char ResolutionLetter(Resolution resolution);

} // namespace gridmark::coastline
