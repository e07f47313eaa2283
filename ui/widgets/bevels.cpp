// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/bevels.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace gridmark {

namespace {

// Below this size Qt's edges overlap in ways of their own.
constexpr int SmallestFilled = 5; // pixels, each way

// No two of the rectangles overlap, so translucent colours come out as
// Qt's lines give them too.
bool fillsTheSame(const QPainter &painter, const QRect &rect)
{
    if (rect.width() < SmallestFilled || rect.height() < SmallestFilled)
        return false;
    const QPaintDevice *device = painter.device();
    return device && device->devicePixelRatioF() == 1.0 && painter.worldTransform().isIdentity()
           && !painter.testRenderHint(QPainter::Antialiasing);
}

// The two edges every bevel here has, each one pixel wide: the outer one
// round the rectangle, the inner one just inside it, each in one colour
// for its top and left sides and another for its bottom and right.
struct EdgeColours {
    QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};

void fillEdges(QPainter &painter, const QRect &rect, const EdgeColours &edges)
{
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    painter.fillRect(x, y, w - 1, 1, edges.outerTopLeft);
    painter.fillRect(x, y + 1, 1, h - 2, edges.outerTopLeft);
    painter.fillRect(x, y + h - 1, w, 1, edges.outerBottomRight);
    painter.fillRect(x + w - 1, y, 1, h - 1, edges.outerBottomRight);
    painter.fillRect(x + 1, y + 1, w - 3, 1, edges.innerTopLeft);
    painter.fillRect(x + 1, y + 2, 1, h - 4, edges.innerTopLeft);
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, edges.innerBottomRight);
    painter.fillRect(x + w - 2, y + 1, 1, h - 3, edges.innerBottomRight);
}

} // namespace

void drawEtchedRect(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    if (!fillsTheSame(painter, rect)) {
        qDrawShadeRect(&painter, rect, palette, true, 1, 0);
        return;
    }
    // The dark outline one pixel in from the bottom and right, its light
    // twin one pixel down and right of it.
    const QColor dark = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    fillEdges(painter, rect, {dark, light, light, dark});
}

void drawWinButton(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken, const QBrush *fill)
{
    if (!fillsTheSame(painter, rect)) {
        qDrawWinButton(&painter, rect, palette, sunken, fill);
        return;
    }
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Shadow);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor button = palette.color(QPalette::Button);
    fillEdges(painter, rect, sunken ? EdgeColours{shadow, light, dark, button} : EdgeColours{light, shadow, button, dark});
    if (fill)
        painter.fillRect(rect.adjusted(2, 2, -2, -2), *fill);
}

} // namespace gridmark
