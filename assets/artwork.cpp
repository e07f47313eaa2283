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
const QColor kFaceBackground(255, 255, 224); // the dial's own light yellow
const QColor kFaceFill(252, 238, 178);       // the scale plate, a shade deeper
const QColor kFaceInk(96, 64, 24);           // ring, baseline and main ticks
const QColor kFaceFineInk(150, 112, 60);     // fine ticks
const QColor kNorthMark(192, 0, 0);
const QColor kFrameGrey(128, 128, 128);
const QColor kFrameLight(176, 176, 176);
const QColor kFrameDark(88, 88, 88);
const QColor kIconBackground(255, 255, 224);
const QColor kSea(0, 224, 240);
const QColor kSeaShade(0, 168, 200);
const QColor kLand(128, 128, 0);
const QColor kLandShade(96, 96, 0);
const QColor kGlobeRim(0, 64, 112);

// Dial sizes in pixels at scale 1 and the pivots of their needles, which
// follow from the inner margins the dial uses for each look.
constexpr int kCompassWidth = 41;
constexpr int kCompassHeight = 33;
constexpr QPointF kCompassPivot(1 + 39 / 2.0, 1 + 31 / 2.0); // needle area 39 x 31 at (1, 1)
constexpr double kCompassRadius = 14.5;                     // fits the 31 pixel height

constexpr int kRotatorWidth = 73;
constexpr int kRotatorHeight = 48;
constexpr QPointF kRotatorPivot(1 + 72 / 2.0, 48 - 25); // bottom centre of the needle area
constexpr double kRotatorRadius = 22.0;                 // 23 pixels above the pivot

constexpr double kDegree = std::numbers::pi / 180.0;

// A point at `radius` from `centre` in screen direction `angle`, degrees
// clockwise from straight up.
QPointF polar(QPointF centre, double radius, double angle)
{
    return {centre.x() + radius * std::sin(angle * kDegree),
            centre.y() - radius * std::cos(angle * kDegree)};
}

QImage blankFace(int width, int height, int scale)
{
    scale = std::max(scale, 1);
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.fill(kFaceBackground);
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
    p.setBrush(kNorthMark);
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
    QImage image = blankFace(kCompassWidth, kCompassHeight, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / double(kCompassWidth), image.height() / double(kCompassHeight));

    const QPointF c = kCompassPivot;
    const double r = kCompassRadius;

    p.setPen(Qt::NoPen);
    p.setBrush(kFaceFill);
    p.drawEllipse(c, r, r);

    for (int bearing = 0; bearing < 360; bearing += 10) {
        if (bearing == 0)
            continue; // north has its own mark
        if (bearing % 90 == 0)
            drawTick(p, c, bearing, r, r - 5, kFaceInk, 1.2);
        else if (bearing % 30 == 0)
            drawTick(p, c, bearing, r, r - 3.5, kFaceInk, 1.0);
        else
            drawTick(p, c, bearing, r, r - 2, kFaceFineInk, 0.8);
    }
    drawNorthMark(p, c, r - 0.5, 6);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kFaceInk, 1.0));
    p.drawEllipse(c, r, r);

    // A hub under the needle's root.
    p.setPen(Qt::NoPen);
    p.setBrush(kFaceInk);
    p.drawEllipse(c, 1.5, 1.5);
    return image;
}

QImage drawRotatorScale(int scale)
{
    QImage image = blankFace(kRotatorWidth, kRotatorHeight, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(image.width() / double(kRotatorWidth), image.height() / double(kRotatorHeight));

    const QPointF c = kRotatorPivot;
    const double r = kRotatorRadius;
    const QRectF disc(c.x() - r, c.y() - r, 2 * r, 2 * r);

    QPainterPath plate;
    plate.moveTo(c.x() + r, c.y());
    plate.arcTo(disc, 0, 180);
    plate.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kFaceFill);
    p.drawPath(plate);

    // The scale runs from south at the left end over west, north and east
    // to south at the right end: 30 degrees of bearing every 15 degrees of arc.
    for (int step = 0; step <= 12; ++step) {
        const double angle = -90.0 + 15.0 * step;
        if (step == 6)
            continue; // north has its own mark
        if (step % 3 == 0)
            drawTick(p, c, angle, r, r - 6, kFaceInk, 1.2);
        else
            drawTick(p, c, angle, r, r - 3.5, kFaceInk, 1.0);
    }
    // Fine ticks every 10 degrees of bearing in between.
    for (int bearing = 10; bearing < 360; bearing += 10) {
        if (bearing % 30 != 0)
            drawTick(p, c, -90.0 + bearing / 2.0, r, r - 2, kFaceFineInk, 0.7);
    }
    drawNorthMark(p, c, r - 0.5, 7);

    QPainterPath arc;
    arc.arcMoveTo(disc, 180);
    arc.arcTo(disc, 180, -180);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kFaceInk, 1.0));
    p.drawPath(arc);

    // The baseline lies in the pixel row just under the pivot, across the
    // whole needle area towards the two south letters.
    p.setPen(QPen(kFaceInk, 1.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(1, c.y() + 0.5), QPointF(kRotatorWidth, c.y() + 0.5));

    // A half hub below the baseline.
    QPainterPath hub;
    hub.moveTo(c.x() - 4, c.y() + 1);
    hub.arcTo(QRectF(c.x() - 4, c.y() - 3, 8, 8), 180, 180);
    hub.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kFaceInk);
    p.drawPath(hub);
    return image;
}

QImage drawProgramIcon(int size)
{
    size = std::clamp(size, 16, 256);
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kFrameGrey);

    QPainter p(&image);
    // The frame is laid out in whole pixels so it stays crisp at every size.
    const int frame = std::max(1, int(std::lround(size / 16.0)));
    if (frame >= 3) {
        const int bevel = frame / 3;
        p.fillRect(0, 0, size, bevel, kFrameLight);
        p.fillRect(0, 0, bevel, size, kFrameLight);
        p.fillRect(0, size - bevel, size, bevel, kFrameDark);
        p.fillRect(size - bevel, bevel, bevel, size - bevel, kFrameDark);
        p.fillRect(frame - bevel, frame - bevel, size - 2 * (frame - bevel), bevel, kFrameDark);
        p.fillRect(frame - bevel, frame - bevel, bevel, size - 2 * (frame - bevel), kFrameDark);
    }
    p.fillRect(frame, frame, size - 2 * frame, size - 2 * frame, kIconBackground);

    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    const double r = (size - 2 * frame) / 2.0 - std::max(1.0, size / 16.0);
    QPainterPath globe;
    globe.addEllipse(c, r, r);

    p.setPen(Qt::NoPen);
    p.setBrush(kSea);
    p.drawPath(globe);
    p.setClipPath(globe);

    if (size >= 48) {
        // Meridians and parallels, where there are pixels enough to show them.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kSeaShade, size / 128.0 + 0.5));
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
    p.setBrush(kLand);
    if (size >= 48)
        p.setPen(QPen(kLandShade, size / 128.0));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(west);
    p.drawPath(east);
    if (size >= 32)
        p.drawPath(island);
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGlobeRim, std::max(1.0, size / 32.0)));
    p.drawPath(globe);
    return image;
}

} // namespace gridmark
