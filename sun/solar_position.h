// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/geo_point.h"

#include <cstdint>
#include <optional>
#include <vector>

// The sun for the map's grey line and for sunrise and sunset, after NOAA's
// solar-position equations (the low-precision series of Meeus): within
// about 0.01 degrees of the apparent sun from 1900 to 2100.
namespace gridmark::sun {

// The sun's zenith distance at sunrise and sunset in degrees: the centre
// 50' below the horizon, for 34' of refraction and a 16' half-disc.
inline constexpr double RiseSetZenithDeg = 90.0 + 50.0 / 60.0;

// Where the sun stands overhead at a moment (Unix seconds, UTC): its
// apparent declination as latitude, the longitude where it culminates.
GeoPoint SubsolarPoint(std::int64_t unixSeconds);

// The day/night terminator: `count` points (at least 3) 90 degrees from
// `subsolar`, counter-clockwise round the antisolar point, so that the
// ring's inside on its left is the night side.
std::vector<GeoPoint> Terminator(GeoPoint subsolar, int count = 720);

struct RiseSet {
    enum class Kind {
        Both,       // the sun rises and sets
        AlwaysUp,   // polar day: the sun stays above the rise/set zenith all that day
        NeverUp,    // polar night
    };
    Kind Day = Kind::Both;
    std::optional<std::int64_t> Rise; // Unix seconds, UTC; only for Kind::Both
    std::optional<std::int64_t> Set;
};

// Sunrise before and sunset after local mean noon of a calendar date (noon
// UTC less the longitude at 15 degrees an hour), the sun's centre at
// RiseSetZenithDeg, refined at the moment of each event. `month` 1-12,
// `day` 1-31; a day beyond the month's end carries into the next.
RiseSet SunriseSunset(GeoPoint place, int year, int month, int day);

// Unix seconds of 00:00 UTC on a calendar date of the proleptic Gregorian
// calendar.
std::int64_t UnixDay(int year, int month, int day);

} // namespace gridmark::sun
