// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/contest_distance.h"

#include "core/bearing.h"

#include <cmath>
#include <numbers>

namespace gridmark {
namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180;
// A whole number of km in exact sums (ten degrees of arc: 1112 km) can come
// out a rounding step short of it, which would cost a point; a micrometre
// more is far below anything the rule can tell apart.
constexpr double WholeKmSlack = 1e-9;

} // namespace

ContestDistance IaruDistance(double lat1, double long1, double lat2, double long2)
{
    const double phi1 = lat1 * RadiansPerDegree;
    const double phi2 = lat2 * RadiansPerDegree;
    // 180 east and 180 west are one meridian; taken apart, the sine of 360°
    // comes out a rounding step from zero and gives a point itself a bearing.
    const double dLambda = std::remainder(long2 - long1, 360.0) * RadiansPerDegree;

    // The arc from the sine and the cosine together: an arccosine alone
    // loses a tenth of a metre or more near 0 and 180 degrees, enough to
    // cost an antipode its last point.
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    const double cosArc = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(dLambda);
    const double arcDegrees = std::atan2(std::hypot(x, y), cosArc) / RadiansPerDegree;

    ContestDistance d;
    d.km = IaruKmPerDegree * arcDegrees;
    d.points = static_cast<int>(d.km + WholeKmSlack) + 1;
    d.longKm = IaruKmPerDegree * (360 - arcDegrees);
    d.bearing = BearingInCircle(std::atan2(y, x) / RadiansPerDegree);
    d.longBearing = BearingInCircle(d.bearing + 180);
    return d;
}

} // namespace gridmark
