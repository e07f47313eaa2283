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

} // namespace

void drawEtchedRect(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    const QColor dark = palette.color(QPalette::Dark);
    const QColor light = palette.color(QPalette::Light);
    if (!fillsTheSame(painter, rect)) {
        qDrawShadeRect(&painter, rect, palette, true, 1, 0);
        return;
    }
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // The dark outline one pixel in from the bottom and right, its light
    // twin one pixel down and right of it.
    painter.fillRect(x, y, w - 1, 1, dark);
    painter.fillRect(x, y + 1, 1, h - 2, dark);
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, dark);
    painter.fillRect(x + w - 2, y + 1, 1, h - 3, dark);
    painter.fillRect(x + 1, y + 1, w - 3, 1, light);
    painter.fillRect(x + 1, y + 2, 1, h - 4, light);
    painter.fillRect(x, y + h - 1, w, 1, light);
    painter.fillRect(x + w - 1, y, 1, h - 1, light);
}

void drawWinButton(QPainter &painter, const QRect &rect, const QPalette &palette, bool sunken, const QBrush *fill)
{
    // Outer and inner edges: top and left first, then bottom and right.
    const QColor outerTopLeft = palette.color(sunken ? QPalette::Shadow : QPalette::Light);
    const QColor outerBottomRight = palette.color(sunken ? QPalette::Light : QPalette::Shadow);
    const QColor innerTopLeft = palette.color(sunken ? QPalette::Dark : QPalette::Button);
    const QColor innerBottomRight = palette.color(sunken ? QPalette::Button : QPalette::Dark);
    if (!fillsTheSame(painter, rect)) {
        qDrawWinButton(&painter, rect, palette, sunken, fill);
        return;
    }
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    painter.fillRect(x, y, w - 1, 1, outerTopLeft);
    painter.fillRect(x, y + 1, 1, h - 2, outerTopLeft);
    painter.fillRect(x, y + h - 1, w, 1, outerBottomRight);
    painter.fillRect(x + w - 1, y, 1, h - 1, outerBottomRight);
    painter.fillRect(x + 1, y + 1, w - 3, 1, innerTopLeft);
    painter.fillRect(x + 1, y + 2, 1, h - 4, innerTopLeft);
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, innerBottomRight);
    painter.fillRect(x + w - 2, y + 1, 1, h - 3, innerBottomRight);
    if (fill)
        painter.fillRect(x + 2, y + 2, w - 4, h - 4, *fill);
}

} // namespace gridmark
