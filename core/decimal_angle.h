// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/locator_cell.h"

#include <cstdint>
#include <string_view>

namespace gridmark {

// An angle written in decimal degrees, read from its digits: the nearest
// double for sums, and the tick that holds the exact value for placing it
// in a cell, however many digits it has.
struct DecimalAngle {
    double degrees = 0;
    std::int64_t tick = 0; // floor(value × TicksPerDegree): the value lies in [tick, tick + 1)
};

// Reads a magnitude written as decimal digits, optionally a point and more
// digits (no sign, blanks or exponent), negated when `negative` is set.
// False when the text is not of that form or its exact value exceeds
// `maxDegrees`: 90.0000000000000000001 is beyond 90.
bool ReadDecimalAngle(std::string_view digits, bool negative, int maxDegrees, DecimalAngle &angle);

// The locator of `length` characters (2 to 10, even) of the position whose
// latitude and longitude lie in the ticks given (as ReadDecimalAngle gives
// them): an edge belongs to the cell north or east of it, and a value any
// amount below an edge to the cell below. Latitude 90 falls in the
// northernmost cells; longitude 180 is 180 west. The ticks must lie within
// ±90 and ±180 degrees.
LocatorText EncodeLocatorAtTicks(std::int64_t latTick, std::int64_t longTick, int length);

} // namespace gridmark
