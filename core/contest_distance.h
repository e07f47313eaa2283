// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gridmark {

inline constexpr double IaruKmPerDegree = 111.2; // km per degree of arc, by the VHF contest rule

struct ContestDistance {
    double km = 0;          // the arc between the points, 111.2 km for every degree
    int points = 0;         // the km cut to a whole number, plus one
    double bearing = 0;     // initial bearing on the sphere, degrees from north, 0 to below 360
    double longKm = 0;      // the rest of the great circle
    double longBearing = 0; // the bearing turned by 180
};

// Distance by the IARU Region 1 VHF contest rule between two points in
// decimal degrees (south and west negative), usually the centres of the
// stations' locators: 111.2 × arccos(sin φ1 sin φ2 + cos φ1 cos φ2
// cos(λ2 − λ1)) with the arc in degrees, the arc found to a rounding step
// also near 0° and 180°. The same point gives 0 km and 1 point; an antipode
// 20016 km and 20017 points.
ContestDistance IaruDistance(double lat1, double long1, double lat2, double long2);

} // namespace gridmark
