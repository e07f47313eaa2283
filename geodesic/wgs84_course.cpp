// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "geodesic/wgs84_course.h"

#include "core/bearing.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>
#include <numbers>

namespace gridmark {
namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180;
constexpr double AlongTolerance = 1e-4; // metres: where the closest point counts as found
constexpr int MaxSteps = 50;            // each step cuts the distance left by far more than half

} // namespace

EllipsoidCourse Wgs84Course(double lat1, double long1, double lat2, double long2, CoursePaths paths)
{
    using GeographicLib::Geodesic;
    const Geodesic &wgs84 = Geodesic::WGS84();

    // GeographicLib's azimuths run from -180 to 180.
    EllipsoidCourse c;
    double azi1 = 0, azi2 = 0;
    const double arc = wgs84.Inverse(lat1, long1, lat2, long2, c.metres, azi1, azi2);
    c.bearing = BearingInCircle(azi1);
    c.backBearing = BearingInCircle(azi2 + 180);
    c.longBearing = BearingInCircle(c.bearing + 180);
    c.longBackBearing = BearingInCircle(c.backBearing + 180);
    if (paths == CoursePaths::Short)
        return c;

    // Start where a sphere would put the end point, the rest of a turn of
    // the auxiliary sphere away, then slide along the line until the end
    // point lies square to it.
    const GeographicLib::GeodesicLine line = wgs84.Line(
        lat1, long1, azi1 + 180, Geodesic::LATITUDE | Geodesic::LONGITUDE | Geodesic::AZIMUTH | Geodesic::DISTANCE |
                                     Geodesic::DISTANCE_IN);
    double lat = 0, lon = 0, azi = 0, along = 0;
    line.ArcPosition(360 - arc, lat, lon, azi, along);
    for (int step = 0; step < MaxSteps; ++step) {
        line.Position(along, lat, lon, azi);
        double miss = 0, towardsEnd = 0, unused = 0;
        wgs84.Inverse(lat, lon, lat2, long2, miss, towardsEnd, unused);
        const double correction = miss * std::cos((towardsEnd - azi) * RadiansPerDegree);
        along += correction;
        if (std::fabs(correction) < AlongTolerance)
            break;
    }
    c.longMetres = along;
    return c;
}

} // namespace gridmark
