// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

class QBrush;
class QPainter;
class QPalette;
class QRect;

namespace gridmark {

// The classic edges of the frames and the dials, pixel for pixel as Qt's
// qDrawShadeRect and qDrawWinButton draw them. Qt strokes every edge as a
// line, which cost the first paint of four frames and six dials about a
// million instructions; with one device pixel to the logical pixel, no
// transformation and no antialiasing the same pixels come from filled
// rectangles, and everywhere else Qt draws them itself.

// A sunken etched outline one pixel wide: qDrawShadeRect(sunken, 1, 0).
void drawEtchedRect(QPainter &painter, const QRect &rect, const QPalette &palette);

// A raised or sunken button edge two pixels wide, filled with `fill` when
// there is one: qDrawWinButton.
void drawWinButton(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken, const QBrush *fill);

} // namespace gridmark
