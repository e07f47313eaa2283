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

constexpr double MillimetresPerInch = 25.4;
constexpr double SvgDotsPerInch = 96; // CSS pixels, as SVG readers take them
constexpr double PaperMarginMm = 12;
// Qt's own SVG reader stops reading a path at 32767 elements.
constexpr int SvgPathElements = 32767;

QPageSize pageSizeOf(maprender::Paper paper)
{
    return QPageSize(paper == maprender::Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

QSize dotsOf(const MapPage &page, double dpi)
{
    if (!page.paper)
        return page.pixels;
    const QSizeF mm = pageSizeOf(*page.paper).size(QPageSize::Millimeter);
    return {int(mm.width() / MillimetresPerInch * dpi + 0.5), int(mm.height() / MillimetresPerInch * dpi + 0.5)};
}

// On paper the map stands inside the margins from the top, about as tall as
// it is wide; a picture of the window is the window.
QRectF areaOf(const MapPage &page, QSize dots, double dpi)
{
    if (!page.paper)
        return QRectF(QPointF(0, 0), QSizeF(dots));
    const double margin = PaperMarginMm / MillimetresPerInch * dpi;
    const double width = dots.width() - 2 * margin;
    return {margin, margin, width, std::min(dots.height() - 2 * margin, width * 1.12)};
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
        const QSize dots = dotsOf(page, SvgDotsPerInch);
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(dots);
        svg.setViewBox(QRect(QPoint(0, 0), dots));
        svg.setResolution(int(SvgDotsPerInch));
        svg.setTitle(QStringLiteral("Great-circle map"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(dots)), maprender::Style::Paper);
        // Long coastlines go out in pieces Qt's reader takes whole.
        painter.setRenderHint(QPainter::Antialiasing);
        PaintMapPicture(painter, areaOf(page, dots, SvgDotsPerInch), renderer, picture, SvgPathElements);
        return painter.end();
    }
    case maprender::FileFormat::Pdf: {
        QPdfWriter pdf(&device);
        pdf.setTitle(QStringLiteral("Great-circle map"));
        pdf.setCreator(QStringLiteral("Gridmark Locator"));
        pdf.setResolution(int(dpi));
        if (page.paper)
            pdf.setPageSize(pageSizeOf(*page.paper));
        else
            pdf.setPageSize(QPageSize(QSizeF(page.pixels) * (72.0 / SvgDotsPerInch), QPageSize::Point, QString(),
                                      QPageSize::ExactMatch));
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
