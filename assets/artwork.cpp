// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "assets/artwork.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace gridmark {

namespace {

// Colours (red, green, blue).
const QColor FaceBackground(255, 255, 224); // the dial's own light yellow
const QColor FaceFill(252, 238, 178);       // the scale plate, a shade deeper
const QColor FaceInk(96, 64, 24);           // ring, baseline and main ticks
const QColor FaceFineInk(150, 112, 60);     // fine ticks
const QColor NorthMark(192, 0, 0);
const QColor FrameGrey(128, 128, 128);
const QColor FrameLight(176, 176, 176);
const QColor FrameDark(88, 88, 88);
const QColor IconBackground(255, 255, 224);
const QColor Sea(0, 224, 240);
const QColor SeaShade(0, 168, 200);
const QColor Land(128, 128, 0);
const QColor LandShade(96, 96, 0);
const QColor GlobeRim(0, 64, 112);

// Dial sizes in pixels at scale 1 and the pivots of their needles, which
// follow from the inner margins the dial uses for each look.
constexpr int CompassWidth = 41;
constexpr int CompassHeight = 33;
constexpr QPointF CompassPivot(1 + 39 / 2.0, 1 + 31 / 2.0); // needle area 39 x 31 at (1, 1)
constexpr double CompassRadius = 14.5;                     // fits the 31 pixel height

constexpr int RotatorWidth = 73;
constexpr int RotatorHeight = 48;
constexpr QPointF RotatorPivot(1 + 72 / 2.0, 48 - 25); // bottom centre of the needle area
constexpr double RotatorRadius = 22.0;                 // 23 pixels above the pivot

constexpr double Degree = std::numbers::pi / 180.0;

// A point at `radius` from `centre` in screen direction `angle`, degrees
// clockwise from straight up.
QPointF polar(QPointF centre, double radius, double angle)
{
    return {centre.x() + radius * std::sin(angle * Degree),
            centre.y() - radius * std::cos(angle * Degree)};
}

QImage blankFace(int width, int height, int scale)
{
    scale = std::max(scale, 1);
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(FaceBackground);
    return image;
}

void drawTick(QPainter &p, QPointF centre, double angle, double outer, double inner,
              const QColor &colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(polar(centre, outer, angle), polar(centre, inner, angle));
}

void drawNorthMark(QPainter &p, QPointF centre, double outer, double length)
{
    QPolygonF wedge;
    wedge << polar(centre, outer, 0) << polar(centre, outer - length, -9)
          << polar(centre, outer - length, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(NorthMark);
    p.drawPolygon(wedge);
}

// A smooth closed outline through `points` (Catmull-Rom turned into cubics),
// in units of `radius` around `centre`.
QPainterPath smoothOutline(std::initializer_list<QPointF> points, QPointF centre, double radius)
{
    QPolygonF pts;
    for (const QPointF &pt : points)
        pts << centre + pt * radius;
    const qsizetype n = pts.size();
    QPainterPath path(pts[0]);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF p0 = pts[(i + n - 1) % n];
        const QPointF p1 = pts[i];
        const QPointF p2 = pts[(i + 1) % n];
        const QPointF p3 = pts[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QImage drawCompassFace(int scale)
{
    QImage image = blankFace(CompassWidth, CompassHeight, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / double(CompassWidth), image.height() / double(CompassHeight));

    const QPointF c = CompassPivot;
    const double r = CompassRadius;

    p.setPen(Qt::NoPen);
    p.setBrush(FaceFill);
    p.drawEllipse(c, r, r);

    for (int bearing = 0; bearing < 360; bearing += 10) {
        if (bearing == 0)
            continue; // north has its own mark
        if (bearing % 90 == 0)
            drawTick(p, c, bearing, r, r - 5, FaceInk, 1.2);
        else if (bearing % 30 == 0)
            drawTick(p, c, bearing, r, r - 3.5, FaceInk, 1.0);
        else
            drawTick(p, c, bearing, r, r - 2, FaceFineInk, 0.8);
    }
    drawNorthMark(p, c, r - 0.5, 6);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(FaceInk, 1.0));
    p.drawEllipse(c, r, r);

    // A hub under the needle's root.
    p.setPen(Qt::NoPen);
    p.setBrush(FaceInk);
    p.drawEllipse(c, 1.5, 1.5);
    return image;
}

QImage drawRotatorScale(int scale)
{
    QImage image = blankFace(RotatorWidth, RotatorHeight, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / double(RotatorWidth), image.height() / double(RotatorHeight));

    const QPointF c = RotatorPivot;
    const double r = RotatorRadius;
    const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);

    QPainterPath plate;
    plate.moveTo(c.x() + r, c.y());
    plate.arcTo(disc, 0, 180);
    plate.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(FaceFill);
    p.drawPath(plate);

    // The scale runs from south at the left end over west, north and east
    // to south at the right end: 30 degrees of bearing every 15 degrees of arc.
    for (int step = 0; step <= 12; ++step) {
        const double angle = -90.0 + 15.0 * step;
        if (step == 6)
            continue; // north has its own mark
        if (step % 3 == 0)
            drawTick(p, c, angle, r, r - 6, FaceInk, 1.2);
        else
            drawTick(p, c, angle, r, r - 3.5, FaceInk, 1.0);
    }
    // Fine ticks every 10 degrees of bearing in between.
    for (int bearing = 10; bearing < 360; bearing += 10) {
        if (bearing % 30 != 0)
            drawTick(p, c, -90.0 + bearing / 2.0, r, r - 2, FaceFineInk, 0.7);
    }
    drawNorthMark(p, c, r - 0.5, 7);

    QPainterPath arc;
    arc.arcMoveTo(disc, 180);
    arc.arcTo(disc, 180, -180);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(FaceInk, 1.0));
    p.drawPath(arc);

    // The baseline lies in the pixel row just under the pivot, across the
    // whole needle area towards the two south letters.
    p.setPen(QPen(FaceInk, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(1, c.y() + 0.5), QPointF(RotatorWidth, c.y() + 0.5));

    // A half hub below the baseline.
    QPainterPath hub;
    hub.moveTo(c.x() - 4, c.y() + 1);
    hub.arcTo(QRectF(c.x() - 4, c.y() - 3, 8, 8), 180, 180);
    hub.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(FaceInk);
    p.drawPath(hub);
    return image;
}

QImage drawProgramIcon(int size)
{
    size = std::clamp(size, 16, 256);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(FrameGrey);

    QPainter p(&image);
    // The frame is laid out in whole pixels so it stays crisp at every size.
    const int frame = std::max(1, int(std::lround(size / 16.0)));
    if (frame >= 3) {
        const int bevel = frame / 3;
        p.fillRect(0, 0, size, bevel, FrameLight);
        p.fillRect(0, 0, bevel, size, FrameLight);
        p.fillRect(0, size - bevel, size, bevel, FrameDark);
        p.fillRect(size - bevel, bevel, bevel, size - bevel, FrameDark);
        p.fillRect(frame - bevel, frame - bevel, size - 2 * (frame - bevel), bevel, FrameDark);
        p.fillRect(frame - bevel, frame - bevel, bevel, size - 2 * (frame - bevel), FrameDark);
    }
    p.fillRect(frame, frame, size - 2 * frame, size - 2 * frame, IconBackground);

    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = (size - 2 * frame) / 2.0 - std::max(1.0, size / 16.0);
    QPainterPath globe;
    globe.addEllipse(c, r, r);

    p.setPen(Qt::NoPen);
    p.setBrush(Sea);
    p.drawPath(globe);
    p.setClipPath(globe);

    if (size >= 48) {
        // Meridians and parallels, where there are pixels enough to show them.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SeaShade, size / 128.0 + 0.5));
        for (double k : {0.5, 0.87})
            p.drawEllipse(c, r * std::sqrt(1 - k * k), r);
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        for (double lat : {-0.5, 0.0, 0.5}) {
            const double y = c.y() + r * lat;
            const double half = r * std::sqrt(1 - lat * lat);
            p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
        }
    }

    // Our own lands: a western coast at the left, an old-world coast at the
    // right, and an ocean between them.
    const QPainterPath west = smoothOutline({{-1.05, -0.74}, {-0.72, -0.80}, {-0.46, -0.64},
                                             {-0.50, -0.42}, {-0.70, -0.24}, {-0.64, -0.06},
                                             {-0.42, 0.08}, {-0.28, 0.28}, {-0.36, 0.54},
                                             {-0.52, 0.84}, {-0.68, 0.56}, {-0.80, 0.26},
                                             {-1.05, 0.10}},
                                            c, r);
    const QPainterPath east = smoothOutline({{0.30, -0.96}, {0.56, -0.80}, {0.46, -0.60},
                                             {0.36, -0.46}, {0.46, -0.30}, {0.76, -0.30},
                                             {1.05, -0.20}, {1.02, 0.30}, {0.82, 0.50},
                                             {0.68, 0.80}, {0.54, 0.62}, {0.50, 0.36},
                                             {0.30, 0.16}, {0.24, -0.10}, {0.22, -0.50}},
                                            c, r);
    const QPainterPath island = smoothOutline({{-0.16, -0.80}, {0.04, -0.86}, {0.06, -0.68},
                                               {-0.12, -0.62}},
                                              c, r);
    p.setBrush(Land);
    if (size >= 48)
        p.setPen(QPen(LandShade, size / 128.0));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(west);
    p.drawPath(east);
    if (size >= 32)
        p.drawPath(island);
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(GlobeRim, std::max(1.0, size / 32.0)));
    p.drawPath(globe);
    return image;
}

} // namespace gridmark
