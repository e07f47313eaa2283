// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/fixed_text.h"

#include <cstdint>

namespace gridmark {

// The degree sign, U+00B0, in UTF-8.
inline constexpr char DegreeSign[] = "\u00B0";

// An angle's magnitude in the units a text shows it in.
struct AngleParts {
    int degrees = 0;
    int minutes = 0;
    int secondTicks = 0;  // the seconds in ticks (sixteenths), 0 to 959
    char hemisphere = 0;  // N, S, E or W; 0 writes none
};

// How the parts are written.
struct AngleStyle {
    bool labelNumbers = true;           // each number as NumberText, " 30", or as bare digits, "30"
    bool seconds = false;               // the seconds and their mark after the minutes
    bool blankBeforeHemisphere = false; // "39' S" rather than "39'S"
};

inline constexpr AngleStyle CornerStyle{true, false, false};   // " 30° 20'E", the finder's corner
inline constexpr AngleStyle CellStyle{true, true, false};      // " 30° 22' 30"E", a cell in the calculator
inline constexpr AngleStyle PositionStyle{false, true, false}; // "29°39'35"S", a position to paste elsewhere
inline constexpr AngleStyle HomeStyle{true, false, true};      // " 29° 39' S", distance mode's home point

inline constexpr int MaxAngleTextLength = 48; // bytes, for any parts in any style
using AngleText = FixedText<MaxAngleTextLength>;

// Degrees, the degree sign, minutes and "'", then with seconds the seconds
// and '"', then the hemisphere letter. Seconds carry as many decimals as
// their ticks need (at most four: 0.0625); whole seconds carry none. Parts
// are written as given, without carrying into the next one.
AngleText FormatAngle(const AngleParts &angle, AngleStyle style);

// The same text written at `at` (room for MaxAngleTextLength bytes),
// returning the end; for texts built without a string of their own.
char *AppendAngleText(char *at, const AngleParts &angle, AngleStyle style);

// The parts of a signed angle in ticks (see locator_cell.h): its magnitude,
// with `positive` as the letter from 0 up and `negative` below 0.
AngleParts AngleOfTicks(std::int32_t ticks, char positive, char negative);

} // namespace gridmark
