// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// Rings and lines cut to the map's disc, checked the way a painter would
// see them: every point of the disc clearly inside or outside the ring on
// the sphere (found by inverting the projection) must be covered exactly
// once or not at all by the rings that come out, and nothing may lie
// beyond the rim.

#include "projection/azimuthal_equidistant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using gridmark::GeoPoint;
using namespace gridmark::projection;

constexpr double R = MeanEarthRadiusKm;
constexpr double Deg = Pi / 180;

struct Vec {
    double X, Y, Z;
};

Vec UnitOf(GeoPoint p)
{
    return {std::cos(p.Lat * Deg) * std::cos(p.Lon * Deg), std::cos(p.Lat * Deg) * std::sin(p.Lon * Deg),
            std::sin(p.Lat * Deg)};
}

double AngleDeg(GeoPoint a, GeoPoint b)
{
    const Vec u = UnitOf(a), v = UnitOf(b);
    const double cx = u.Y * v.Z - u.Z * v.Y, cy = u.Z * v.X - u.X * v.Z, cz = u.X * v.Y - u.Y * v.X;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), u.X * v.X + u.Y * v.Y + u.Z * v.Z) / Deg;
}

GeoPoint AntipodeOf(GeoPoint p) { return {-p.Lat, p.Lon + 180}; }

// A small circle of `radiusDeg` around `middle`, counter-clockwise (its
// inside on the left), with edges under half a degree.
std::vector<GeoPoint> CapRing(GeoPoint middle, double radiusDeg)
{
    const AzimuthalEquidistant around(middle);
    const int count = std::max(90, static_cast<int>(std::ceil(360 * std::sin(radiusDeg * Deg) / 0.4)));
    std::vector<GeoPoint> ring;
    for (int k = 0; k < count; ++k) {
        const double phi = 2 * Pi * k / count;
        ring.push_back(*around.Inverse({radiusDeg * Deg * R * std::cos(phi), radiusDeg * Deg * R * std::sin(phi)}));
    }
    return ring;
}

std::vector<GeoPoint> Reversed(std::vector<GeoPoint> ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// A lon/lat box as a ring, counter-clockwise in lon/lat, every edge cut
// into steps of a quarter degree: the shape of a coastline bin's polygon.
std::vector<GeoPoint> BoxRing(double south, double north, double west, double east)
{
    std::vector<GeoPoint> ring;
    auto side = [&](GeoPoint from, GeoPoint to) {
        const int steps = static_cast<int>(std::ceil(std::max(std::abs(to.Lat - from.Lat), std::abs(to.Lon - from.Lon)) / 0.25));
        for (int k = 0; k < steps; ++k)
            ring.push_back({from.Lat + (to.Lat - from.Lat) * k / steps, from.Lon + (to.Lon - from.Lon) * k / steps});
    };
    side({south, west}, {south, east});
    side({south, east}, {north, east});
    side({north, east}, {north, west});
    side({north, west}, {south, west});
    return ring;
}

int Winding(const MapShapes &shapes, double x, double y)
{
    int winding = 0;
    for (std::size_t s = 0; s < shapes.Count(); ++s) {
        const std::uint32_t begin = shapes.Starts[s], end = shapes.Starts[s + 1];
        for (std::uint32_t k = begin; k < end; ++k) {
            const MapPoint &a = shapes.Points[k];
            const MapPoint &b = shapes.Points[k + 1 < end ? k + 1 : begin];
            const double left = (b.X - a.X) * (y - a.Y) - (x - a.X) * (b.Y - a.Y);
            if (a.Y <= y && b.Y > y && left > 0)
                ++winding;
            else if (b.Y <= y && a.Y > y && left < 0)
                --winding;
        }
    }
    return winding;
}

double Area(const MapShapes &shapes)
{
    double area = 0;
    for (std::size_t s = 0; s < shapes.Count(); ++s) {
        const std::uint32_t begin = shapes.Starts[s], end = shapes.Starts[s + 1];
        for (std::uint32_t k = begin; k < end; ++k) {
            const MapPoint &a = shapes.Points[k];
            const MapPoint &b = shapes.Points[k + 1 < end ? k + 1 : begin];
            area += a.X * b.Y - b.X * a.Y;
        }
    }
    return area / 2;
}

MapShapes Rings(const std::vector<GeoPoint> &ring, GeoPoint centre, double radiusKm)
{
    Shapes shapes;
    shapes.Add(ring);
    return ProjectRings(PreparedShapes(shapes), AzimuthalEquidistant(centre), radiusKm);
}

struct RingCase {
    const char *Name;
    GeoPoint Centre;
    double RadiusKm;
    std::vector<GeoPoint> Ring;
    std::function<bool(GeoPoint)> Holds;   // the ring's inside on the sphere
    std::optional<double> ExpectedAreaKm2; // where it is known in closed form
};

void PrintTo(const RingCase &c, std::ostream *os) { *os << c.Name; }

std::function<bool(GeoPoint)> WithinDeg(GeoPoint middle, double radiusDeg)
{
    return [=](GeoPoint p) { return AngleDeg(middle, p) <= radiusDeg; };
}

std::function<bool(GeoPoint)> BeyondDeg(GeoPoint middle, double radiusDeg)
{
    return [=](GeoPoint p) { return AngleDeg(middle, p) > radiusDeg; };
}

std::function<bool(GeoPoint)> InBox(double south, double north, double west, double east)
{
    return [=](GeoPoint p) {
        const double lon = std::remainder(p.Lon - west, 360);
        return p.Lat >= south && p.Lat <= north && lon >= 0 && lon <= east - west;
    };
}

const GeoPoint Home{52.52, 13.375};
const GeoPoint Antipode = AntipodeOf(Home);

std::vector<RingCase> RingCases()
{
    const double w = WorldRadiusKm;
    auto disc = [](double km) { return Pi * km * km; };
    return {
        {"cap-well-inside-world", Home, w, CapRing({40, 30}, 10), WithinDeg({40, 30}, 10), {}},
        {"cap-round-centre", Home, w, CapRing(Home, 30), WithinDeg(Home, 30), disc(30 * Deg * R)},
        {"cap-round-centre-wider-than-zoomed-disc", Home, 1000, CapRing({53, 14}, 20), WithinDeg({53, 14}, 20),
         disc(1000)},
        {"cap-straddling-zoomed-rim", Home, 1500, CapRing({60, 25}, 8), WithinDeg({60, 25}, 8), {}},
        {"cap-straddling-500-km-rim", Home, 500, CapRing({55, 17}, 3), WithinDeg({55, 17}, 3), {}},
        {"cap-far-outside-zoomed-disc", Home, 500, CapRing({-20, 40}, 5), WithinDeg({-20, 40}, 5), 0.0},
        {"cap-round-antipode", Home, w, CapRing(Antipode, 8), WithinDeg(Antipode, 8), disc(w) - disc(w - 8 * Deg * R)},
        {"cap-holding-antipode-off-centre", Home, w, CapRing({-50, -170}, 6), WithinDeg({-50, -170}, 6), {}},
        {"cap-near-antipode-not-holding-it", Home, w, CapRing({-47, -166.6}, 4), WithinDeg({-47, -166.6}, 4), {}},
        {"hole-round-centre", Home, 2000, Reversed(CapRing(Home, 5)), BeyondDeg(Home, 5),
         disc(2000) - disc(5 * Deg * R)},
        {"hole-straddling-zoomed-rim", Home, 1500, Reversed(CapRing({60, 25}, 8)), BeyondDeg({60, 25}, 8), {}},
        {"hole-round-antipode", Home, w, Reversed(CapRing(Antipode, 8)), BeyondDeg(Antipode, 8), disc(w - 8 * Deg * R)},
        {"night-hemisphere-holding-centre", Home, w, CapRing({20, 40}, 90), WithinDeg({20, 40}, 90), {}},
        {"night-hemisphere-holding-antipode", Home, w, CapRing({-30, -150}, 90), WithinDeg({-30, -150}, 90), {}},
        {"night-hemisphere-zoomed", Home, 800, CapRing({-10, 20}, 90), WithinDeg({-10, 20}, 90), {}},
        {"night-hemisphere-beyond-zoomed-disc", Home, 800, CapRing({-40, -100}, 90), WithinDeg({-40, -100}, 90), 0.0},
        {"more-than-a-hemisphere", Home, w, CapRing({0, 100}, 120), WithinDeg({0, 100}, 120), {}},
        {"north-pole-centre-bin-at-south-pole", {90, 0}, w, BoxRing(-90, -80, 0, 20), InBox(-90, -80, 0, 20), {}},
        {"south-pole-centre-cap-round-north-pole", {-90, 0}, w, CapRing({90, 0}, 10), WithinDeg({90, 0}, 10),
         disc(w) - disc(w - 10 * Deg * R)},
        {"date-line-centre-bin-across-it", {0, 180}, w, BoxRing(-5, 5, 175, 185), InBox(-5, 5, 175, 185), {}},
        {"date-line-centre-bin-at-antipode", {10, 180}, w, BoxRing(-20, -5, -10, 10), InBox(-20, -5, -10, 10), {}},
        {"equator-centre-bin-in-0-360", {0, -75}, w, BoxRing(-30, -20, 340, 360), InBox(-30, -20, -20, 0), {}},
        // Counter-clockwise in lon/lat, but its third point lies just south
        // of the great circle through the other two.
        {"sliver-turned-round-by-the-sphere", Home, 2000, {{60, 0}, {60, 2}, {60.003, 1}},
         [](GeoPoint) { return false; }, 0.0},
        {"sliver-turned-round-by-the-sphere-world", Home, w, {{60, 0}, {60, 2}, {60.003, 1}},
         [](GeoPoint) { return false; }, 0.0},
    };
}

class RingCutting : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingCutting, CoversWhatTheRingHoldsOnceAndNothingElse)
{
    const RingCase &c = GetParam();
    const MapShapes out = Rings(c.Ring, c.Centre, c.RadiusKm);
    const double rim = std::min(c.RadiusKm, WorldRadiusKm);

    ASSERT_EQ(out.Source.size(), out.Count());
    for (const MapPoint &p : out.Points)
        ASSERT_LE(std::hypot(p.X, p.Y), rim * (1 + 1e-9)) << "beyond the rim: " << p.X << " " << p.Y;

    // Points of a grid over the disc, each with four neighbours a little
    // way off: where all five agree on the sphere, the map must agree too.
    const AzimuthalEquidistant aeqd(c.Centre);
    const int cells = 240;
    const double step = 2 * rim / cells, margin = rim * 0.006;
    int compared = 0, held = 0, wrong = 0, sampledInside = 0, sampled = 0;
    auto holds = [&](double x, double y) {
        const auto g = aeqd.Inverse({x, y});
        return g && c.Holds(*g);
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const double x = -rim + (i + 0.5) * step, y = -rim + (j + 0.5) * step;
            if (std::hypot(x, y) > rim)
                continue;
            const bool in = holds(x, y);
            ++sampled;
            sampledInside += in;
            if (std::hypot(x, y) > rim - margin)
                continue;
            if (holds(x + margin, y) != in || holds(x - margin, y) != in || holds(x, y + margin) != in ||
                holds(x, y - margin) != in)
                continue;
            ++compared;
            held += in;
            const int winding = Winding(out, x, y);
            if (winding != (in ? 1 : 0)) {
                if (++wrong <= 5)
                    ADD_FAILURE() << "at " << x << " " << y << " km the ring " << (in ? "holds" : "does not hold")
                                  << " the point, the map winds " << winding << " times round it";
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << compared << " points compared";
    EXPECT_GT(compared, sampled / 2);

    const double area = Area(out);
    const double sampledArea = sampledInside * step * step;
    const double tolerance = std::max(0.02 * sampledArea, 0.002 * Pi * rim * rim);
    EXPECT_NEAR(area, sampledArea, tolerance) << "area against the grid";
    if (c.ExpectedAreaKm2) {
        EXPECT_NEAR(area, *c.ExpectedAreaKm2, 0.001 * Pi * rim * rim) << "area against its closed form";
    }
    // Nothing to fill is nothing drawn, not loops along the rim that cancel.
    if (c.ExpectedAreaKm2 == 0.0 && std::string(c.Name).find("sliver") == std::string::npos) {
        EXPECT_EQ(out.Count(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Rings, RingCutting, ::testing::ValuesIn(RingCases()),
                         [](const ::testing::TestParamInfo<RingCase> &row) {
                             std::string name = row.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A line's pieces: inside the disc, ending on the rim where they were cut,
// and every point on the line itself.
struct LineCase {
    const char *Name;
    GeoPoint Centre;
    double RadiusKm;
    std::vector<GeoPoint> Line;
    int Pieces;
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.Name; }

std::vector<GeoPoint> Meridian(double lon, double fromLat, double toLat, double stepDeg)
{
    std::vector<GeoPoint> line;
    const int steps = static_cast<int>(std::ceil(std::abs(toLat - fromLat) / stepDeg));
    for (int k = 0; k <= steps; ++k)
        line.push_back({fromLat + (toLat - fromLat) * k / steps, lon});
    return line;
}

std::vector<GeoPoint> Parallel(double lat, double fromLon, double toLon, double stepDeg)
{
    std::vector<GeoPoint> line;
    const int steps = static_cast<int>(std::ceil(std::abs(toLon - fromLon) / stepDeg));
    for (int k = 0; k <= steps; ++k)
        line.push_back({lat, fromLon + (toLon - fromLon) * k / steps});
    return line;
}

std::vector<LineCase> LineCases()
{
    return {
        {"meridian-through-zoomed-disc", Home, 1500, Meridian(13.375, 0, 89, 1), 1},
        {"meridian-ending-inside", Home, 1500, Meridian(13.375, 0, 52, 1), 1},
        {"meridian-outside-zoomed-disc", Home, 1500, Meridian(60, 0, 89, 1), 0},
        {"long-edge-dipping-into-500-km-disc", {50.5, 13}, 500, {{50, 5}, {50, 21}}, 1},
        {"long-edge-passing-500-km-disc", {45, 13}, 500, {{50, 5}, {50, 21}}, 0},
        {"meridian-through-antipode", Home, WorldRadiusKm, Meridian(Antipode.Lon, -80, -20, 0.5), 2},
        {"parallel-passing-near-antipode", Home, WorldRadiusKm, Parallel(Antipode.Lat + 0.3, Antipode.Lon - 8, Antipode.Lon + 8, 0.5), 1},
        {"whole-meridian-from-pole-centre", {90, 0}, WorldRadiusKm, Meridian(30, 89, -89, 1), 1},
        {"equator-across-date-line-zoomed", {0, 180}, 1000, {{0, 170}, {0, 175}, {0, 180}, {0, 185}, {0, 190}}, 1},
    };
}

// Degrees from p to the nearest point of the line's great-circle edges.
double DegFromLine(const std::vector<GeoPoint> &line, GeoPoint p)
{
    const Vec v = UnitOf(p);
    double nearest = 180;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        nearest = std::min({nearest, AngleDeg(p, line[k]), AngleDeg(p, line[k + 1])});
        const Vec a = UnitOf(line[k]), b = UnitOf(line[k + 1]);
        Vec n{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
        const double length = std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z);
        if (length == 0)
            continue;
        n = {n.X / length, n.Y / length, n.Z / length};
        const double off = v.X * n.X + v.Y * n.Y + v.Z * n.Z;
        // The foot of p on the edge's great circle, and whether it lies between a and b.
        const Vec f{v.X - off * n.X, v.Y - off * n.Y, v.Z - off * n.Z};
        auto side = [&](const Vec &u, const Vec &w) {
            return n.X * (u.Y * w.Z - u.Z * w.Y) + n.Y * (u.Z * w.X - u.X * w.Z) + n.Z * (u.X * w.Y - u.Y * w.X);
        };
        if (side(a, f) >= 0 && side(f, b) >= 0)
            nearest = std::min(nearest, std::asin(std::min(1.0, std::abs(off))) / Deg);
    }
    return nearest;
}

class LineCutting : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCutting, PiecesLieOnTheLineInsideTheDisc)
{
    const LineCase &c = GetParam();
    Shapes shapes;
    shapes.Add(c.Line);
    const AzimuthalEquidistant aeqd(c.Centre);
    const MapShapes out = ProjectLines(PreparedShapes(shapes), aeqd, c.RadiusKm);
    const double rim = std::min(c.RadiusKm, WorldRadiusKm);

    ASSERT_EQ(static_cast<int>(out.Count()), c.Pieces);
    const double tolKm = rim * 2e-4;
    for (std::size_t s = 0; s < out.Count(); ++s) {
        EXPECT_EQ(out.Source[s], 0u);
        for (std::uint32_t k = out.Starts[s]; k < out.Starts[s + 1]; ++k) {
            const MapPoint p = out.Points[k];
            ASSERT_LE(std::hypot(p.X, p.Y), rim * (1 + 1e-9));
            const auto g = aeqd.Inverse(p);
            ASSERT_TRUE(g.has_value());
            // A point moved out to the whole world's rim stands for the antipode.
            if (std::hypot(p.X, p.Y) < WorldRadiusKm - 2 * tolKm) {
                EXPECT_LT(DegFromLine(c.Line, *g) * Deg * R, tolKm + 0.2) << "piece " << s << " point " << k;
            }
            // Consecutive points close enough that the straight piece follows the curve.
            if (k > out.Starts[s]) {
                const MapPoint q = out.Points[k - 1];
                const auto mid = aeqd.Inverse({(p.X + q.X) / 2, (p.Y + q.Y) / 2});
                ASSERT_TRUE(mid.has_value());
                if (std::hypot(p.X, p.Y) < WorldRadiusKm - 2 * tolKm) {
                    EXPECT_LT(DegFromLine(c.Line, *mid) * Deg * R, 2 * tolKm + 0.5)
                        << "bowed between " << k - 1 << " and " << k;
                }
            }
        }
        // A piece that starts or ends short of the line's own ends was cut at the rim.
        const MapPoint first = out.Points[out.Starts[s]], last = out.Points[out.Starts[s + 1] - 1];
        const MapPoint lineFirst = aeqd.Forward(c.Line.front()), lineLast = aeqd.Forward(c.Line.back());
        if (std::hypot(first.X - lineFirst.X, first.Y - lineFirst.Y) > 0.01) {
            EXPECT_NEAR(std::hypot(first.X, first.Y), rim, 1e-6);
        }
        if (std::hypot(last.X - lineLast.X, last.Y - lineLast.Y) > 0.01) {
            EXPECT_NEAR(std::hypot(last.X, last.Y), rim, 1e-6);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineCutting, ::testing::ValuesIn(LineCases()),
                         [](const ::testing::TestParamInfo<LineCase> &row) {
                             std::string name = row.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Shapes are kept apart: each piece names its own, and one far outside a
// zoomed disc gives nothing.
TEST(Cutting, PiecesNameTheShapeTheyCameFrom)
{
    Shapes shapes;
    shapes.Add(CapRing({-20, 40}, 5));
    shapes.Add(CapRing({53, 14}, 2));
    shapes.Add(CapRing({56, 17}, 3));
    const MapShapes out = ProjectRings(PreparedShapes(shapes), AzimuthalEquidistant(Home), 500);
    ASSERT_EQ(out.Count(), 2u);
    EXPECT_EQ(out.Source[0], 1u);
    EXPECT_EQ(out.Source[1], 2u);
    EXPECT_EQ(out.Starts.back(), out.Points.size());
}

// Next to the centre and the antipode, where PROJ's own sums lose their
// millimetre, the distance along a meridian is known exactly.
struct NearCase {
    const char *Name;
    GeoPoint Centre;
    double OffsetDeg; // towards the south along the centre's meridian or its antipode's
    bool FromAntipode;
};

void PrintTo(const NearCase &c, std::ostream *os) { *os << c.Name; }

class NearPoles : public ::testing::TestWithParam<NearCase> {};

TEST_P(NearPoles, DistanceAlongTheMeridianIsExact)
{
    const NearCase &c = GetParam();
    const AzimuthalEquidistant aeqd(c.Centre);
    const GeoPoint p = c.FromAntipode ? GeoPoint{-c.Centre.Lat + c.OffsetDeg, c.Centre.Lon + 180}
                                      : GeoPoint{c.Centre.Lat - c.OffsetDeg, c.Centre.Lon};
    const MapPoint m = aeqd.Forward(p);
    const double expected = c.FromAntipode ? WorldRadiusKm - c.OffsetDeg * Deg * R : c.OffsetDeg * Deg * R;
    EXPECT_NEAR(std::hypot(m.X, m.Y), expected, 1e-9);
    const auto back = aeqd.Inverse(m);
    ASSERT_TRUE(back.has_value());
    EXPECT_LT(AngleDeg(*back, p) * Deg * R, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Precision, NearPoles,
                         ::testing::Values(NearCase{"metre_from_centre", {40, 10}, 1e-5, false},
                                           NearCase{"micrometre_from_centre", {40, 10}, 1e-11, false},
                                           NearCase{"metre_from_antipode", {40, 10}, 1e-5, true},
                                           NearCase{"kilometre_from_antipode", {-10, 170}, 0.01, true},
                                           NearCase{"metre_from_antipode_of_equator", {0, -75}, 1e-5, true}),
                         [](const ::testing::TestParamInfo<NearCase> &row) { return std::string(row.param.Name); });

TEST(Inverse, NothingBeyondTheRim)
{
    const AzimuthalEquidistant aeqd(Home);
    EXPECT_FALSE(aeqd.Inverse({WorldRadiusKm + 0.001, 0}).has_value());
    EXPECT_FALSE(aeqd.Inverse({-15000, -15000}).has_value());
    ASSERT_TRUE(aeqd.Inverse({0, -WorldRadiusKm}).has_value());
    EXPECT_LT(AngleDeg(*aeqd.Inverse({0, -WorldRadiusKm}), Antipode), 1e-9);
}

} // namespace

namespace {

// Starts that run past the points or backwards are held to the points
// there are: such shapes come out short or empty, and nothing beyond the
// array is read (the sanitizer build would see it).
TEST(Cutting, StartsBeyondThePointsAreHeldToThem)
{
    Shapes shapes;
    shapes.Points = {{50, 10}, {50, 12}, {52, 11}, {53, 14}, {51, 15}};
    shapes.Starts = {0, 3, 40, 2, 5};
    const PreparedShapes prepared(shapes);
    ASSERT_EQ(prepared.Count(), 4u);
    EXPECT_EQ(prepared.Starts().back(), prepared.Points().size());
    // The first shape whole, the second cut short at the last point, the third empty.
    EXPECT_EQ(prepared.Starts()[1], 3u);
    EXPECT_EQ(prepared.Starts()[2], 5u);
    EXPECT_EQ(prepared.Starts()[3], 5u);
    const MapShapes out = ProjectRings(prepared, AzimuthalEquidistant(Home), WorldRadiusKm);
    ASSERT_GE(out.Count(), 1u);
    EXPECT_EQ(out.Source[0], 0u);
    EXPECT_EQ(out.Starts.back(), out.Points.size());
}

} // namespace
