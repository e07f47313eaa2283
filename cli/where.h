// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/decimal_angle.h"
#include "core/geo_point.h"
#include "core/locator_cell.h"

#include <string>
#include <string_view>

namespace gridmark::cli {

// A place given as one word, as the calculator's FROM and TO take it.
struct WherePoint {
    GeoPoint point;         // signed decimal degrees: the locator's centre, or the position as given
    bool isLocator = false;
    LocatorCell cell;       // the locator's cell, when isLocator
};

// Reads `text` as a locator of 2 to 10 characters (letters in either case),
// taken at the centre of its cell, or as LATITUDE,LONGITUDE in decimal
// degrees (51.5125,-0.1333 or 51.5125N,0.1333W; latitude -90 to 90,
// longitude -180 to 180, checked on the digits exactly). Returns false when
// it is neither and puts the reason, one printable line that begins with
// `name`, into `error`: "WHERE character 4 must be a digit from 0 to 9, got
// 'x' in 'JO6x'". A word with a comma is read as a position; one without
// that starts with a digit, a sign or a point is refused as neither.
bool ReadWhere(std::string_view text, std::string_view name, WherePoint &where, std::string &error);

// A position in decimal degrees, kept exact for placing it in a cell.
struct ExactPosition {
    DecimalAngle lat;
    DecimalAngle lon;
};

// LATITUDE,LONGITUDE alone, as ReadWhere takes it.
bool ReadPosition(std::string_view text, std::string_view name, ExactPosition &position, std::string &error);

// A locator alone, as ReadWhere takes it.
bool ReadLocator(std::string_view text, std::string_view name, LocatorCell &cell, std::string &error);

} // namespace gridmark::cli
