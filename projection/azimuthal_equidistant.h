// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/geo_point.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gridmark::projection {

inline constexpr double MeanEarthRadiusKm = 6371.0088; // km, the mean radius R1 of the WGS84 ellipsoid
inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double WorldRadiusKm = Pi * MeanEarthRadiusKm; // km from the centre to the antipode on the map

// A point on the map plane in km: X east, Y north of the centre.
struct MapPoint {
    double X = 0;
    double Y = 0;

    friend bool operator==(const MapPoint &, const MapPoint &) = default;
};

// The azimuthal equidistant projection on the sphere of MeanEarthRadiusKm:
// distance and bearing from the centre are kept exactly, so the map's whole
// world is a disc of radius WorldRadiusKm.
class AzimuthalEquidistant {
public:
    // Any centre, the poles and the date line included; longitudes may be
    // given in -180..180 or 0..360.
    explicit AzimuthalEquidistant(GeoPoint centre);

    GeoPoint Centre() const { return centre_; }

    // The map point of a geographic one. The antipode itself, which the rim
    // stands for as a whole, comes out at the rim's southern point.
    MapPoint Forward(GeoPoint point) const;
    // The geographic point of a map point (longitude -180..180); nullopt for
    // a point beyond the rim, more than WorldRadiusKm from the centre.
    std::optional<GeoPoint> Inverse(MapPoint point) const;

    // The rotation that takes a unit vector of the Earth (x towards 0°E on
    // the equator, y towards 90°E, z north) to the centre's frame: east,
    // north, and towards the centre. Rows of the matrix.
    struct Frame {
        double East[3];
        double North[3];
        double Up[3];
    };
    const Frame &Rotation() const { return frame_; }

private:
    GeoPoint centre_;
    Frame frame_{};
};

// Many rings or lines in one flat array: shape i is
// Points[Starts[i] .. Starts[i+1]); Starts.back() == Points.size().
struct Shapes {
    std::vector<GeoPoint> Points;
    std::vector<std::uint32_t> Starts{0};

    // Appends one shape.
    void Add(const std::vector<GeoPoint> &shape);
    std::size_t Count() const { return Starts.size() - 1; }
};

struct MapShapes {
    std::vector<MapPoint> Points;
    std::vector<std::uint32_t> Starts{0};
    // For each shape here, the index of the input shape it was cut from: a
    // ring may give several pieces, a line several, or none.
    std::vector<std::uint32_t> Source;

    std::size_t Count() const { return Starts.size() - 1; }
};

// Shapes as the per-centre pass wants them, computed once per data set:
// unit vectors in single precision (about 0.5 m on the ground, 12 bytes a
// point) and for each shape the small cap that holds it, so that shapes far
// from a zoomed disc are skipped and those well inside it are not cut.
class PreparedShapes {
public:
    explicit PreparedShapes(const Shapes &shapes);

    struct Vector {
        float X, Y, Z;
    };
    struct Cap {
        Vector Axis{};        // unit vector of the cap's centre
        float Radius = 0;     // radians from the axis to the farthest point
        bool Bounded = false; // false: the shape is too large for a cap; always cut point by point
        bool Outside = false; // a ring whose inside on its left is the larger part, outside its cap
    };

    const std::vector<Vector> &Points() const { return points_; }
    const std::vector<std::uint32_t> &Starts() const { return starts_; }
    const std::vector<Cap> &Caps() const { return caps_; }
    std::size_t Count() const { return caps_.size(); }

private:
    std::vector<Vector> points_;
    std::vector<std::uint32_t> starts_;
    std::vector<Cap> caps_;
};

// Closed rings (the last point joins the first; inside on the left, which is
// counter-clockwise in lon/lat for small rings), projected and cut to the
// disc of radiusKm (at most WorldRadiusKm) around the centre. Where a ring
// leaves the disc its outline follows the rim; a ring whose inside holds the
// antipode also gets the whole rim, joined by a seam walked both ways. Each
// ring out is counter-clockwise around what it covers and is meant for
// filling, with either fill rule: outlines are drawn from ProjectLines.
// Edges are taken as straight chords between their points on the sphere, so
// they should be short (a degree or less); where the map bends an edge
// (near the rim) it is split until the straight pieces are within about
// 1/10000 of the disc's radius of the curve.
MapShapes ProjectRings(const PreparedShapes &rings, const AzimuthalEquidistant &projection, double radiusKm);

// Open lines projected and cut into the pieces that lie inside the disc.
MapShapes ProjectLines(const PreparedShapes &lines, const AzimuthalEquidistant &projection, double radiusKm);

} // namespace gridmark::projection
