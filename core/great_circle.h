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
// ignored. Uses pi = 3.14159 throughout, as the results have always been
// computed; never fails, degenerate intermediate values are replaced.
GreatCircleResult GreatCircle(double homeLat, double homeLong, const DmsPosition &target);

} // namespace gridmark
