// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position.h"

#include <cstdint>

namespace gridmark {

struct GreatCircleResult {
    float miles = 0;       // statute miles, a whole number, 0-12436
    std::int16_t km = 0;   // kilometres from the rounded miles, 0-20013
    int bearing = 0;       // initial bearing in whole degrees, 0-360 (360 just west of north)
};

// Distance and initial bearing from a home point (decimal degrees, south and
// west negative) to a target taken at whole minutes: the target's seconds are
// ignored. Uses pi = 3.14159 throughout, the value the window's figures are
// defined with; never fails, degenerate intermediate values are replaced.
GreatCircleResult GreatCircle(double homeLat, double homeLong, const DmsPosition &target);

struct GreatCircleCourse {
    double arcDegrees = 0;    // the distance in degrees of arc, above 0 and below 180
    GreatCircleResult result; // miles, km and bearing as the window shows them
};

// The same sums between two points given to any precision, both in decimal
// degrees (south and west negative), seconds and fractions kept. With the
// target at whole minutes (WholeMinuteDegrees) it gives GreatCircle's
// results bit for bit.
GreatCircleCourse GreatCircleBetween(double homeLat, double homeLong, double targetLat, double targetLong);

struct GreatCircleLongPath {
    float miles = 0; // whole statute miles the other way round, up to 24873
    int km = 0;      // from the rounded miles, as the window takes them; beyond 16 bits
    int bearing = 0; // the short path's bearing turned by 180, 0-359
};

// The rest of the great circle, rounded as the window rounds the short path.
GreatCircleLongPath LongPathOf(const GreatCircleCourse &course);

} // namespace gridmark
