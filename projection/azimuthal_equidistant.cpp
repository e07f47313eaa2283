// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "projection/azimuthal_equidistant.h"

#include <cmath>
#include <algorithm>

namespace gridmark::projection {
namespace {

// Maps between latitude and longitude and a plane in kilometres where distance and direction from
// the centre are true. The constructor turns the centre into three perpendicular unit vectors,
// which Forward and Inverse only read, so one object serves any number of points. Shapes::Add
// separately packs point lists into one flat array.
constexpr double Radians = Pi / 180;
// Rounding may put a point projected onto the rim a hair beyond it (km).
constexpr double RimSlackKm = 1e-9;

} // namespace

// For a centre at 0, 0, East is (0, 1, 0), North (0, 0, 1) and Up (1, 0, 0). At a pole the
// longitude still fixes which way East points.
AzimuthalEquidistant::AzimuthalEquidistant(GeoPoint centre)
    : centre_(centre)
{
    const double phi = centre.Lat * Radians;
    const double lambda = centre.Lon * Radians;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    frame_.East[0] = -sinLambda;
    frame_.East[1] = cosLambda;
    frame_.East[2] = 0;
    frame_.North[0] = -sinPhi * cosLambda;
    frame_.North[1] = -sinPhi * sinLambda;
    frame_.North[2] = cosPhi;
    frame_.Up[0] = cosPhi * cosLambda;
    frame_.Up[1] = cosPhi * sinLambda;
    frame_.Up[2] = sinPhi;
}

MapPoint AzimuthalEquidistant::Forward(GeoPoint point) const
{
    const double phi = point.Lat * Radians;
    const double lambda = point.Lon * Radians;
    const double cosPhi = std::cos(phi);
    const double v[3] = {cosPhi * std::cos(lambda), cosPhi * std::sin(lambda), std::sin(phi)};
    const double x = frame_.East[0] * v[0] + frame_.East[1] * v[1] + frame_.East[2] * v[2];
    const double y = frame_.North[0] * v[0] + frame_.North[1] * v[1] + frame_.North[2] * v[2];
    const double z = frame_.Up[0] * v[0] + frame_.Up[1] * v[1] + frame_.Up[2] * v[2];
    const double rho = std::hypot(x, y);
    // Here the direction is undefined and the division below would fail: the centre goes to the
    // origin, its antipode to the rim due south.
    if (rho == 0)
        return z > 0 ? MapPoint{} : MapPoint{0, -WorldRadiusKm};
    // atan2 rather than acos of z: it keeps its precision next to the
    // centre and next to the antipode alike.
    const double scale = MeanEarthRadiusKm * std::atan2(rho, z) / rho;
    return {scale * x, scale * y};
}

std::optional<GeoPoint> AzimuthalEquidistant::Inverse(MapPoint point) const
{
    const double rho = std::hypot(point.X, point.Y);
    if (rho > WorldRadiusKm + RimSlackKm)
        return std::nullopt;
    if (rho == 0)
        return centre_;
    // Clamping brings a point within the slack back to the rim, so the angle doesn't pass half a
    // turn.
    const double d = std::min(rho, WorldRadiusKm) / MeanEarthRadiusKm;
    // Dividing by rho makes the offset a direction, and sin(d) gives it the length that completes
    // a unit vector with cos(d).
    const double along = std::sin(d) / rho;
    const double east = along * point.X, north = along * point.Y, up = std::cos(d);
    double v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = up * frame_.Up[i] + east * frame_.East[i] + north * frame_.North[i];
    return GeoPoint{std::atan2(v[2], std::hypot(v[0], v[1])) / Radians, std::atan2(v[1], v[0]) / Radians};
}

void Shapes::Add(const std::vector<GeoPoint> &shape)
{
    Points.insert(Points.end(), shape.begin(), shape.end());
    // Records where the next shape begins: from empty Points, shapes of 3 and 4 points push 3 and
    // 7.
    Starts.push_back(static_cast<std::uint32_t>(Points.size()));
}

} // namespace gridmark::projection
