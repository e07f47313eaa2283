// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/position.h"

#include "core/position_ranges.h"

#include <cmath>

namespace gridmark {

double ToDecimalDegrees(int degrees, int minutes, int seconds, bool negative)
{
    if (negative) {
        degrees = -degrees;
        minutes = -minutes;
        seconds = -seconds;
    }
    // Summed in this order so that the result is bit for bit reproducible.
    double value = degrees + minutes / 60.0;
    value = value + seconds / 3600.0;
    return value + Epsilon;
}

namespace {

struct Dms {
    std::int16_t degrees, minutes, seconds;
    bool negative;
};

Dms nearestDms(double value, const ValueRange &degreeRange)
{
    constexpr long SecondsPerDegree = 3600;
    const long lastSecond = degreeRange.max * SecondsPerDegree + MinSecRange.max * 60 + MinSecRange.max;
    if (std::isnan(value))
        return {0, 0, 0, false};
    // Compared before converting, so that huge values never reach the
    // integer conversion.
    const double rounded = std::floor(std::fabs(value) * SecondsPerDegree + 0.5);
    const long seconds = rounded >= lastSecond ? lastSecond : static_cast<long>(rounded);
    return {static_cast<std::int16_t>(seconds / SecondsPerDegree),
            static_cast<std::int16_t>(seconds % SecondsPerDegree / 60), static_cast<std::int16_t>(seconds % 60),
            value < 0 && seconds > 0};
}

} // namespace

DmsPosition NearestDmsPosition(double latitude, double longitude)
{
    const Dms lat = nearestDms(latitude, LatDegRange);
    const Dms lon = nearestDms(longitude, LongDegRange);
    return {lat.degrees, lat.minutes, lat.seconds, lat.negative, lon.degrees, lon.minutes, lon.seconds, lon.negative};
}

} // namespace gridmark
