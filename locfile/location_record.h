// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position_ranges.h"

namespace gridmark {

// Slots of a location file, in file order (0-based here; the file has no
// numbering of its own).
inline constexpr int LocationSlotCount = 8;
inline constexpr int DialSlotCount = PositionPartCount; // slots 0-5 go to the six dials, in PositionPart order
inline constexpr int SouthSlot = 6;                     // 1 south, anything else north
inline constexpr int EastSlot = 7;                      // 1 east, anything else west

// What a location file holds. The six numbers are magnitudes taken from the
// dials; the writer does not check them.
struct LocationRecord {
    int LatDeg = 0;
    int LatMin = 0;
    int LatSec = 0;
    int LongDeg = 0;
    int LongMin = 0;
    int LongSec = 0;
    bool South = false;
    bool East = false;

    friend bool operator==(const LocationRecord &, const LocationRecord &) = default;
};

} // namespace gridmark
