// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "coastline/coastline.h"
#include "core/geo_point.h"
#include "projection/azimuthal_equidistant.h"

#include <array>
#include <chrono>
#include <optional>

namespace gridmark::maprender {

inline constexpr double WholeWorldKm = projection::WorldRadiusKm; // centre to antipode
inline constexpr double SmallestRadiusKm = 500; // km: a VHF station's neighbourhood

// An antenna's main lobe as the map shows it: degrees clockwise from true
// north at the centre, and the full width between its half-power points.
struct Beam {
    double headingDeg = 0;
    double widthDeg = 30;

    friend bool operator==(const Beam &, const Beam &) = default;
};

// What is drawn, bit by bit. The plain land-and-sea picture (for masks and
// comparisons) is Sea | Land with the disc filling the picture.
enum Layer : unsigned {
    Sea = 1u << 0,
    Land = 1u << 1,
    Coastlines = 1u << 2,
    Borders = 1u << 3,
    Graticule = 1u << 4,
    FieldGrid = 1u << 5,
    DistanceRings = 1u << 6,
    BearingScale = 1u << 7,
    Night = 1u << 8,
    Markers = 1u << 9, // centre, target, paths and beam
    Title = 1u << 10,
    Legend = 1u << 11,
};
inline constexpr unsigned StandardLayers =
    Sea | Land | Coastlines | Borders | Graticule | DistanceRings | BearingScale | Night | Markers | Title | Legend;

// Which sums the distances and bearings on the map come from, so that the
// legend names them truly.
enum class Courses {
    Wgs84Ellipsoid, // geodesics on the WGS84 ellipsoid
    LocatorSphere,  // the main window's great circle on a sphere, its figures to the digit
};

struct MapOptions {
    GeoPoint centre;
    std::optional<GeoPoint> target;
    double radiusKm = WholeWorldKm; // SmallestRadiusKm to WholeWorldKm, clamped
    coastline::Resolution resolution = coastline::Resolution::Low;
    unsigned layers = StandardLayers;
    // When the night side is drawn; the sun's place follows from it.
    std::chrono::sys_seconds time{};
    std::optional<Beam> beam;
    Courses courses = Courses::Wgs84Ellipsoid;
    // Off for pictures whose colours are read back pixel by pixel.
    bool antialiased = true;
    // The disc alone, filling the picture: no room kept for the bearing
    // scale's labels, the title or the legend.
    bool discFillsPicture = false;

    bool has(Layer layer) const { return (layers & layer) != 0; }

    friend bool operator==(const MapOptions &, const MapOptions &) = default;
};

// A radius within what the map draws.
double ClampedRadiusKm(double radiusKm);

// The step between labelled distance rings: every 2500 km for the whole
// world, finer as the disc shrinks, so that four to eight rings show.
double DistanceRingStepKm(double radiusKm);

} // namespace gridmark::maprender
