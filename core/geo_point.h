// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gridmark {

// A point on the Earth in signed decimal degrees: latitude -90 to 90 (north
// positive), longitude -180 to 180 (east positive). What the map's coastline
// reader gives and its projection takes.
struct GeoPoint {
    double Lat = 0.0;
    double Lon = 0.0;

    friend bool operator==(const GeoPoint &, const GeoPoint &) = default;
};

} // namespace gridmark
