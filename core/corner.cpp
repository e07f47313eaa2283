// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/corner.h"

#include "core/angle_text.h"
#include "core/locator_cell.h"

#include <string_view>

namespace gridmark {

CornerTexts DecodeCorner(char c1, char c2, char c3, char c4, char c5, char c6)
{
    const char text[LocatorLength] = {c1, c2, c3, c4, c5, c6};
    const LocatorParse parse = ParseLocator(std::string_view(text, LocatorLength));
    if (!parse.ok())
        return {};
    // The corner style writes whole minutes of the magnitude: a latitude
    // corner on a half minute is shown half a minute nearer the equator,
    // north and south alike. Longitude corners are whole minutes already.
    // Both texts fit the string's own small buffer, so nothing is allocated.
    const GridPoint corner = parse.cell.corner;
    char longitude[MaxAngleTextLength], latitude[MaxAngleTextLength];
    return {std::string(longitude, AppendAngleText(longitude, AngleOfTicks(corner.longTicks, 'E', 'W'), CornerStyle)),
            std::string(latitude, AppendAngleText(latitude, AngleOfTicks(corner.latTicks, 'N', 'S'), CornerStyle))};
}

} // namespace gridmark
