#pragma once

#include <array>

namespace gridmark {

// Slots of a location file, in file order (0-based here; the file has no
// numbering of its own).
inline constexpr int LocationSlotCount = 8;
inline constexpr int DialSlotCount = 6;  // slots 0-5 go to the six dials
inline constexpr int SouthSlot = 6;      // 1 south, anything else north
inline constexpr int EastSlot = 7;       // 1 east, anything else west

struct DialRange {
    int min;
    int max;
};

// The range of the dial that each of slots 0-5 goes to: latitude degrees,
// minutes, seconds, longitude degrees, minutes, seconds.
inline constexpr std::array<DialRange, DialSlotCount> DialRanges{
    {{0, 89}, {0, 59}, {0, 59}, {0, 179}, {0, 59}, {0, 59}}};

// True when `value` fits the dial of dial slot `slot` (0-5).
constexpr bool InDialRange(int slot, int value)
{
    return value >= DialRanges.at(slot).min && value <= DialRanges.at(slot).max;
}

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
