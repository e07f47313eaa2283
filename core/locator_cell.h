// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/fixed_text.h"
#include "core/locator.h"
#include "core/position.h"
#include "core/position_ranges.h"

#include <cstdint>
#include <string_view>

namespace gridmark {

inline constexpr int MaxLatitude = 90;      // degrees, at the poles
inline constexpr int MaxLongitude = 180;    // degrees, east or west, at the date line
static_assert(LatDegRange.max + 1 == MaxLatitude && LongDegRange.max + 1 == MaxLongitude);

// 2, 4, 6, 8 or 10: the lengths a locator can have.
constexpr bool IsLocatorLength(int length)
{
    return length >= MinLocatorLength && length <= MaxLocatorLength && length % 2 == 0;
}

// Angles in sixteenths of an arc-second, signed, north and east positive:
// every edge and every centre of every cell is a whole number of them.
inline constexpr std::int32_t TicksPerSecond = 16;
inline constexpr std::int32_t TicksPerDegree = 3600 * TicksPerSecond;

struct GridPoint {
    std::int32_t latTicks = 0;
    std::int32_t longTicks = 0;

    // Decimal degrees, correctly rounded from the exact tick count.
    double latDegrees() const { return latTicks / static_cast<double>(TicksPerDegree); }
    double longDegrees() const { return longTicks / static_cast<double>(TicksPerDegree); }
    friend bool operator==(const GridPoint &, const GridPoint &) = default;
};

// Height and width of the cells of a locator `length` characters long
// (2 to 10, even), in ticks.
std::int32_t CellHeightTicks(int length);
std::int32_t CellWidthTicks(int length);

using LocatorText = FixedText<MaxLocatorLength>;

// One cell of the grid at the precision of its locator.
struct LocatorCell {
    LocatorText text;        // upper case
    GridPoint corner;        // the south-west corner
    std::int32_t heightTicks = 0;
    std::int32_t widthTicks = 0;

    GridPoint centre() const { return {corner.latTicks + heightTicks / 2, corner.longTicks + widthTicks / 2}; }
};

// What is wrong with a locator text: the first character out of its range,
// counted from 1, or else a length that is not a locator's.
struct LocatorProblem {
    enum class Fault { None, Character, Length };
    Fault fault = Fault::None;
    int position = 0;   // 1-based, for a bad character
    char found = 0;     // that character as given
    int length = 0;     // the text's length
};

using LocatorReason = FixedText<64>;

// What the problem's character or length should be, for example "character 6
// must be a letter from A to X" or "must have 2, 4, 6, 8 or 10 characters";
// callers add what they found, quoted their own way. Empty for no problem.
LocatorReason DescribeLocatorProblem(const LocatorProblem &problem);

// What the character at `index` (0-based, 0 to 9) must be: "a letter from A
// to R", "a digit from 0 to 9" or "a letter from A to X".
std::string_view LocatorCharacterRule(int index);

struct LocatorParse {
    LocatorCell cell;        // when the problem is none
    LocatorProblem problem;
    bool ok() const { return problem.fault == LocatorProblem::Fault::None; }
};

// A locator of 2 to 10 characters, letters in either case and nothing
// around it. The characters are checked before the length, so a text that
// is only short names no character. The finder's corner texts (corner.h)
// are written from its cell.
LocatorParse ParseLocator(std::string_view text);

// The locator of `length` characters (2 to 10, even) of a position given
// in decimal degrees, latitude -90 to 90 and longitude -180 to 180. The
// position is first nudged north and east by Epsilon, as ToDecimalDegrees
// does, so an edge belongs to the cell north or east of it. Latitude 90
// falls in the northernmost cells; longitude 180 is 180 west. Values beyond
// the ranges are held at the poles and wrapped round the date line; NaN
// counts as 0.
LocatorText EncodeLocatorAt(double latDegrees, double longDegrees, int length);

// The same for a position of whole seconds, counted exactly; EncodeLocator
// is its six characters. Fields must be within DmsPosition's ranges.
LocatorText EncodeLocatorAt(const DmsPosition &p, int length);

// Where the dials go for a locator: its cell's centre, rounded to the
// nearest whole second (halves north and east) but kept inside the cell.
// Some ten-character cells hold no whole second the dials can show (they are
// 0.625″ high, and the rows at the poles stop short of 90°): then the
// nearest such second inside the eight-character cell around it, and
// `insideCell` is false.
struct DialPosition {
    DmsPosition position;
    bool insideCell = true;
};
DialPosition LocatorDialPosition(const LocatorCell &cell);

} // namespace gridmark
