// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gridmark {

// The nudge added to every decimal position before encoding, and the stand-in
// for a value that comes out exactly zero in the distance computation.
inline constexpr double Epsilon = 0.000001;

// A position as the dials hold it: whole-number magnitudes plus hemisphere
// flags (false means north or east). Latitude 0-89 degrees, longitude 0-179,
// minutes and seconds 0-59; callers keep the values in range.
struct DmsPosition {
    std::int16_t LatDeg = 0;
    std::int16_t LatMin = 0;
    std::int16_t LatSec = 0;
    bool South = false;
    std::int16_t LongDeg = 0;
    std::int16_t LongMin = 0;
    std::int16_t LongSec = 0;
    bool West = false;

    friend bool operator==(const DmsPosition &, const DmsPosition &) = default;
};

// Signed decimal degrees of d°m′s″, negative when `negative` is set, plus
// Epsilon. The nudge moves every value north or east, so a position exactly
// on a cell edge encodes into the cell beyond that edge.
double ToDecimalDegrees(int degrees, int minutes, int seconds, bool negative);

// Signed decimal degrees of d°m′ with no seconds and no nudge: how the
// distance computation takes both its points, the home point included.
constexpr double WholeMinuteDegrees(int degrees, int minutes, bool negative)
{
    const double value = degrees + minutes / 60.0;
    return negative ? -value : value;
}

// The dial position nearest to a point in signed decimal degrees (south and
// west negative), to the second; half a second rounds away from zero. A
// point at or beyond what the dials hold (latitude 90, longitude 180, also
// after rounding) takes their last second, 89 59 59 or 179 59 59; a point
// that rounds to 0 is north or east, and NaN reads as 0.
DmsPosition NearestDmsPosition(double latitude, double longitude);

} // namespace gridmark
