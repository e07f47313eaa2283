// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/locator.h"

namespace gridmark {

std::string EncodeLocator(const DmsPosition &p)
{
    const double lon = ToDecimalDegrees(p.LongDeg, p.LongMin, p.LongSec, p.West);
    const double lat = ToDecimalDegrees(p.LatDeg, p.LatMin, p.LatSec, p.South);

    // Both are positive for every position in range, so the integer part is
    // the floor; truncation is far cheaper than std::floor and gives the same.
    double x = lon / 20 + 9;
    double y = lat / 10 + 9;
    const int fx = static_cast<int>(x);
    const int fy = static_cast<int>(y);
    x = (x - fx) * 10;
    y = (y - fy) * 10;
    const int sx = static_cast<int>(x);
    const int sy = static_cast<int>(y);

    std::string text(LocatorLength, ' ');
    text[0] = static_cast<char>(FieldFirst + fx);
    text[1] = static_cast<char>(FieldFirst + fy);
    text[2] = static_cast<char>(SquareFirst + sx);
    text[3] = static_cast<char>(SquareFirst + sy);
    text[4] = static_cast<char>(SubsquareFirst + static_cast<int>((x - sx) * 24));
    text[5] = static_cast<char>(SubsquareFirst + static_cast<int>((y - sy) * 24));
    return text;
}

} // namespace gridmark
