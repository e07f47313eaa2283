// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "maprender/map_renderer.h"

#include "core/great_circle.h"
#include "core/locator_cell.h"
#include "geodesic/wgs84_course.h"
#include "maprender/map_style.h"
#include "sun/solar_position.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <deque>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <thread>
#include <vector>
#include <numbers>

namespace gridmark::maprender {

namespace proj = gridmark::projection;

namespace {

// Runs the tasks side by side on as many threads as there are cores, one
// of them this thread: the map's layers are prepared and projected in
// pieces, and together take little more than a piece each.
void inParallel(const std::vector<std::function<void()>> &tasks)
{
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < tasks.size(); i = next++)
            tasks[i]();
    };
    const std::size_t threads = std::min<std::size_t>(tasks.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (std::size_t i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
}

// A layer's shapes in pieces of about this many points, each prepared and
// projected on its own.
constexpr std::size_t PiecePoints = 16384;

// Appends a shape to the last piece, or to a new one once that is full.
void addToPieces(std::vector<proj::Shapes> &pieces, const std::vector<GeoPoint> &shape)
{
    if (pieces.empty() || pieces.back().Points.size() >= PiecePoints)
        pieces.emplace_back();
    pieces.back().Add(shape);
}

} // namespace

// Everything read from one resolution's files, prepared for projecting.
class MapData {
public:
    MapData(coastline::Resolution resolution, const std::string &folder)
    {
        coastline::Coastlines lines = coastline::LoadCoastlines(resolution, folder);
        problem = lines.problem;
        // Each layer gathered into its pieces on a thread of its own: the
        // copying took a third of the whole on one thread.
        std::array<std::vector<proj::Shapes>, 4> byLevel;
        std::vector<proj::Shapes> shorePieces, borderPieces;
        std::vector<std::function<void()>> gather;
        for (std::size_t level = 0; level < byLevel.size(); ++level)
            gather.emplace_back([&lines, &pieces = byLevel[level], level] {
                const int wanted = static_cast<int>(level) + 1;
                for (const coastline::Polygon &polygon : lines.polygons) {
                    if (static_cast<int>(polygon.level) == wanted && polygon.ring.size() >= 3 && !sliver(polygon.ring))
                        addToPieces(pieces, polygon.ring);
                }
            });
        const auto gatherLines = [&gather](const std::vector<coastline::Polyline> &source,
                                           std::vector<proj::Shapes> &pieces) {
            gather.emplace_back([&source, &pieces] {
                for (const coastline::Polyline &line : source) {
                    if (line.points.size() >= 2)
                        addToPieces(pieces, line.points);
                }
            });
        };
        gatherLines(lines.shorelines, shorePieces);
        gatherLines(lines.borders, borderPieces);
        inParallel(gather);
        // Freeing the rings read takes a millisecond or two, as long beside
        // the preparing as after it.
        std::vector<std::function<void()>> tasks{[&lines] { lines = coastline::Coastlines(); }};
        const auto prepare = [&tasks](Pieces &prepared, const std::vector<proj::Shapes> &raw) {
            prepared.resize(raw.size());
            for (std::size_t i = 0; i < raw.size(); ++i)
                tasks.emplace_back([&prepared, &raw, i] { prepared[i].emplace(raw[i]); });
        };
        for (std::size_t level = 0; level < byLevel.size(); ++level)
            prepare(levels[level], byLevel[level]);
        prepare(shorelines, shorePieces);
        prepare(borders, borderPieces);
        inParallel(tasks);
    }

    using Pieces = std::vector<std::optional<proj::PreparedShapes>>;
    std::array<Pieces, 4> levels;
    Pieces shorelines;
    Pieces borders;
    std::string problem;

private:
    // Under this many square degrees a ring is less than a pixel on the
    // most zoomed map, about 0.1 km². Such slivers are dropped: the sphere
    // cannot always tell their inside from their outside, and one taken
    // inside out would flood the whole disc.
    static constexpr double SliverDeg2 = 1e-5;

    // Rings come counter-clockwise in the plane of longitude and latitude,
    // each within its bin, so their area there is positive and plain.
    static bool sliver(const std::vector<GeoPoint> &ring)
    {
        double twice = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GeoPoint &a = ring[i];
            const GeoPoint &b = ring[(i + 1) % ring.size()];
            twice += a.Lon * b.Lat - b.Lon * a.Lat;
        }
        return std::abs(twice) / 2 < SliverDeg2;
    }
};

namespace {

constexpr double GraticuleStepDeg = 15;
constexpr double FieldWidthDeg = 20;  // a Maidenhead field: 20° of longitude
constexpr double FieldHeightDeg = 10; // and 10° of latitude
constexpr int FieldsPerAxis = 18;
constexpr double Tick = 0.02;         // the bearing scale's ticks, as a share of the disc's radius
constexpr double LabelledTick = 0.035; // and those with a label
// Along a graticule or grid line; fine enough that the lines stay smooth
// where the projection stretches them near the rim.
constexpr double LineStepDeg = 0.5;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Where a bearing from the centre meets a circle of `km` round it.
QPointF alongBearing(double bearingDeg, double km)
{
    return {km * std::sin(radians(bearingDeg)), km * std::cos(radians(bearingDeg))};
}

QPainterPath pathOf(const proj::MapShapes &shapes, bool closed)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (std::size_t shape = 0; shape < shapes.Count(); ++shape) {
        const std::size_t begin = shapes.Starts[shape];
        const std::size_t end = shapes.Starts[shape + 1];
        if (begin == end)
            continue;
        path.moveTo(shapes.Points[begin].X, shapes.Points[begin].Y);
        for (std::size_t i = begin + 1; i < end; ++i)
            path.lineTo(shapes.Points[i].X, shapes.Points[i].Y);
        if (closed)
            path.closeSubpath();
    }
    return path;
}

void addMeridian(proj::Shapes &shapes, double lon, double fromLat, double toLat)
{
    std::vector<GeoPoint> line;
    for (double lat = fromLat; lat < toLat; lat += LineStepDeg)
        line.push_back({lat, lon});
    line.push_back({toLat, lon});
    shapes.Add(line);
}

void addParallel(proj::Shapes &shapes, double lat)
{
    std::vector<GeoPoint> line;
    for (double lon = -180; lon < 180; lon += LineStepDeg)
        line.push_back({lat, lon});
    line.push_back({lat, 180});
    shapes.Add(line);
}

// The meridians and parallels every 15°, the meridians ending short of the
// poles where they would all crowd into one point.
const proj::PreparedShapes &graticuleLines()
{
    static const proj::PreparedShapes prepared = [] {
        proj::Shapes shapes;
        for (double lon = -180; lon < 180; lon += GraticuleStepDeg)
            addMeridian(shapes, lon, -90 + GraticuleStepDeg, 90 - GraticuleStepDeg);
        for (double lat = -90 + GraticuleStepDeg; lat < 90; lat += GraticuleStepDeg)
            addParallel(shapes, lat);
        return proj::PreparedShapes(shapes);
    }();
    return prepared;
}

// The edges of the 18 × 18 fields: meridians every 20° from pole to pole,
// parallels every 10°.
const proj::PreparedShapes &fieldGridLines()
{
    static const proj::PreparedShapes prepared = [] {
        proj::Shapes shapes;
        for (int i = 0; i < FieldsPerAxis; ++i)
            addMeridian(shapes, -180 + i * FieldWidthDeg, -90, 90);
        for (int j = 1; j < FieldsPerAxis; ++j)
            addParallel(shapes, -90 + j * FieldHeightDeg);
        return proj::PreparedShapes(shapes);
    }();
    return prepared;
}

bool insideDisc(proj::MapPoint p, double radiusKm) { return std::hypot(p.X, p.Y) <= radiusKm; }

QString degreesText(double value, char positive, char negative, int decimals)
{
    return QStringLiteral("%1\u00B0%2").arg(std::abs(value), 0, 'f', decimals).arg(QChar(value < 0 ? negative : positive));
}

QString positionText(GeoPoint p)
{
    return degreesText(p.Lat, 'N', 'S', 3) + QLatin1Char(' ') + degreesText(p.Lon, 'E', 'W', 3);
}

QString locatorOf(GeoPoint p, int length = LocatorLength)
{
    return QString::fromLatin1(EncodeLocatorAt(p.Lat, p.Lon, length).view());
}

// "12 345 km": thin spaces between thousands read well at any size.
QString kmText(double km)
{
    const long long whole = std::llround(km);
    QString digits = QString::number(whole);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x2009));
    return digits + QStringLiteral(" km");
}

QString bearingText(double degrees) { return QStringLiteral("%1\u00B0").arg(degrees, 0, 'f', 0); }

QString coursesText(Courses courses)
{
    switch (courses) {
    case Courses::Wgs84Ellipsoid: return QStringLiteral("WGS84 ellipsoid");
    case Courses::LocatorSphere: return QStringLiteral("the main window's sphere");
    }
    return {};
}

QString timeText(std::chrono::sys_seconds time)
{
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(clock.hours().count()), static_cast<long long>(clock.minutes().count()));
    return QString::fromLatin1(text);
}

QFont labelFont(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

// A pen `width` device units wide for a painter that draws in kilometres.
QPen kmPen(const QColor &colour, double width, const MapLayout &layout, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width / layout.unitsPerKm, style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Text with a pale halo, so that it reads over land, sea and lines alike.
void haloText(QPainter &painter, QPointF at, const QString &text, const QColor &colour, Qt::Alignment align)
{
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    double x = at.x();
    if (align & Qt::AlignHCenter)
        x -= width / 2;
    else if (align & Qt::AlignRight)
        x -= width;
    double y = at.y();
    if (align & Qt::AlignVCenter)
        y += (metrics.ascent() - metrics.descent()) / 2;
    else if (align & Qt::AlignTop)
        y += metrics.ascent();
    const double halo = metrics.height() / 10;
    if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster) {
        // On a picture the halo is the text drawn round about in the halo's
        // colour: glyphs from Qt's cache, where stroking their outlines
        // takes a millisecond a label.
        painter.setPen(Style::Halo);
        for (int step = 0; step < 8; ++step) {
            const double angle = step * std::numbers::pi / 4;
            painter.drawText(QPointF(x + halo * std::cos(angle), y + halo * std::sin(angle)), text);
        }
        painter.setPen(colour);
        painter.drawText(QPointF(x, y), text);
        return;
    }
    QPainterPath path;
    path.addText(QPointF(x, y), painter.font(), text);
    painter.setPen(QPen(Style::Halo, 2 * halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

class Painting {
public:
    Painting(QPainter &painter, const MapLayout &layout, const MapOptions &options, const ProjectedMap &map,
             const ProjectedNight *night, int maxPathElements, MapPart part)
        : painter_(painter), layout_(layout), options_(options), map_(map), night_(night), maxPathElements_(maxPathElements),
          part_(part),
          raster_(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster)
    {
    }

    void run()
    {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, options_.antialiased);
        painter_.setRenderHint(QPainter::TextAntialiasing, options_.antialiased);
        if (part_ != MapPart::Overlay)
            geometry();
        if (part_ != MapPart::Geometry)
            overlay();
        painter_.restore();
    }

private:
    void geometry()
    {
        inKilometres([&] {
            if (options_.has(Sea))
                fillDisc(Style::Sea);
            if (options_.has(Land))
                land();
            if (options_.has(Night) && night_)
                nightSide();
            if (options_.has(Graticule))
                stroke(map_.graticule, kmPen(Style::Graticule, fine(0.6), layout_));
            if (options_.has(FieldGrid))
                stroke(map_.fieldGrid, kmPen(Style::FieldGrid, fine(0.9), layout_));
            if (options_.has(Borders))
                stroke(map_.borders, kmPen(Style::Border, fine(0.7), layout_, Qt::DashLine));
            if (options_.has(Coastlines))
                stroke(map_.shorelines, kmPen(Style::Coast, fine(0.6), layout_));
            if (options_.has(DistanceRings))
                rings();
            if (options_.has(Night) && night_)
                stroke(night_->terminator, kmPen(Style::Terminator, line(1.4), layout_));
            if (options_.has(Markers))
                beamAndPaths();
        });
    }

    void overlay()
    {
        if (options_.has(FieldGrid))
            fieldLabels();
        if (options_.has(DistanceRings))
            ringLabels();
        if (options_.has(BearingScale))
            bearingScale();
        if (options_.has(Night) && night_)
            subSolar();
        if (options_.has(Markers))
            markers();
        if (options_.has(Title))
            title();
        if (options_.has(Legend))
            legend();
    }

    // Line widths grow with the picture, from one pixel on a small one.
    double line(double base) const { return std::max(base * layout_.textSize / 14.0, options_.antialiased ? 0.5 : 1.0); }
    // The long lines (coasts, borders, grids) on a picture at most a pixel
    // wide: Qt draws those with its fast line stroker, while a wider pen
    // takes it seconds over a coastline on a large picture. On SVG and PDF
    // they keep their width.
    double fine(double base) const { return raster_ ? std::min(line(base), 1.0) : line(base); }

    template <typename Draw>
    void inKilometres(Draw draw)
    {
        painter_.save();
        painter_.translate(layout_.discCentre);
        painter_.scale(layout_.unitsPerKm, -layout_.unitsPerKm);
        draw();
        painter_.restore();
    }

    void fillDisc(const QColor &colour)
    {
        painter_.save();
        // The rim's line covers the disc's edge on a picture.
        if (raster_ && options_.has(BearingScale))
            painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawEllipse(QPointF(0, 0), map_.radiusKm, map_.radiusKm);
        painter_.restore();
    }

    void land()
    {
        painter_.save();
        // On a picture the coastlines are drawn over the land's edges and
        // hide its steps; filled without antialiasing, the land is quick
        // (a twentieth of the time on a large picture) and the bins' pieces
        // meet with no seam at all.
        if (raster_ && options_.has(Coastlines))
            painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(Qt::NoPen);
        for (std::size_t level = 0; level < map_.levels.size(); ++level) {
            // Odd levels are land (land, island in a lake), even ones water.
            painter_.setBrush(level % 2 == 0 ? Style::Land : Style::Lake);
            drawPath(map_.levels[level]);
        }
        painter_.restore();
    }

    void nightSide()
    {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(Style::NightShade);
        drawPath(night_->night);
    }

    void stroke(const QPainterPath &path, const QPen &pen)
    {
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        drawPath(path);
    }

    // A path in pieces of whole subpaths when the device's readers take
    // only so many elements to a path.
    void drawPath(const QPainterPath &path)
    {
        const int count = path.elementCount();
        if (maxPathElements_ <= 0 || count <= maxPathElements_) {
            painter_.drawPath(path);
            return;
        }
        QPainterPath piece;
        piece.setFillRule(path.fillRule());
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // Half the limit leaves room for the subpath that starts here.
            if (e.isMoveTo() && piece.elementCount() >= maxPathElements_ / 2) {
                painter_.drawPath(piece);
                piece.clear();
            }
            if (e.isMoveTo())
                piece.moveTo(e.x, e.y);
            else
                piece.lineTo(e.x, e.y); // only straight lines are built here
        }
        if (piece.elementCount() > 0)
            painter_.drawPath(piece);
    }

    void rings()
    {
        const double step = DistanceRingStepKm(map_.radiusKm);
        painter_.setBrush(Qt::NoBrush);
        QPen pen = kmPen(Style::Ring, fine(0.8), layout_);
        // Long dots, few of them: Qt strokes each dash on its own.
        pen.setDashPattern({3, 4});
        painter_.setPen(pen);
        for (double km = step; km < map_.radiusKm - step / 4; km += step)
            painter_.drawEllipse(QPointF(0, 0), km, km);
    }

    void beamAndPaths()
    {
        if (options_.beam) {
            const Beam &beam = *options_.beam;
            const double r = map_.radiusKm;
            QPainterPath wedge;
            wedge.moveTo(0, 0);
            // Qt's angles turn from east towards its y axis, which points
            // south here: the bearing less 90°.
            const double width = std::clamp(beam.widthDeg, 1.0, 360.0);
            wedge.arcTo(QRectF(-r, -r, 2 * r, 2 * r), beam.headingDeg - width / 2 - 90, width);
            wedge.closeSubpath();
            painter_.setPen(kmPen(Style::BeamEdge, line(1.0), layout_));
            painter_.setBrush(Style::BeamFill);
            painter_.drawPath(wedge);
            painter_.setPen(kmPen(Style::BeamEdge, line(1.2), layout_, Qt::DashDotLine));
            painter_.drawLine(QPointF(0, 0), alongBearing(beam.headingDeg, r));
        }
        if (!options_.target)
            return;
        const proj::AzimuthalEquidistant projection(options_.centre);
        const proj::MapPoint target = projection.Forward(*options_.target);
        const double targetKm = std::hypot(target.X, target.Y);
        const double bearing = std::atan2(target.X, target.Y) * 180 / std::numbers::pi;
        const double r = map_.radiusKm;
        const QPointF end = targetKm <= r ? QPointF(target.X, target.Y) : alongBearing(bearing, r);
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(kmPen(Style::Path, line(2.0), layout_));
        painter_.drawLine(QPointF(0, 0), end);
        // The long path leaves the other way, reaches the antipode on the
        // rim and comes back in from the rim on the short path's bearing.
        if (r >= WholeWorldKm - 1) {
            QPen dashed = kmPen(Style::Path, line(2.0), layout_, Qt::DashLine);
            painter_.setPen(dashed);
            painter_.drawLine(QPointF(0, 0), alongBearing(bearing + 180, r));
            if (targetKm <= r)
                painter_.drawLine(alongBearing(bearing, r), end);
        } else {
            painter_.setPen(kmPen(Style::Path, line(2.0), layout_, Qt::DashLine));
            painter_.drawLine(QPointF(0, 0), alongBearing(bearing + 180, r));
        }
    }

    void fieldLabels()
    {
        painter_.setFont(labelFont(layout_.textSize * 0.8));
        // Only where the cell has room for its label, clear of its lines:
        // near a pole and near the antipode the cells shrink to slivers.
        const QFontMetricsF metrics(painter_.font());
        const double width = metrics.horizontalAdvance(QStringLiteral("MM")) * 1.2;
        const double height = metrics.height() * 1.2;
        for (const ProjectedMap::Label &label : map_.fieldLabels) {
            if (label.widthKm * layout_.unitsPerKm >= width && label.heightKm * layout_.unitsPerKm >= height)
                haloText(painter_, layout_.toDevice(label.at), label.text, Style::FieldGrid, Qt::AlignCenter);
        }
    }

    // The bearings of the straight lines drawn through the centre: the
    // paths' (the long path leaves the other way) and the antenna's heading.
    std::vector<double> lineBearings() const
    {
        std::vector<double> bearings;
        if (!options_.has(Markers))
            return bearings;
        if (options_.target) {
            const proj::MapPoint target = proj::AzimuthalEquidistant(options_.centre).Forward(*options_.target);
            const double bearing = std::atan2(target.X, target.Y) * 180 / std::numbers::pi;
            bearings.push_back(bearing);
            bearings.push_back(bearing + 180);
        }
        if (options_.beam)
            bearings.push_back(options_.beam->headingDeg);
        return bearings;
    }

    // Whether the labels of the rings, put along `labelBearing`, stay off
    // every line at `lines`.
    bool ringLabelsClear(double labelBearing, double step, const std::vector<double> &lines) const
    {
        const QFontMetricsF metrics(painter_.font());
        const QPointF c = layout_.discCentre;
        const auto offset = [labelBearing](double bearing) { return std::remainder(bearing - labelBearing, 360.0); };
        constexpr double MarginDeg = 2;
        for (double km = step; km < map_.radiusKm - step / 4; km += step) {
            const QPointF at = layout_.toDevice(alongBearing(labelBearing, km));
            const QString text = kmText(km);
            const QRectF box(at.x(), at.y() - metrics.height() / 2, metrics.horizontalAdvance(text), metrics.height());
            double low = 0, high = 0;
            for (const QPointF &corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
                const double a = offset(std::atan2(corner.x() - c.x(), c.y() - corner.y()) * 180 / std::numbers::pi);
                low = std::min(low, a);
                high = std::max(high, a);
            }
            for (const double line : lines)
                if (const double a = offset(line); a >= low - MarginDeg && a <= high + MarginDeg)
                    return false;
        }
        return true;
    }

    void ringLabels()
    {
        const double step = DistanceRingStepKm(map_.radiusKm);
        painter_.setFont(labelFont(layout_.textSize * 0.8));
        // Along one bearing clear of the centre's labels: a little east of
        // north, or the first of the others that no path or heading crosses.
        const std::vector<double> lines = lineBearings();
        double labelBearing = 20;
        for (const double candidate : {20.0, 340.0, 200.0, 160.0})
            if (ringLabelsClear(candidate, step, lines)) {
                labelBearing = candidate;
                break;
            }
        for (double km = step; km < map_.radiusKm - step / 4; km += step)
            haloText(painter_, layout_.toDevice(alongBearing(labelBearing, km)), kmText(km), Style::RingText,
                     Qt::AlignLeft | Qt::AlignVCenter);
    }

    struct ScaleLabel {
        QString text;
        QRectF box;
    };

    // The bearing scale's labels, every 30° outside the ticks.
    std::vector<ScaleLabel> scaleLabels() const
    {
        const QPointF c = layout_.discCentre;
        const double r = layout_.discRadius;
        const QFontMetricsF metrics(labelFont(layout_.textSize, true));
        std::vector<ScaleLabel> labels;
        for (int bearing = 0; bearing < 360; bearing += 30) {
            const double gap = r * (1 + LabelledTick) + layout_.textSize * 0.9;
            const QPointF at(c.x() + gap * std::sin(radians(bearing)), c.y() - gap * std::cos(radians(bearing)));
            const QString text = QString::number(bearing) + QChar(0x00B0);
            const double width = metrics.horizontalAdvance(text);
            labels.push_back({text, QRectF(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height())});
        }
        return labels;
    }

    void bearingScale()
    {
        const QPointF c = layout_.discCentre;
        const double r = layout_.discRadius;
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(QPen(Style::Rim, line(1.6)));
        painter_.drawEllipse(c, r, r);
        for (int bearing = 0; bearing < 360; bearing += 10) {
            const bool labelled = bearing % 30 == 0;
            const double length = r * (labelled ? LabelledTick : Tick);
            const double sine = std::sin(radians(bearing));
            const double cosine = std::cos(radians(bearing));
            const QPointF inner(c.x() + r * sine, c.y() - r * cosine);
            const QPointF outer(c.x() + (r + length) * sine, c.y() - (r + length) * cosine);
            painter_.setPen(QPen(Style::Rim, line(labelled ? 1.4 : 1.0)));
            painter_.drawLine(inner, outer);
        }
        painter_.setFont(labelFont(layout_.textSize, true));
        painter_.setPen(Style::Text);
        for (const ScaleLabel &label : scaleLabels())
            painter_.drawText(label.box, Qt::AlignCenter, label.text);
    }

    void subSolar()
    {
        if (!night_->subSolarAt)
            return;
        const QPointF at = layout_.toDevice(*night_->subSolarAt);
        const double r = layout_.textSize * 0.45;
        painter_.setPen(QPen(Style::SunEdge, line(1.0)));
        for (int ray = 0; ray < 8; ++ray) {
            const double a = radians(ray * 45.0);
            painter_.drawLine(QPointF(at.x() + 1.3 * r * std::cos(a), at.y() + 1.3 * r * std::sin(a)),
                              QPointF(at.x() + 1.9 * r * std::cos(a), at.y() + 1.9 * r * std::sin(a)));
        }
        painter_.setBrush(Style::Sun);
        painter_.drawEllipse(at, r, r);
    }

    void marker(QPointF at, const QColor &colour)
    {
        const double r = layout_.textSize * 0.4;
        painter_.setPen(QPen(Style::Halo, line(1.0)));
        painter_.setBrush(colour);
        painter_.drawEllipse(at, r, r);
    }

    // Where a marker's label goes: beside it to the lower right, or, when
    // that would cover what is `taken`, the first other corner that does not.
    QRectF labelBox(QPointF at, const QString &text, std::initializer_list<QRectF> taken = {}) const
    {
        const QFontMetricsF metrics(painter_.font());
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        const double across = layout_.textSize * 0.7, down = layout_.textSize * 0.2;
        const std::array<QPointF, 4> corners{QPointF(at.x() + across, at.y() + down),
                                             QPointF(at.x() + across, at.y() - down - size.height()),
                                             QPointF(at.x() - across - size.width(), at.y() + down),
                                             QPointF(at.x() - across - size.width(), at.y() - down - size.height())};
        for (const QPointF &corner : corners) {
            const QRectF box(corner, size);
            if (std::none_of(taken.begin(), taken.end(), [&box](const QRectF &t) { return box.intersects(t); }))
                return box;
        }
        return QRectF(corners.front(), size);
    }

    void markers()
    {
        painter_.setFont(labelFont(layout_.textSize, true));
        const QPointF centre = layout_.discCentre;
        marker(centre, Style::Centre);
        const QString centreText = locatorOf(options_.centre);
        const QRectF centreBox = labelBox(centre, centreText);
        haloText(painter_, centreBox.topLeft(), centreText, Style::Text, Qt::AlignLeft | Qt::AlignTop);
        if (!options_.target)
            return;
        const proj::AzimuthalEquidistant projection(options_.centre);
        const proj::MapPoint target = projection.Forward(*options_.target);
        if (!insideDisc(target, map_.radiusKm))
            return;
        const QPointF at = layout_.toDevice({target.X, target.Y});
        marker(at, Style::Target);
        // A target near the centre keeps its label off the centre's.
        const double r = layout_.textSize * 0.4;
        const QRectF centreMarker(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        const QString targetText = locatorOf(*options_.target);
        haloText(painter_, labelBox(at, targetText, {centreBox, centreMarker}).topLeft(), targetText, Style::Path,
                 Qt::AlignLeft | Qt::AlignTop);
    }

    struct Course {
        double km = 0;
        double bearing = 0;
        double longKm = 0;
        double longBearing = 0;
    };

    Course courseTo(GeoPoint to) const
    {
        const GeoPoint &from = options_.centre;
        if (options_.courses == Courses::LocatorSphere) {
            const GreatCircleCourse course = GreatCircleBetween(from.Lat, from.Lon, to.Lat, to.Lon);
            const GreatCircleLongPath longPath = LongPathOf(course);
            return {double(course.result.km), double(course.result.bearing), double(longPath.km),
                    double(longPath.bearing)};
        }
        const EllipsoidCourse course = Wgs84Course(from.Lat, from.Lon, to.Lat, to.Lon);
        return {course.metres / 1000, course.bearing, course.longMetres / 1000, course.longBearing};
    }

    void title()
    {
        const QRectF area = layout_.titleArea;
        painter_.setPen(Style::Text);
        painter_.setFont(labelFont(layout_.textSize * 1.25, true));
        const QString locator = locatorOf(options_.centre);
        const TitleLine heading = FitTitleLine(
            QFontMetricsF(painter_.font(), painter_.device()), area.width(),
            {QStringLiteral("Great-circle map from %1 (%2)").arg(locator, positionText(options_.centre)),
             QStringLiteral("Great-circle map from %1").arg(locator), locator},
            timeText(options_.time));
        painter_.drawText(area, Qt::AlignLeft | Qt::AlignTop, heading.left);
        painter_.drawText(area, Qt::AlignRight | Qt::AlignTop, heading.right);
        painter_.setFont(labelFont(layout_.textSize));
        const QFontMetricsF metrics(labelFont(layout_.textSize * 1.25, true));
        const QRectF second = area.adjusted(0, metrics.height() * 1.1, 0, 0);
        if (options_.target) {
            const GeoPoint &to = *options_.target;
            const Course course = courseTo(to);
            const QString text = QStringLiteral("To %1 (%2): short path %3 at %4, long path %5 at %6")
                                     .arg(locatorOf(to), positionText(to), kmText(course.km),
                                          bearingText(course.bearing), kmText(course.longKm),
                                          bearingText(course.longBearing));
            painter_.drawText(second, Qt::AlignLeft | Qt::AlignTop, text);
        }
        if (!map_.problem.empty()) {
            const QRectF third = second.adjusted(0, options_.target ? metrics.height() : 0, 0, 0);
            painter_.setPen(Style::Warning);
            // One line, the title's last: a long folder name gives up its
            // middle, so the package at the end still shows.
            const QFontMetricsF plain(painter_.font(), painter_.device());
            painter_.drawText(third, Qt::AlignLeft | Qt::AlignTop,
                              plain.elidedText(NoCoastlinesText(map_.problem), Qt::ElideMiddle, third.width()));
        }
    }

    // Whether `box` keeps off the disc, its ticks and the bearing scale's labels.
    bool clearOfTheDisc(const QRectF &box) const
    {
        const QPointF c = layout_.discCentre;
        const double reach = layout_.discRadius * (1 + LabelledTick) + layout_.textSize * 0.2;
        const QPointF nearest(std::clamp(c.x(), box.left(), box.right()), std::clamp(c.y(), box.top(), box.bottom()));
        if (QLineF(c, nearest).length() <= reach)
            return false;
        if (!options_.has(BearingScale))
            return true;
        const std::vector<ScaleLabel> labels = scaleLabels();
        return std::none_of(labels.begin(), labels.end(), [&box](const ScaleLabel &label) { return box.intersects(label.box); });
    }

    // The legend's rows from the bottom of its corner up, and opposite them
    // the note of what the figures are; either is left out where the disc
    // leaves it no room, as in a small window.
    void legend()
    {
        const QRectF area = layout_.legendArea;
        const double size = layout_.textSize * 0.75;
        painter_.setFont(labelFont(size));
        const QFontMetricsF metrics(painter_.font());
        const double row = metrics.height() * 1.15;
        const double swatch = size * 1.6;
        struct Entry {
            QString text;
            std::function<void(const QRectF &)> drawSwatch;
        };
        std::vector<Entry> entries;
        const auto fill = [&](const QColor &colour) {
            return [&, colour](const QRectF &box) {
                painter_.setPen(QPen(Style::Rim, line(0.6)));
                painter_.setBrush(colour);
                painter_.drawRect(box);
            };
        };
        const auto stroke = [&](const QColor &colour, Qt::PenStyle style, double width) {
            return [&, colour, style, width](const QRectF &box) {
                painter_.setPen(QPen(colour, line(width), style, Qt::FlatCap));
                painter_.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
            };
        };
        if (options_.has(DistanceRings))
            entries.push_back({QStringLiteral("Distance rings every %1").arg(kmText(DistanceRingStepKm(map_.radiusKm))),
                               stroke(Style::Ring, Qt::DotLine, 1.2)});
        if (options_.target) {
            entries.push_back({QStringLiteral("Long path"), stroke(Style::Path, Qt::DashLine, 2)});
            entries.push_back({QStringLiteral("Short path"), stroke(Style::Path, Qt::SolidLine, 2)});
        }
        if (options_.beam)
            entries.push_back({QStringLiteral("Antenna beam %1 wide at %2")
                                   .arg(bearingText(options_.beam->widthDeg), bearingText(options_.beam->headingDeg)),
                               fill(Style::BeamFill)});
        if (options_.has(FieldGrid))
            entries.push_back({QStringLiteral("Locator fields"), stroke(Style::FieldGrid, Qt::SolidLine, 1)});
        if (options_.has(Night) && night_)
            entries.push_back({QStringLiteral("Night, grey line, sun overhead"), fill(Style::NightOnSea)});
        entries.push_back({QStringLiteral("Land"), fill(Style::Land)});
        entries.push_back({QStringLiteral("Sea and lakes"), fill(Style::Sea)});

        double widest = 0;
        for (const Entry &entry : entries)
            widest = std::max(widest, metrics.horizontalAdvance(entry.text));
        const double height = row * double(entries.size());
        const QRectF rows(area.left(), area.bottom() - height, swatch * 1.3 + widest, height);
        if (clearOfTheDisc(rows)) {
            double y = area.bottom() - row;
            for (const Entry &entry : entries) {
                entry.drawSwatch(QRectF(area.left(), y + row * 0.15, swatch, row * 0.7));
                painter_.setPen(Style::Text);
                painter_.drawText(QRectF(area.left() + swatch * 1.3, y, area.width(), row),
                                  Qt::AlignLeft | Qt::AlignVCenter, entry.text);
                y -= row;
            }
        }

        // What the figures are: in the opposite corner, out of the legend's way.
        const QStringList note{QStringLiteral("Azimuthal equidistant, sphere of %1 km").arg(proj::MeanEarthRadiusKm, 0, 'f', 1),
                               QStringLiteral("Distances and bearings: %1").arg(coursesText(options_.courses))};
        std::vector<QRectF> lines;
        for (qsizetype i = 0; i < note.size(); ++i) {
            const double width = metrics.horizontalAdvance(note[i]);
            const double bottom = area.bottom() - metrics.height() * double(note.size() - 1 - i);
            lines.emplace_back(layout_.footArea.right() - width, bottom - metrics.height(), width, metrics.height());
        }
        const bool rowsDrawn = clearOfTheDisc(rows);
        for (const QRectF &box : lines)
            if (!clearOfTheDisc(box) || (rowsDrawn && box.intersects(rows)))
                return;
        painter_.setPen(Style::Text);
        for (std::size_t i = 0; i < lines.size(); ++i)
            painter_.drawText(lines[i], Qt::AlignRight | Qt::AlignVCenter, note[qsizetype(i)]);
    }

    QPainter &painter_;
    const MapLayout &layout_;
    const MapOptions &options_;
    const ProjectedMap &map_;
    const ProjectedNight *night_;
    int maxPathElements_;
    MapPart part_;
    bool raster_;
};

} // namespace

TitleLine FitTitleLine(const QFontMetricsF &metrics, double width, const QStringList &headings, const QString &right)
{
    const double room = width - metrics.horizontalAdvance(right) - metrics.horizontalAdvance(QStringLiteral("  "));
    for (const QString &heading : headings)
        if (metrics.horizontalAdvance(heading) <= room)
            return {heading, right};
    return {headings.isEmpty() ? QString() : headings.back(), {}};
}

QString NoCoastlinesText(const std::string &problem)
{
    const QString why = QString::fromStdString(problem);
    const QLatin1String package(CoastlinePackage);
    return why.contains(package) ? QStringLiteral("No coastlines: %1").arg(why)
                                 : QStringLiteral("No coastlines: %1 The package %2 brings them.").arg(why, package);
}

void ReadyFonts()
{
    for (const bool bold : {false, true}) {
        QImage pixel(1, 1, QImage::Format_RGB32);
        QPainter painter(&pixel);
        painter.setFont(labelFont(12, bold));
        painter.drawText(QPointF(0, 0), QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ km\u00B0"));
    }
}

double ClampedRadiusKm(double radiusKm)
{
    if (!(radiusKm >= SmallestRadiusKm))
        return std::isnan(radiusKm) ? WholeWorldKm : SmallestRadiusKm;
    return std::min(radiusKm, WholeWorldKm);
}

double DistanceRingStepKm(double radiusKm)
{
    static constexpr std::array<double, 8> Steps{2500, 2000, 1000, 500, 250, 200, 100, 50};
    for (const double step : Steps) {
        if (radiusKm / step >= 4)
            return step;
    }
    return Steps.back();
}

double LabelSizeFor(const QRectF &area) { return std::max(6.0, std::min(area.width(), area.height()) * 0.016); }

double TitleHeightFor(double labelSize) { return labelSize * 4.2; }

MapLayout LayOut(const QRectF &area, const MapOptions &options)
{
    MapLayout layout;
    const double side = std::min(area.width(), area.height());
    layout.textSize = LabelSizeFor(area);
    if (options.discFillsPicture) {
        layout.discCentre = area.center();
        layout.discRadius = side / 2;
    } else {
        const double titleHeight = options.has(Title) ? TitleHeightFor(layout.textSize) : 0;
        const double margin = options.has(BearingScale) ? layout.textSize * 3.2 : layout.textSize;
        const QRectF mapArea = area.adjusted(0, titleHeight, 0, 0);
        const double mapSide = std::min(mapArea.width(), mapArea.height());
        layout.discRadius = std::max(1.0, mapSide / 2 - margin);
        layout.discCentre = mapArea.center();
        layout.titleArea = QRectF(area.left() + layout.textSize * 0.5, area.top() + layout.textSize * 0.5,
                                  area.width() - layout.textSize, titleHeight);
        layout.legendArea = QRectF(area.left() + layout.textSize * 0.5, area.bottom() - side * 0.3,
                                   area.width() * 0.5, side * 0.3 - layout.textSize * 0.5);
        layout.footArea = area.adjusted(0, 0, -layout.textSize * 0.5, -layout.textSize * 0.5);
    }
    layout.unitsPerKm = layout.discRadius / ClampedRadiusKm(options.radiusKm);
    return layout;
}

MapRenderer::MapRenderer(std::string dataFolder) : folder_(std::move(dataFolder)) {}

MapRenderer::~MapRenderer() = default;

const MapData &MapRenderer::data(coastline::Resolution resolution)
{
    std::unique_ptr<MapData> &slot = data_[static_cast<std::size_t>(resolution)];
    if (!slot)
        slot = std::make_unique<MapData>(resolution, folder_.empty() ? coastline::DataFolder() : folder_);
    return *slot;
}

std::string MapRenderer::coastlineProblem(coastline::Resolution resolution) { return data(resolution).problem; }

const ProjectedMap &MapRenderer::projected(const MapOptions &options)
{
    const double radius = ClampedRadiusKm(options.radiusKm);
    if (projected_ && projected_->centre == options.centre && projected_->radiusKm == radius &&
        projected_->resolution == options.resolution)
        return *projected_;

    const MapData &source = data(options.resolution);
    const proj::AzimuthalEquidistant projection(options.centre);
    ProjectedMap map;
    map.centre = options.centre;
    map.radiusKm = radius;
    map.resolution = options.resolution;
    map.problem = source.problem;
    // Each piece projected on its own, then each layer's pieces joined into
    // its one path.
    std::vector<std::function<void()>> tasks;
    // A deque: the tasks hold on to its elements while it grows.
    std::deque<std::pair<QPainterPath *, std::vector<QPainterPath>>> layers;
    const auto project = [&](QPainterPath &path, const MapData::Pieces &pieces, bool closed) {
        std::vector<QPainterPath> &parts = layers.emplace_back(&path, std::vector<QPainterPath>(pieces.size())).second;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            tasks.emplace_back([&parts, &pieces, &projection, radius, closed, i] {
                parts[i] = pathOf(closed ? proj::ProjectRings(*pieces[i], projection, radius)
                                         : proj::ProjectLines(*pieces[i], projection, radius),
                                  closed);
            });
        }
    };
    for (std::size_t level = 0; level < map.levels.size(); ++level)
        project(map.levels[level], source.levels[level], true);
    project(map.shorelines, source.shorelines, false);
    project(map.borders, source.borders, false);
    tasks.emplace_back([&] { map.graticule = pathOf(proj::ProjectLines(graticuleLines(), projection, radius), false); });
    tasks.emplace_back([&] { map.fieldGrid = pathOf(proj::ProjectLines(fieldGridLines(), projection, radius), false); });
    inParallel(tasks);
    std::vector<std::function<void()>> joins;
    for (auto &[path, parts] : layers) {
        joins.emplace_back([path = path, &parts = parts] {
            path->setFillRule(Qt::WindingFill);
            for (const QPainterPath &part : parts)
                path->addPath(part);
        });
    }
    inParallel(joins);
    for (int i = 0; i < FieldsPerAxis; ++i) {
        for (int j = 0; j < FieldsPerAxis; ++j) {
            const double south = -90 + j * FieldHeightDeg, west = -180 + i * FieldWidthDeg;
            const double midLat = south + FieldHeightDeg / 2, midLon = west + FieldWidthDeg / 2;
            const proj::MapPoint at = projection.Forward({midLat, midLon});
            // Labels crowd and shear near the rim, where the cells are slivers.
            if (std::hypot(at.X, at.Y) > radius * 0.93)
                continue;
            const auto apart = [&](GeoPoint a, GeoPoint b) {
                const proj::MapPoint pa = projection.Forward(a), pb = projection.Forward(b);
                return std::hypot(pa.X - pb.X, pa.Y - pb.Y);
            };
            const char text[3] = {static_cast<char>(FieldFirst + i), static_cast<char>(FieldFirst + j), '\0'};
            map.fieldLabels.push_back({QPointF(at.X, at.Y), QString::fromLatin1(text),
                                       apart({midLat, west}, {midLat, west + FieldWidthDeg}),
                                       apart({south, midLon}, {south + FieldHeightDeg, midLon})});
        }
    }
    projected_ = std::move(map);
    return *projected_;
}

const ProjectedNight &MapRenderer::night(const MapOptions &options)
{
    const double radius = ClampedRadiusKm(options.radiusKm);
    if (night_ && night_->time == options.time && night_->centre == options.centre && night_->radiusKm == radius)
        return *night_;
    const proj::AzimuthalEquidistant projection(options.centre);
    ProjectedNight night;
    night.time = options.time;
    night.centre = options.centre;
    night.radiusKm = radius;
    night.subSolar = sun::SubsolarPoint(options.time.time_since_epoch().count());
    const std::vector<GeoPoint> ring = sun::Terminator(night.subSolar);
    proj::Shapes side;
    side.Add(ring);
    night.night = pathOf(proj::ProjectRings(proj::PreparedShapes(side), projection, radius), true);
    // The terminator as a line, closed on itself: the ring's outline
    // without the rim it is cut along.
    std::vector<GeoPoint> closed = ring;
    closed.push_back(ring.front());
    proj::Shapes line;
    line.Add(closed);
    night.terminator = pathOf(proj::ProjectLines(proj::PreparedShapes(line), projection, radius), false);
    const proj::MapPoint at = projection.Forward(night.subSolar);
    if (insideDisc(at, radius))
        night.subSolarAt = QPointF(at.X, at.Y);
    night_ = std::move(night);
    return *night_;
}

void MapRenderer::prepare(const MapOptions &options)
{
    // Farther than anything on the projection plane lies from its centre.
    constexpr double PrimeOffsetKm = 1e6;
    const ProjectedMap &map = projected(options);
    const ProjectedNight *shade = options.has(Night) ? &night(options) : nullptr;
    // A path keeps, the first time it is drawn, a form of itself for the
    // painter, unguarded: drawn once here on a pixel, every path has it
    // before threads draw it side by side. Each path is its own, so they
    // are drawn so on threads of their own, and far off the pixel: Qt
    // makes the form first and skips a path outside its device.
    std::vector<const QPainterPath *> paths;
    for (const QPainterPath &path : map.levels)
        paths.push_back(&path);
    paths.insert(paths.end(), {&map.shorelines, &map.borders, &map.graticule, &map.fieldGrid});
    if (shade)
        paths.insert(paths.end(), {&shade->night, &shade->terminator});
    std::vector<std::function<void()>> primes;
    for (const QPainterPath *path : paths) {
        primes.emplace_back([path] {
            QImage pixel(1, 1, QImage::Format_RGB32);
            QPainter painter(&pixel);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.translate(PrimeOffsetKm, PrimeOffsetKm);
            painter.drawPath(*path);
        });
    }
    inParallel(primes);
}

void MapRenderer::paint(QPainter &painter, const QRectF &area, const MapOptions &options, int maxPathElements, MapPart part)
{
    const MapLayout layout = LayOut(area, options);
    const ProjectedMap &map = projected(options);
    const ProjectedNight *shade = options.has(Night) ? &night(options) : nullptr;
    Painting(painter, layout, options, map, shade, maxPathElements, part).run();
}

} // namespace gridmark::maprender
