// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "maprender/map_options.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace gridmark::maprender {

class MapData;

// The map's geometry in kilometres on the projection plane (x east, y
// north, the centre at the origin), cut to the disc. Projecting and cutting
// is the slow part, so it is kept for as long as the centre and the radius
// stay; painting only reads it.
struct ProjectedMap {
    GeoPoint centre;
    double radiusKm = 0;
    coastline::Resolution resolution = coastline::Resolution::Low;
    std::string folder;
    // Land, lake, island in a lake, pond: each level one path, filled with
    // the winding rule, so the bins' pieces meet without seams.
    std::array<QPainterPath, 4> levels;
    QPainterPath shorelines;
    QPainterPath borders;
    QPainterPath graticule;
    QPainterPath fieldGrid;
    struct Label {
        QPointF at; // km
        QString text;
        double widthKm = 0;  // the cell's middle lines on the map, east to west
        double heightKm = 0; // and south to north
    };
    std::vector<Label> fieldLabels;
    std::string problem; // why there is no land, empty when there is
};

// The night side for one moment and centre.
struct ProjectedNight {
    std::chrono::sys_seconds time{};
    GeoPoint centre;
    double radiusKm = 0;
    QPainterPath night;      // filled
    QPainterPath terminator; // stroked
    GeoPoint subSolar;
    std::optional<QPointF> subSolarAt; // km, when inside the disc
};

// Where the map's parts go on a page or picture, in the painter's units.
struct MapLayout {
    QPointF discCentre;
    double discRadius = 0;   // device units
    double unitsPerKm = 0;
    double textSize = 0;     // pixel size of ordinary labels
    QRectF titleArea;
    QRectF legendArea;
    QRectF footArea; // the page inside its margin, for the note in its lower right corner

    // A point of the projection plane (km) on the page.
    QPointF toDevice(QPointF km) const
    {
        return {discCentre.x() + km.x() * unitsPerKm, discCentre.y() - km.y() * unitsPerKm};
    }
};

// The pixel size of ordinary labels on a picture of `area`, and the height
// of the title band along its top for labels of that size.
double LabelSizeFor(const QRectF &area);
double TitleHeightFor(double labelSize);

// Lays the map out in `area`: the title along the top, the disc with room
// round it for the bearing scale, the legend in a corner the disc leaves free.
MapLayout LayOut(const QRectF &area, const MapOptions &options);

// What a paint draws: the whole map, or the geometry on the projection
// plane alone (the fills and long lines) or the overlay alone (the labels,
// the scale, the markers, the title and the legend, drawn in the page's own
// units), for pictures painted in bands.
enum class MapPart { Whole, Geometry, Overlay };

// Draws maps. Coastline data is read the first time a resolution is asked
// for, and the projected geometry kept while the centre stays, so a repaint
// only paints.
class MapRenderer {
public:
    // `dataFolder` holds the binned GSHHG files; empty means the standard
    // place (coastline::DataFolder()).
    explicit MapRenderer(std::string dataFolder = {});
    ~MapRenderer();
    MapRenderer(const MapRenderer &) = delete;
    MapRenderer &operator=(const MapRenderer &) = delete;

    // Paints the map of `options` into `area` of the painter's device. Paths
    // longer than `maxPathElements` (when above 0) go out in pieces, for
    // readers that take no more.
    void paint(QPainter &painter, const QRectF &area, const MapOptions &options, int maxPathElements = 0,
               MapPart part = MapPart::Whole);

    // Projects now what painting `options` needs. After it, paints of the same
    // options only read what is kept, and may run on several threads at once.
    void prepare(const MapOptions &options);

    // The geometry the next paint of `options` uses, projected now if the
    // centre, radius or resolution changed.
    const ProjectedMap &projected(const MapOptions &options);
    const ProjectedNight &night(const MapOptions &options);

    // Why the coastlines of this resolution could not be read, empty when they were.
    std::string coastlineProblem(coastline::Resolution resolution);

private:
    const MapData &data(coastline::Resolution resolution);

    std::string folder_;
    std::array<std::unique_ptr<MapData>, 3> data_;
    std::optional<ProjectedMap> projected_;
    std::optional<ProjectedNight> night_;
};

// Reads the fonts the map's labels use, so that the first map drawn does
// not wait for them; any thread may call it.
void ReadyFonts();

// The package that brings the coastlines, for the message a map without them shows.
inline constexpr const char *CoastlinePackage = "gmt-gshhg-low";

// A title line: its text on the left and, when there is room, the time on
// the right. The first of `headings` (longest first) that fits beside
// `right` in `width` is taken; when none does, the last alone.
struct TitleLine {
    QString left;
    QString right; // empty when it was left out
};
TitleLine FitTitleLine(const QFontMetricsF &metrics, double width, const QStringList &headings, const QString &right);

// What a map without coastlines says of `problem` (coastlineProblem's), the
// package named once.
QString NoCoastlinesText(const std::string &problem);

} // namespace gridmark::maprender
