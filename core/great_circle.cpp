// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/great_circle.h"

#include <cmath>

namespace gridmark {
namespace {

constexpr double Pi = 3.14159;                 // kept short on purpose: results depend on it
constexpr double MilesPerNauticalMile = 1.15152;
constexpr double KmPerMile = 1.6093;
constexpr double SineLimit = 0.99999999;       // beyond it the sine is replaced ...
constexpr double SineReplacement = 0.999999999; // ... by this, keeping the arcsine finite
constexpr double DueEastWest = 0.999998;       // |sin bearing| above: due east or west
constexpr double DueNorthSouth = 0.00174;      // |sin bearing| below: due north or south
constexpr double ComparisonOffset = 0.1;       // degrees north of the target

double Int(double x) { return std::floor(x); }

double orEpsilon(double v) { return v == 0 ? Epsilon : v; }

// atan(sqrt(1 - c²) / c): the arc for a cosine, from -pi/2 to pi/2. Rounding
// can push |c| just above 1; the root is then taken as 0. A cosine of exactly
// 0 is a quarter circle, the limit of the quotient from either side; it is
// written with the same short pi so that the arc comes out as 90 degrees.
double arcFromCosine(double c)
{
    double q = 1 - c * c;
    if (q < 0)
        q = 0;
    if (c == 0)
        return Pi / 2;
    return std::atan(std::sqrt(q) / c);
}

// Whole miles of an arc, held in single precision as the window holds them,
// and the kilometres from those rounded miles.
float milesOf(double arcDegrees) { return static_cast<float>(Int(arcDegrees * 60 * MilesPerNauticalMile + 0.5)); }
double kmOf(float miles) { return Int(static_cast<double>(miles) * KmPerMile + 0.5); }

} // namespace

GreatCircleResult GreatCircle(double homeLat, double homeLong, const DmsPosition &target)
{
    return GreatCircleBetween(homeLat, homeLong, WholeMinuteDegrees(target.LatDeg, target.LatMin, target.South),
                              WholeMinuteDegrees(target.LongDeg, target.LongMin, target.West))
        .result;
}

GreatCircleLongPath LongPathOf(const GreatCircleCourse &course)
{
    GreatCircleLongPath path;
    path.miles = milesOf(360 - course.arcDegrees);
    path.km = static_cast<int>(kmOf(path.miles));
    path.bearing = (course.result.bearing + 180) % 360;
    return path;
}

GreatCircleCourse GreatCircleBetween(double homeLat, double homeLong, double lat2, double long2)
{
    const double lat1r = homeLat * Pi / 180;

    double delta = long2 - homeLong;
    if (delta < -180)
        delta += 360;
    else if (delta > 180)
        delta -= 360;
    const bool east = delta >= 0;

    const double lat2r = lat2 * Pi / 180;
    const double deltar = delta * Pi / 180;

    const double cosDelta = std::cos(deltar);
    const double sinDelta = std::sin(deltar);
    const double cosLat1 = std::cos(lat1r);
    const double sinLat1 = std::sin(lat1r);
    const double cosLat2 = std::cos(lat2r);
    const double sinLat2 = std::sin(lat2r);

    const double c = cosDelta * cosLat1 * cosLat2 + sinLat1 * sinLat2;
    const double d = orEpsilon(arcFromCosine(c));

    double arcDegrees = d * 180 / Pi;
    if (arcDegrees < 0)
        arcDegrees += 180;

    GreatCircleCourse course;
    course.arcDegrees = arcDegrees;
    GreatCircleResult &result = course.result;
    result.miles = milesOf(arcDegrees);
    result.km = static_cast<std::int16_t>(kmOf(result.miles));

    // Beyond a quarter circle sin d is negative; the sign of s then only
    // reaches the bearing through the rounding of B.
    double s = cosLat2 * sinDelta / std::sin(d);
    if (s > SineLimit)
        s = SineReplacement;
    if (s < -SineLimit)
        s = -SineReplacement;
    const double x = std::atan(s / std::sqrt(1 - s * s));
    const double bearingMagnitude = std::fabs(Int(x * 180 / Pi + 0.5));
    const double absS = std::fabs(s);

    if (absS > DueEastWest) {
        result.bearing = east ? 90 : 270;
        return course;
    }
    if (absS < DueNorthSouth) {
        result.bearing = lat2 < homeLat ? 180 : 0;
        return course;
    }

    // Which half the target lies in follows from how the sine changes for a
    // point a little further north.
    const double p = orEpsilon((lat2 + ComparisonOffset) * Pi / 180);
    const double cosP = std::cos(p);
    const double c2 = orEpsilon(cosDelta * cosLat1 * cosP + std::sin(p) * sinLat1);
    const double d2 = orEpsilon(arcFromCosine(c2));
    const double s2 = orEpsilon(cosP * sinDelta / std::sin(d2));
    const double absS2 = std::fabs(s2);

    const int b = static_cast<int>(bearingMagnitude);
    if (east)
        result.bearing = absS2 < absS ? b : 180 - b;
    else
        result.bearing = absS2 > absS ? 180 + b : 360 - b;
    return course;
}

} // namespace gridmark
