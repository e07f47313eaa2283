// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gridmark {

struct EllipsoidCourse {
    double metres = 0;          // along the shortest geodesic
    double bearing = 0;         // azimuth at the start, degrees clockwise from north, 0 to below 360
    double backBearing = 0;     // azimuth at the end that looks back along the path to the start
    double longMetres = 0;      // the other way round (see below)
    double longBearing = 0;     // the bearing turned by 180
    double longBackBearing = 0; // the back bearing turned by 180
};

// Which paths Wgs84Course solves: the long path costs several solutions more.
enum class CoursePaths { Short, ShortAndLong };

// The geodesic between two points on the WGS84 ellipsoid, latitudes -90 to
// 90 and longitudes in decimal degrees (south and west negative), solved by
// GeographicLib to well under a millimetre.
//
// The long path leaves the start at the bearing turned by 180 and follows
// that geodesic round to where it passes closest to the end. A geodesic on
// the ellipsoid does not close on itself, so away from the equator and the
// meridians it passes the end at up to about 70 km; along them it meets it.
// With CoursePaths::Short, longMetres is left 0 (the long bearings, which
// cost nothing more, are given).
EllipsoidCourse Wgs84Course(double lat1, double long1, double lat2, double long2,
                            CoursePaths paths = CoursePaths::ShortAndLong);

} // namespace gridmark
