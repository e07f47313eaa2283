// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_file.h"

#include "maprender/map_style.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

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

void paint(QPainter &painter, const QRectF &area, maprender::MapRenderer &renderer, const MapPicture &picture)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintMapPicture(painter, area, renderer, picture);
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
    case maprender::FileFormat::Svg: {
        const QSize dots = dotsOf(page, maprender::SvgDotsPerInch);
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(dots);
        svg.setViewBox(QRect(QPoint(0, 0), dots));
        svg.setResolution(int(maprender::SvgDotsPerInch));
        svg.setTitle(QStringLiteral("Great-circle map"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(dots)), maprender::Style::Paper);
        // Long coastlines go out in pieces Qt's reader takes whole.
        painter.setRenderHint(QPainter::Antialiasing);
        PaintMapPicture(painter, areaOf(page, dots, maprender::SvgDotsPerInch), renderer, picture,
                        maprender::SvgPathElements);
        return painter.end();
    }
    case maprender::FileFormat::Pdf: {
        QPdfWriter pdf(&device);
        pdf.setTitle(QStringLiteral("Great-circle map"));
        pdf.setCreator(QStringLiteral("Gridmark Locator"));
        pdf.setResolution(int(dpi));
        if (page.paper)
            pdf.setPageSize(maprender::PageSizeOf(*page.paper));
        else
            pdf.setPageSize(QPageSize(QSizeF(page.pixels) * (72.0 / maprender::SvgDotsPerInch), QPageSize::Point,
                                      QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        const QSize dots(pdf.width(), pdf.height());
        paint(painter, areaOf(page, dots, dpi), renderer, picture);
        return painter.end();
    }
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
