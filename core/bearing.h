// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace gridmark {

// An angle in degrees brought into [0, 360), as bearings are given; a value
// that would round up to 360 itself is north, 0.
inline double BearingInCircle(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360;
    return d >= 360 ? 0 : d + 0.0; // + 0.0: no negative zero
}

} // namespace gridmark
