// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "maprender/map_output.h"

#include "maprender/map_style.h"
#include "maprender/png_writer.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

namespace gridmark::maprender {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double PaperMarginMm = 12;
constexpr unsigned MaxBands = 8;
constexpr int MinBandRows = 64; // a band's own set-up outweighs less

QRectF areaOf(const PageSize &page, QSize dots, double dpi)
{
    return page.paper ? SheetMapArea(dots, dpi) : QRectF(QPointF(0, 0), QSizeF(dots));
}

bool lowerEnds(std::string_view name, std::string_view ending)
{
    if (name.size() < ending.size())
        return false;
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(name[name.size() - ending.size() + i]);
        if (std::tolower(ch) != ending[i])
            return false;
    }
    return true;
}

// The picture's geometry in bands of rows, each on its own thread into its
// share of one image (Qt's rasterizer clips each band early, so the bands
// together take little more than the largest alone); then the labels over
// the whole, once, so that no text is laid out in every band.
QImage paintPicture(MapRenderer &renderer, const MapOptions &options, QSize size, const QRectF &area)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Projected once here; the bands only read what is kept.
    renderer.prepare(options);
    const unsigned cores = std::max(1u, std::min(MaxBands, std::thread::hardware_concurrency()));
    const int bands = std::max(1, std::min(static_cast<int>(cores), size.height() / MinBandRows));
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto paintBand = [&](int band) {
        const int top = size.height() * band / bands;
        const int bottom = size.height() * (band + 1) / bands;
        QImage view(bits + top * stride, size.width(), bottom - top, stride, QImage::Format_RGB32);
        // Each band clears its own rows: the first touch of a large
        // picture's memory costs as much as painting it.
        view.fill(Style::Paper);
        QPainter painter(&view);
        painter.translate(0, -top);
        renderer.paint(painter, area, options, 0, MapPart::Geometry);
    };
    std::vector<std::thread> workers;
    for (int band = 1; band < bands; ++band)
        workers.emplace_back(paintBand, band);
    paintBand(0);
    for (std::thread &worker : workers)
        worker.join();
    QPainter painter(&image);
    renderer.paint(painter, area, options, 0, MapPart::Overlay);
    painter.end();
    return image;
}

} // namespace

QPageSize PageSizeOf(Paper paper) { return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter); }

QSize SheetDots(Paper paper, double dpi)
{
    const QSizeF mm = PageSizeOf(paper).size(QPageSize::Millimeter);
    return {static_cast<int>(mm.width() / MillimetresPerInch * dpi + 0.5),
            static_cast<int>(mm.height() / MillimetresPerInch * dpi + 0.5)};
}

QRectF SheetMapArea(QSize dots, double dpi)
{
    const double margin = PaperMarginMm / MillimetresPerInch * dpi;
    const double width = dots.width() - 2 * margin;
    // As tall as it is wide, with the title above: the disc takes the width.
    return {margin, margin, width, std::min(dots.height() - 2 * margin, width * 1.12)};
}

std::optional<FileFormat> FormatOfName(std::string_view fileName)
{
    if (lowerEnds(fileName, ".png"))
        return FileFormat::Png;
    if (lowerEnds(fileName, ".svg"))
        return FileFormat::Svg;
    if (lowerEnds(fileName, ".pdf"))
        return FileFormat::Pdf;
    return std::nullopt;
}

bool WriteVectorPage(FileFormat format, const std::optional<Paper> &paper, QSize pixels, const QString &creator,
                     QIODevice &device, const PagePainter &paint)
{
    const auto areaOf = [&](QSize dots, double dpi) {
        return paper ? SheetMapArea(dots, dpi) : QRectF(QPointF(0, 0), QSizeF(dots));
    };
    if (format == FileFormat::Svg) {
        const QSize dots = paper ? SheetDots(*paper, SvgDotsPerInch) : pixels;
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(dots);
        svg.setViewBox(QRect(QPoint(0, 0), dots));
        svg.setResolution(static_cast<int>(SvgDotsPerInch));
        svg.setTitle(QStringLiteral("Great-circle map"));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(dots)), Style::Paper);
        // Long coastlines go out in pieces Qt's reader takes whole.
        paint(painter, areaOf(dots, SvgDotsPerInch), SvgPathElements);
        return painter.end();
    }
    QPdfWriter pdf(&device);
    pdf.setTitle(QStringLiteral("Great-circle map"));
    pdf.setCreator(creator);
    pdf.setResolution(PaperDotsPerInch);
    if (paper)
        pdf.setPageSize(PageSizeOf(*paper));
    else
        pdf.setPageSize(QPageSize(QSizeF(pixels) * (72.0 / SvgDotsPerInch), QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    paint(painter, areaOf(QSize(pdf.width(), pdf.height()), PaperDotsPerInch), 0);
    return painter.end();
}

QImage RenderImage(MapRenderer &renderer, const MapOptions &options, QSize size)
{
    return paintPicture(renderer, options, size, QRectF(QPointF(0, 0), QSizeF(size)));
}

bool WriteMap(MapRenderer &renderer, const MapOptions &options, const PageSize &page, FileFormat format, QIODevice &device)
{
    switch (format) {
    case FileFormat::Png: {
        const double dpi = PaperDotsPerInch;
        const QSize dots = page.paper ? SheetDots(*page.paper, dpi) : QSize(page.pixels, page.pixels);
        const QImage image = paintPicture(renderer, options, dots, areaOf(page, dots, dpi));
        return !image.isNull() && WriteFastPng(image, device);
    }
    case FileFormat::Svg:
    case FileFormat::Pdf:
        return WriteVectorPage(format, page.paper, QSize(page.pixels, page.pixels), QStringLiteral("gridmark-map"),
                               device, [&](QPainter &painter, const QRectF &area, int pathElements) {
                                   renderer.paint(painter, area, options, pathElements);
                               });
    }
    return false;
}

} // namespace gridmark::maprender
