// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "projection/azimuthal_equidistant.h"

#include <algorithm>
#include <cmath>

// The cutting works on the sphere, in the frame of the centre (x east, y
// north, z towards the centre), where the map's disc is the cap of points
// at most alpha from the centre and a point's azimuth is the angle of its
// (x, y). A ring leaving the cap is pushed out along its own azimuths onto
// the rim: that moves no part of the curve across a point of the disc, so
// every point of the disc keeps its winding number and the ring fills what
// it filled, with either fill rule. The one thing the map cannot show as a
// curve is whether the ring holds the antipode, which the whole rim stands
// for; that comes from the ring's area seen from the centre.

namespace gridmark::projection {
namespace {

constexpr double Radians = Pi / 180;
constexpr double TwoPi = 2 * Pi;
// The straight pieces may stray this share of the disc's radius from the
// curve: a tenth of a pixel on a disc 2000 pixels across.
constexpr double RelativeTolerance = 1e-4;
// Closer to the centre or the antipode than this (radians) a point's
// azimuth is lost in the single precision of the prepared vectors: such a
// point sets no direction of its own.
constexpr double DirectionlessRho = 1e-6;
// Caps are widened by this (radians) for the rounding of single precision.
constexpr double CapSlack = 1e-5;
// A cap wider than this is no help; the shape is cut point by point.
constexpr double WidestCap = 80 * Radians;
// A ring whose left side would be the whole sphere but this much (about
// 40 km²) is a sliver whose orientation was lost to rounding: its inside is
// the sliver.
constexpr double SliverSteradians = 1e-6;
constexpr int MaxPieces = 4096;
constexpr int CrossingSteps = 40; // bisections: 2^-40 of an edge

struct Node {
    double X, Y, Z;
    double Rho; // length of (X, Y)
    double D;   // radians from the centre
};

double Dot3(const double a[3], const PreparedShapes::Vector &v) { return a[0] * v.X + a[1] * v.Y + a[2] * v.Z; }

Node MakeNode(double x, double y, double z)
{
    const double norm = std::sqrt(x * x + y * y + z * z);
    if (norm > 0) {
        x /= norm;
        y /= norm;
        z /= norm;
    }
    const double rho = std::sqrt(x * x + y * y);
    return {x, y, z, rho, std::atan2(rho, z)};
}

Node Between(const Node &a, const Node &b, double t)
{
    return MakeNode(a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), a.Z + t * (b.Z - a.Z));
}

// The signed angle (-pi..pi) through which the azimuth turns along the chord
// from a to b: the turn of the straight line between their (x, y).
double Turn(const Node &a, const Node &b) { return std::atan2(a.X * b.Y - a.Y * b.X, a.X * b.X + a.Y * b.Y); }

bool HasDirection(const Node &n) { return n.Rho > DirectionlessRho; }

class Pass {
public:
    Pass(const AzimuthalEquidistant &projection, double radiusKm)
        : frame_(projection.Rotation())
    {
        rimKm_ = radiusKm > 0 ? std::min(radiusKm, WorldRadiusKm) : 0.0; // NaN too
        const double alpha = rimKm_ / MeanEarthRadiusKm;
        toleranceKm_ = std::max(rimKm_ * RelativeTolerance, 1e-9);
        // The whole world's rim is the antipode alone; a ring is cut a
        // tolerance short of it, where its azimuths still tell the way round.
        cut_ = std::min(alpha, Pi - toleranceKm_ / MeanEarthRadiusKm);
        rimStep_ = std::sqrt(8 * toleranceKm_ / std::max(rimKm_, toleranceKm_));
        rimStep_ = std::min(rimStep_, Pi / 8);
    }

    void Rings(const PreparedShapes &shapes, MapShapes &out) { Run(shapes, out, true); }
    void Lines(const PreparedShapes &shapes, MapShapes &out) { Run(shapes, out, false); }

private:
    enum class Place { Inside, Outside, Across };

    void Run(const PreparedShapes &shapes, MapShapes &out, bool rings)
    {
        rings_ = rings;
        out_ = &out;
        out.Points.reserve(shapes.Points().size() + shapes.Points().size() / 8);
        out.Starts.reserve(shapes.Count() + 1);
        out.Source.reserve(shapes.Count());
        const auto &points = shapes.Points();
        const auto &starts = shapes.Starts();
        for (std::size_t i = 0; i < shapes.Count(); ++i) {
            source_ = static_cast<std::uint32_t>(i);
            const PreparedShapes::Vector *first = points.data() + starts[i];
            const std::size_t count = starts[i + 1] - starts[i];
            if (count < (rings ? 3u : 2u))
                continue;
            const auto &cap = shapes.Caps()[i];
            switch (PlaceOf(cap)) {
            case Place::Inside:
                Whole(first, count, cap.Outside);
                break;
            case Place::Outside:
                if (rings && cap.Outside)
                    EmitRimOnly();
                break;
            case Place::Across:
                Cut(first, count);
                break;
            }
        }
    }

    Place PlaceOf(const PreparedShapes::Cap &cap) const
    {
        if (!cap.Bounded)
            return Place::Across;
        const double c = frame_.Up[0] * cap.Axis.X + frame_.Up[1] * cap.Axis.Y + frame_.Up[2] * cap.Axis.Z;
        const double fromCentre = std::acos(std::clamp(c, -1.0, 1.0));
        if (fromCentre + cap.Radius + CapSlack <= cut_)
            return Place::Inside;
        if (fromCentre - cap.Radius - CapSlack >= cut_)
            return Place::Outside;
        return Place::Across;
    }

    Node Rotate(const PreparedShapes::Vector &v) const
    {
        const double x = Dot3(frame_.East, v), y = Dot3(frame_.North, v), z = Dot3(frame_.Up, v);
        const double rho = std::sqrt(x * x + y * y);
        return {x, y, z, rho, std::atan2(rho, z)};
    }

    MapPoint Map(const Node &n) const
    {
        if (n.Rho == 0)
            return {};
        const double scale = MeanEarthRadiusKm * n.D / n.Rho;
        return {scale * n.X, scale * n.Y};
    }

    MapPoint OnRim(double x, double y) const
    {
        const double rho = std::hypot(x, y);
        if (rho == 0)
            return {0, -rimKm_};
        return {rimKm_ * x / rho, rimKm_ * y / rho};
    }

    void Emit(const Node &n) { out_->Points.push_back(Map(n)); }
    void EmitOnRim(const Node &n) { out_->Points.push_back(OnRim(n.X, n.Y)); }

    void Close(std::size_t begin)
    {
        const std::size_t size = out_->Points.size() - begin;
        if (size < (rings_ ? 3u : 2u)) {
            out_->Points.resize(begin);
            return;
        }
        out_->Starts.push_back(static_cast<std::uint32_t>(out_->Points.size()));
        out_->Source.push_back(source_);
    }

    // The points strictly between a and b where the map bends the chord
    // away from a straight line by more than the tolerance. Far out the
    // map stretches azimuths: an edge turning by dt at r km bows by about
    // r dt^2 / 8.
    void Bend(const Node &a, const Node &b)
    {
        const double cross = a.X * b.Y - a.Y * b.X;
        const double dot = a.X * b.X + a.Y * b.Y;
        const double rKm = MeanEarthRadiusKm * std::max(a.D, b.D);
        const double rr = a.Rho * a.Rho * b.Rho * b.Rho;
        if (dot > 0 && rKm * cross * cross <= 8 * toleranceKm_ * rr)
            return;
        if (rKm <= toleranceKm_)
            return;
        const double turn = std::abs(std::atan2(cross, dot));
        const int pieces = std::min(MaxPieces, static_cast<int>(std::ceil(turn * std::sqrt(rKm / (8 * toleranceKm_)))));
        for (int j = 1; j < pieces; ++j)
            Emit(Between(a, b, static_cast<double>(j) / pieces));
    }

    // Rim points strictly between the azimuth of `from` and that turned by
    // `turn` radians (counter-clockwise positive).
    void Arc(double fromX, double fromY, double turn)
    {
        const int pieces = std::min(MaxPieces * 4, static_cast<int>(std::ceil(std::abs(turn) / rimStep_)));
        if (pieces < 2)
            return;
        const double rho = std::hypot(fromX, fromY);
        double x = fromX / rho, y = fromY / rho;
        const double c = std::cos(turn / pieces), s = std::sin(turn / pieces);
        for (int j = 1; j < pieces; ++j) {
            const double nx = c * x - s * y;
            y = s * x + c * y;
            x = nx;
            out_->Points.push_back({rimKm_ * x, rimKm_ * y});
        }
    }

    // The whole rim, counter-clockwise, joined to the ring's first point by
    // a seam that is walked out and back.
    void AppendRim(std::size_t begin)
    {
        MapPoint start{};
        if (out_->Points.size() > begin)
            start = out_->Points[begin];
        const double rho = std::hypot(start.X, start.Y);
        const double x = rho > 0 ? start.X / rho : 0, y = rho > 0 ? start.Y / rho : -1;
        if (out_->Points.size() > begin)
            out_->Points.push_back(start);
        out_->Points.push_back({rimKm_ * x, rimKm_ * y});
        Arc(x, y, TwoPi);
        out_->Points.push_back({rimKm_ * x, rimKm_ * y});
    }

    void EmitRimOnly()
    {
        const std::size_t begin = out_->Points.size();
        AppendRim(begin);
        Close(begin);
    }

    // A shape whose cap lies inside the disc: projected, nothing cut.
    void Whole(const PreparedShapes::Vector *points, std::size_t count, bool holdsAntipode)
    {
        const std::size_t begin = out_->Points.size();
        Node first = Rotate(points[0]);
        Node previous = first;
        Emit(first);
        for (std::size_t k = 1; k < count; ++k) {
            const Node n = Rotate(points[k]);
            Bend(previous, n);
            Emit(n);
            previous = n;
        }
        if (rings_) {
            Bend(previous, first);
            if (holdsAntipode)
                AppendRim(begin);
        }
        Close(begin);
    }

    bool In(const Node &n) const { return n.D <= cut_; }

    // The point of the chord from a to b where it meets the rim's circle,
    // one of them inside and the other not.
    Node Crossing(const Node &a, const Node &b) const
    {
        double lo = 0, hi = 1; // In(at lo) == In(a)
        const bool aIn = In(a);
        for (int step = 0; step < CrossingSteps; ++step) {
            const double mid = (lo + hi) / 2;
            if (In(Between(a, b, mid)) == aIn)
                lo = mid;
            else
                hi = mid;
        }
        return Between(a, b, aIn ? lo : hi);
    }

    // Where the great circle through a and b comes nearest to the centre
    // (towards = +1) or to the antipode (-1), if that lies between them.
    bool Nearest(const Node &a, const Node &b, double towards, Node &nearest) const
    {
        // The normal of the edge's plane, and the pole direction projected
        // onto that plane.
        const double nx = a.Y * b.Z - a.Z * b.Y, ny = a.Z * b.X - a.X * b.Z, nz = a.X * b.Y - a.Y * b.X;
        const double nn = nx * nx + ny * ny + nz * nz;
        if (nn == 0)
            return false;
        const double along = towards * nz / nn;
        const double qx = -along * nx, qy = -along * ny, qz = towards - along * nz;
        // Between a and b: a x q and q x b both point along n.
        const double s1 = nx * (a.Y * qz - a.Z * qy) + ny * (a.Z * qx - a.X * qz) + nz * (a.X * qy - a.Y * qx);
        const double s2 = nx * (qy * b.Z - qz * b.Y) + ny * (qz * b.X - qx * b.Z) + nz * (qx * b.Y - qy * b.X);
        if (s1 <= 0 || s2 <= 0)
            return false;
        nearest = MakeNode(qx, qy, qz);
        return true;
    }

    // The way points of one edge: where it crosses the rim, and where it
    // dips across the rim and back between two points on the same side.
    int Waypoints(const Node &a, const Node &b, Node (&way)[3]) const
    {
        const bool aIn = In(a), bIn = In(b);
        if (aIn != bIn) {
            way[0] = Crossing(a, b);
            return 1;
        }
        // A cap up to a hemisphere holds every chord between its points; so
        // does the small cap round the antipode outside a wider disc.
        const bool mayDip = aIn ? cut_ > Pi / 2 : cut_ <= Pi / 2;
        if (!mayDip)
            return 0;
        const double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz) * 1.0001;
        Node dip{};
        if (aIn) {
            if (std::max(a.D, b.D) + length < cut_ || !Nearest(a, b, -1, dip) || In(dip))
                return 0;
        } else {
            if (std::min(a.D, b.D) - length > cut_ || !Nearest(a, b, 1, dip) || !In(dip))
                return 0;
        }
        way[0] = Crossing(a, dip);
        way[1] = Crossing(dip, b);
        return 2;
    }

    // A shape that meets the rim, point by point.
    void Cut(const PreparedShapes::Vector *points, std::size_t count)
    {
        nodes_.resize(count);
        std::size_t start = count;
        for (std::size_t k = 0; k < count; ++k) {
            nodes_[k] = Rotate(points[k]);
            if (start == count && In(nodes_[k]))
                start = k;
        }
        if (rings_)
            CutRing(start == count ? FirstWithDirection() : start, start == count);
        else
            CutLine();
    }

    std::size_t FirstWithDirection() const
    {
        for (std::size_t k = 0; k < nodes_.size(); ++k)
            if (HasDirection(nodes_[k]))
                return k;
        return 0;
    }

    // Seen from the centre, the ring's area swept by its azimuth (each
    // turn weighted by 1 - cos of the distance) is its inside's area, less
    // the whole sphere's when the inside holds the antipode.
    bool HoldsAntipode() const
    {
        double area = 0;
        const Node *last = nullptr;
        const Node *firstValid = nullptr;
        for (const Node &n : nodes_) {
            if (!HasDirection(n))
                continue;
            if (last)
                area += Turn(*last, n) * (1 - (last->Z + n.Z) / 2);
            else
                firstValid = &n;
            last = &n;
        }
        if (!last || last == firstValid)
            return nodes_.front().Z < 0;
        area += Turn(*last, *firstValid) * (1 - (last->Z + firstValid->Z) / 2);
        return area < -SliverSteradians;
    }

    void CutRing(std::size_t start, bool startsOutside)
    {
        const std::size_t count = nodes_.size();
        const std::size_t begin = out_->Points.size();
        bool inside = !startsOutside;
        bool entered = false;
        // Outside: where the rim arc began, its turn so far, and the last
        // point that gave an azimuth.
        double exitX = 0, exitY = 0, turn = 0;
        Node lastDirection{};
        auto leave = [&](const Node &at) {
            EmitOnRim(at);
            exitX = at.X;
            exitY = at.Y;
            turn = 0;
            lastDirection = at;
            inside = false;
        };
        auto follow = [&](const Node &n) {
            if (HasDirection(n)) {
                turn += Turn(lastDirection, n);
                lastDirection = n;
            }
        };
        auto enter = [&](const Node &at) {
            follow(at);
            Arc(exitX, exitY, turn);
            EmitOnRim(at);
            inside = true;
            entered = true;
        };
        const Node &first = nodes_[start];
        if (inside) {
            Emit(first);
        } else {
            if (!HasDirection(first)) {
                if (HoldsAntipode())
                    EmitRimOnly();
                return;
            }
            leave(first);
        }
        Node previous = first;
        for (std::size_t step = 1; step <= count; ++step) {
            const Node &n = nodes_[(start + step) % count];
            Node way[3];
            const int ways = Waypoints(previous, n, way);
            Node from = previous;
            for (int w = 0; w < ways; ++w) {
                if (inside) {
                    Bend(from, way[w]);
                    leave(way[w]);
                } else {
                    enter(way[w]);
                }
                from = way[w];
            }
            if (inside) {
                Bend(from, n);
                if (step < count)
                    Emit(n);
            } else {
                follow(n);
            }
            previous = n;
        }
        const bool holdsAntipode = HoldsAntipode();
        if (!entered && startsOutside) {
            // Never inside: the disc lies wholly on one side of the ring,
            // inside when the ring's turns round the centre and the antipode
            // add up to one. Drawn as the rim alone rather than as loops
            // that cancel.
            out_->Points.resize(begin);
            if (std::lround(turn / TwoPi) + (holdsAntipode ? 1 : 0) >= 1)
                EmitRimOnly();
            return;
        }
        if (!inside) // back at the start, outside: the rim from the last exit round to it
            Arc(exitX, exitY, turn);
        if (holdsAntipode)
            AppendRim(begin);
        Close(begin);
    }

    void CutLine()
    {
        const std::size_t count = nodes_.size();
        std::size_t begin = out_->Points.size();
        bool inside = In(nodes_[0]);
        if (inside)
            Emit(nodes_[0]);
        for (std::size_t k = 1; k < count; ++k) {
            const Node &a = nodes_[k - 1], &n = nodes_[k];
            Node way[3];
            const int ways = Waypoints(a, n, way);
            Node from = a;
            for (int w = 0; w < ways; ++w) {
                if (inside) {
                    Bend(from, way[w]);
                    EmitOnRim(way[w]);
                    Close(begin);
                    inside = false;
                } else {
                    begin = out_->Points.size();
                    EmitOnRim(way[w]);
                    inside = true;
                }
                from = way[w];
            }
            if (inside) {
                Bend(from, n);
                Emit(n);
            }
        }
        if (inside)
            Close(begin);
    }

    const AzimuthalEquidistant::Frame &frame_;
    double rimKm_ = 0, toleranceKm_ = 0, cut_ = 0, rimStep_ = 0;
    bool rings_ = true;
    MapShapes *out_ = nullptr;
    std::uint32_t source_ = 0;
    std::vector<Node> nodes_;
};

} // namespace

PreparedShapes::PreparedShapes(const Shapes &shapes)
{
    points_.reserve(shapes.Points.size());
    starts_.reserve(shapes.Starts.size());
    starts_.push_back(0);
    const std::size_t count = shapes.Starts.size() < 2 ? 0 : shapes.Starts.size() - 1;
    caps_.reserve(count);
    std::vector<double> unit;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = std::min<std::size_t>(shapes.Starts[i], shapes.Points.size());
        const std::size_t to = std::clamp<std::size_t>(shapes.Starts[i + 1], from, shapes.Points.size());
        unit.clear();
        double sum[3] = {0, 0, 0};
        for (std::size_t k = from; k < to; ++k) {
            const double phi = shapes.Points[k].Lat * Radians, lambda = shapes.Points[k].Lon * Radians;
            const double v[3] = {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
            // Repeated points make edges of no length and no direction.
            if (!unit.empty() && v[0] == unit[unit.size() - 3] && v[1] == unit[unit.size() - 2] &&
                v[2] == unit[unit.size() - 1])
                continue;
            unit.insert(unit.end(), v, v + 3);
            for (int j = 0; j < 3; ++j)
                sum[j] += v[j];
            points_.push_back({static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])});
        }
        starts_.push_back(static_cast<std::uint32_t>(points_.size()));

        Cap cap;
        const std::size_t n = unit.size() / 3;
        const double norm = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        if (n > 0 && norm > 1e-9 * static_cast<double>(n)) {
            const double axis[3] = {sum[0] / norm, sum[1] / norm, sum[2] / norm};
            double nearest = 1;
            for (std::size_t k = 0; k < n; ++k)
                nearest = std::min(nearest, axis[0] * unit[3 * k] + axis[1] * unit[3 * k + 1] + axis[2] * unit[3 * k + 2]);
            const double radius = std::acos(std::clamp(nearest, -1.0, 1.0));
            if (radius < WidestCap) {
                cap.Axis = {static_cast<float>(axis[0]), static_cast<float>(axis[1]), static_cast<float>(axis[2])};
                cap.Radius = static_cast<float>(radius);
                cap.Bounded = true;
                // The signed area of the triangles fanned from the axis is the
                // area on the ring's left when that lies within the cap, and
                // that less the whole sphere when it is the rest.
                double area = 0;
                for (std::size_t k = 0; k < n; ++k) {
                    const double *a = &unit[3 * k], *b = &unit[3 * ((k + 1) % n)];
                    const double triple = axis[0] * (a[1] * b[2] - a[2] * b[1]) + axis[1] * (a[2] * b[0] - a[0] * b[2]) +
                                          axis[2] * (a[0] * b[1] - a[1] * b[0]);
                    const double ma = axis[0] * a[0] + axis[1] * a[1] + axis[2] * a[2];
                    const double mb = axis[0] * b[0] + axis[1] * b[1] + axis[2] * b[2];
                    const double ab = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
                    area += 2 * std::atan2(triple, 1 + ma + mb + ab);
                }
                cap.Outside = area < -SliverSteradians;
            }
        }
        caps_.push_back(cap);
    }
}

MapShapes ProjectRings(const PreparedShapes &rings, const AzimuthalEquidistant &projection, double radiusKm)
{
    MapShapes out;
    Pass(projection, radiusKm).Rings(rings, out);
    return out;
}

MapShapes ProjectLines(const PreparedShapes &lines, const AzimuthalEquidistant &projection, double radiusKm)
{
    MapShapes out;
    Pass(projection, radiusKm).Lines(lines, out);
    return out;
}

} // namespace gridmark::projection
