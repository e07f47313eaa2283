// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "maprender/map_renderer.h"
#include "maprender/map_options.h"
#include "ui/map/map_window_service.h"

#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace gridmark {

// The map as the window shows it, saves it and prints it: the renderer's
// picture under a title line of the main window's own figures, so the
// distance and bearing on the map are those the dials show.
struct MapPicture {
    maprender::MapOptions options; // the renderer's title left out: ours stands above
    MapView view;

    // The lines of the title: the centre, then the target's paths.
    QString heading() const;
    QString targetLine() const; // empty without a target
};

// Where the disc lies when `picture` is painted into `area`, for pointing.
maprender::MapLayout MapPictureLayout(const QRectF &area, const MapPicture &picture);

// `maxPathElements` as the renderer takes it: above 0, long paths go out in
// pieces of at most that many elements.
void PaintMapPicture(QPainter &painter, const QRectF &area, maprender::MapRenderer &renderer,
                     const MapPicture &picture, int maxPathElements = 0);

// "52°31'12"N 13°24'36"E": a point to the nearest second.
QString PositionText(double lat, double lon);
// The six-character locator of a point, as the dials would show it.
QString LocatorOf(double lat, double lon);

} // namespace gridmark
