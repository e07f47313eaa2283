// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "maprender/map_output.h"
#include "ui/map/map_picture.h"

#include <QSize>

#include <optional>

class QIODevice;
class QPagedPaintDevice;

namespace gridmark {

// A sheet of paper in portrait, or a picture of the window's size.
struct MapPage {
    std::optional<maprender::Paper> paper;
    QSize pixels;
};

// The map with its title line in the format, written to an open device:
// PNG a picture, SVG and PDF vectors. False when the device refused it.
bool WriteMapPicture(maprender::MapRenderer &renderer, const MapPicture &picture, const MapPage &page,
                     maprender::FileFormat format, QIODevice &device);

// The map fitted into the printable part of each page of `device`.
bool PrintMapPicture(maprender::MapRenderer &renderer, const MapPicture &picture, QPagedPaintDevice &device);

} // namespace gridmark
