// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

// What the main window's layout and its handlers both read.

#include "ui/widgets/needle_dial.h"

namespace gridmark {

// The captions of distance mode's button: off, and on.
inline constexpr char DistanceCaption[] = "Distance";
inline constexpr char CancelCaption[] = "Cancel";

// Where a compass letter stands in a look (twips); a coordinate at NotMoved
// stays where it is.
inline constexpr int NotMoved = -1;
struct LetterPlace {
    int left = NotMoved;
    int top = NotMoved;

    constexpr bool moves() const { return left != NotMoved || top != NotMoved; }
};

// The needle value of a whole-degree bearing, 0 to 360, in each look.
constexpr int CompassNeedle(int bearing) { return bearing >= 270 ? bearing - 270 : bearing + 90; }
constexpr int RotatorNeedle(int bearing) { return bearing <= 180 ? bearing + 180 : bearing - 180; }

// One look of the bearing dial on the window: what the dial itself takes,
// where it stands (twips), where the five compass letters go, and how a
// bearing turns into a needle value.
struct BearingLook {
    const NeedleDialLook &dial;
    int left, top;
    LetterPlace n, w, e, s, sr;
    int (*needleValue)(int bearing);
};

// The window is made with the compass look's dial in the compass place.
inline constexpr BearingLook CompassBearing{
    CompassLook, 960, 4170, {}, {720, 4320}, {1620, 4320}, {1220, 4680}, {}, CompassNeedle};
inline constexpr BearingLook RotatorBearing{
    RotatorLook, 720, 4140, {NotMoved, 3960}, {660, 3960}, {1680, 3960}, {540, 4350}, {1860, 4350}, RotatorNeedle};

} // namespace gridmark
