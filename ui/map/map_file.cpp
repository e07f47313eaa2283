// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_file.h"

#include "maprender/map_style.h"

#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace gridmark {
namespace {

QSize dotsOf(const MapPage &page, double dpi)
{
    return page.paper ? maprender::SheetDots(*page.paper, dpi) : page.pixels;
}

// On paper the map stands inside the margins from the top; a picture of the
// window is the window.
QRectF areaOf(const MapPage &page, QSize dots, double dpi)
{
    return page.paper ? maprender::SheetMapArea(dots, dpi) : QRectF(QPointF(0, 0), QSizeF(dots));
}

void paint(QPainter &painter, const QRectF &area, maprender::MapRenderer &renderer, const MapPicture &picture,
           int pathElements = 0)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintMapPicture(painter, area, renderer, picture, pathElements);
}

} // namespace

bool WriteMapPicture(maprender::MapRenderer &renderer, const MapPicture &picture, const MapPage &page,
                     maprender::FileFormat format, QIODevice &device)
{
    const double dpi = maprender::PaperDotsPerInch;
    switch (format) {
    case maprender::FileFormat::Png: {
        const QSize dots = dotsOf(page, dpi);
        QImage image(dots, QImage::Format_RGB32);
        image.fill(maprender::Style::Paper);
        {
            QPainter painter(&image);
            paint(painter, areaOf(page, dots, dpi), renderer, picture);
        }
        return image.save(&device, "PNG");
    }
    case maprender::FileFormat::Svg:
    case maprender::FileFormat::Pdf:
        return maprender::WriteVectorPage(format, page.paper, page.pixels, QStringLiteral("Gridmark Locator"), device,
                                          [&](QPainter &painter, const QRectF &area, int pathElements) {
                                              paint(painter, area, renderer, picture, pathElements);
                                          });
    }
    return false;
}

bool PrintMapPicture(maprender::MapRenderer &renderer, const MapPicture &picture, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The disc fitted to the page: the whole printable width, or less on a
    // sheet lying on its side, with the title above it.
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const double width = std::min(page.width(), page.height() / 1.12);
    const QRectF area(page.left() + (page.width() - width) / 2, page.top(), width, std::min(page.height(), width * 1.12));
    paint(painter, area, renderer, picture);
    return painter.end();
}

} // namespace gridmark
