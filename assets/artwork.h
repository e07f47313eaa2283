// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace gridmark {

// Pictures drawn in code at build time: the two faces of the bearing dial and
// the program icon. Only paths and lines, no text, so they need neither fonts
// nor a running application.

// The compass face: 41 x 33 pixels times `scale`, a ring with degree ticks
// centred on the pivot of the full-circle needle (inner margins 1, 1, 1, 1).
QImage drawCompassFace(int scale = 1);

// The rotator scale: 73 x 48 pixels times `scale`, a half ring over the pivot
// of the half-circle needle, 25 pixels above the bottom edge (inner margins
// 1, 0, 0, 25), south at both ends and north at the top.
QImage drawRotatorScale(int scale = 1);

// The program icon, `size` x `size` pixels (16 to 256; clamped into that
// range): a globe with cyan sea and olive land inside a grey square frame.
QImage drawProgramIcon(int size);

} // namespace gridmark
