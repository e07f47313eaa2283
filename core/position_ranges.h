// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace gridmark {

// A closed range of whole numbers.
struct ValueRange {
    int min = 0;
    int max = 0;

    constexpr bool contains(int value) const { return value >= min && value <= max; }
};

// The magnitudes a position is made of, in the order the dials stand and the
// location file's slots run.
enum PositionPart : int { LatDegPart, LatMinPart, LatSecPart, LongDegPart, LongMinPart, LongSecPart };
inline constexpr int PositionPartCount = 6;

inline constexpr ValueRange LatDegRange{0, 89};   // degrees of latitude; 90 cannot be entered
inline constexpr ValueRange LongDegRange{0, 179}; // degrees of longitude; 180 cannot be entered
inline constexpr ValueRange MinSecRange{0, 59};   // minutes or seconds of arc

// The range of each part, indexed by PositionPart: what the dials hold, the
// location file stores and the calculator takes.
inline constexpr std::array<ValueRange, PositionPartCount> PositionRanges{
    LatDegRange, MinSecRange, MinSecRange, LongDegRange, MinSecRange, MinSecRange};

} // namespace gridmark
