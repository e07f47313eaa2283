// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "maprender/map_renderer.h"

#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QSize>

#include <functional>
#include <optional>
#include <string_view>

class QIODevice;
class QPainter;
class QString;

namespace gridmark::maprender {

enum class FileFormat { Png, Svg, Pdf };
enum class Paper { A4, Letter };

// A square picture `pixels` wide, or a sheet of paper in portrait.
struct PageSize {
    std::optional<Paper> paper;
    int pixels = 1000;
};

inline constexpr int SmallestPixels = 200;   // below this the labels no longer fit
inline constexpr int LargestPixels = 10000;  // 400 MB of picture in memory
inline constexpr int PaperDotsPerInch = 300; // a sheet as a picture, for print
inline constexpr double SvgDotsPerInch = 96;  // CSS pixels, as SVG readers take them
// Qt's own SVG reader (and so every Qt program that shows the file) stops
// reading a path at 32767 elements and says the file is corrupt.
inline constexpr int SvgPathElements = 32767;

// The sheet as Qt names it.
QPageSize PageSizeOf(Paper paper);
// The sheet in dots at `dpi`, portrait.
QSize SheetDots(Paper paper, double dpi);
// The map's part of a sheet `dots` large at `dpi`: inside the margins, from
// the top, as tall as it is wide with the title above.
QRectF SheetMapArea(QSize dots, double dpi);

// Draws a map into `area` of a page, its paths cut at `pathElements`
// elements (0: whole).
using PagePainter = std::function<void(QPainter &painter, const QRectF &area, int pathElements)>;

// A page as an SVG or PDF document on an open device: a sheet of `paper`,
// or a square of `pixels`, white, with the map in its area (inside the
// margins on a sheet); `creator` names the program in the PDF. False when
// the device refused it.
bool WriteVectorPage(FileFormat format, const std::optional<Paper> &paper, QSize pixels, const QString &creator,
                     QIODevice &device, const PagePainter &paint);

// The format a file name asks for by its ending (.png, .svg, .pdf, in any case).
std::optional<FileFormat> FormatOfName(std::string_view fileName);

// The picture of a map on white, `size` pixels.
QImage RenderImage(MapRenderer &renderer, const MapOptions &options, QSize size);

// The map in the format, written to an open device; false when the device
// refused it. PNG is a picture, SVG and PDF are vectors.
bool WriteMap(MapRenderer &renderer, const MapOptions &options, const PageSize &page, FileFormat format, QIODevice &device);

} // namespace gridmark::maprender
