// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/where.h"

#include "cli/message.h"
#include "core/characters.h"

namespace gridmark::cli {
namespace {

struct Axis {
    std::string_view what; // as a reason names it
    int max;               // degrees either way
    char positive;         // the hemisphere letters
    char negative;
};
constexpr Axis Latitude{" latitude", MaxLatitude, 'N', 'S'};
constexpr Axis Longitude{" longitude", MaxLongitude, 'E', 'W'};

// Digits, a point and digits, and either a sign before them or a hemisphere
// letter after them.
bool readCoordinate(std::string_view text, const Axis &axis, DecimalAngle &angle)
{
    bool negate = false;
    bool signedValue = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negate = text[0] == '-';
        signedValue = true;
        text.remove_prefix(1);
    }
    if (!text.empty()) {
        const char letter = AsciiUpper(text.back());
        if (letter == axis.positive || letter == axis.negative) {
            if (signedValue)
                return false;
            negate = letter == axis.negative;
            text.remove_suffix(1);
        }
    }
    return ReadDecimalAngle(text, negate, axis.max, angle);
}

bool readAxis(std::string_view name, const Axis &axis, std::string_view text, DecimalAngle &angle,
              std::string &error)
{
    if (readCoordinate(text, axis, angle))
        return true;
    Message(error) << name << axis.what << " must be decimal degrees from -" << axis.max << " to " << axis.max
                   << ", or up to " << axis.max << " with " << axis.positive << " or " << axis.negative
                   << Got{text};
    return false;
}

} // namespace

bool ReadPosition(std::string_view text, std::string_view name, ExactPosition &position, std::string &error)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        Message(error) << name << " must be LATITUDE,LONGITUDE in decimal degrees" << Got{text};
        return false;
    }
    return readAxis(name, Latitude, text.substr(0, comma), position.lat, error) &&
           readAxis(name, Longitude, text.substr(comma + 1), position.lon, error);
}

bool ReadLocator(std::string_view text, std::string_view name, LocatorCell &cell, std::string &error)
{
    const LocatorParse parse = ParseLocator(text);
    if (parse.ok()) {
        cell = parse.cell;
        return true;
    }
    Message message(error);
    message << name << ' ' << DescribeLocatorProblem(parse.problem).view() << ", got ";
    if (parse.problem.fault == LocatorProblem::Fault::Character)
        message << Quoted{text.substr(static_cast<std::size_t>(parse.problem.position - 1), 1)} << " in ";
    message << Quoted{text};
    return false;
}

bool ReadWhere(std::string_view text, std::string_view name, WherePoint &where, std::string &error)
{
    if (text.find(',') != std::string_view::npos) {
        ExactPosition position;
        if (!ReadPosition(text, name, position, error))
            return false;
        where = {{position.lat.degrees, position.lon.degrees}, false, {}};
        return true;
    }
    if (!text.empty() && (IsAsciiDigit(text[0]) || text[0] == '-' || text[0] == '+' || text[0] == '.')) {
        Message(error) << name << " must be a locator or LATITUDE,LONGITUDE in decimal degrees" << Got{text};
        return false;
    }
    LocatorCell cell;
    if (!ReadLocator(text, name, cell, error))
        return false;
    const GridPoint centre = cell.centre();
    where = {{centre.latDegrees(), centre.longDegrees()}, true, cell};
    return true;
}

} // namespace gridmark::cli
