#include "core/locator.h"

#include <cmath>

namespace gridmark {

std::string EncodeLocator(const DmsPosition &p)
{
    const double lon = ToDecimalDegrees(p.LongDeg, p.LongMin, p.LongSec, p.West);
    const double lat = ToDecimalDegrees(p.LatDeg, p.LatMin, p.LatSec, p.South);

    // Both are positive for every position in range, so floor is the integer part.
    double x = lon / 20 + 9;
    double y = lat / 10 + 9;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    x = (x - fx) * 10;
    y = (y - fy) * 10;
    const double sx = std::floor(x);
    const double sy = std::floor(y);

    std::string text(LocatorLength, ' ');
    text[0] = static_cast<char>(FieldFirst + static_cast<int>(fx));
    text[1] = static_cast<char>(FieldFirst + static_cast<int>(fy));
    text[2] = static_cast<char>(SquareFirst + static_cast<int>(sx));
    text[3] = static_cast<char>(SquareFirst + static_cast<int>(sy));
    text[4] = static_cast<char>(SubsquareFirst + static_cast<int>(std::floor((x - sx) * 24)));
    text[5] = static_cast<char>(SubsquareFirst + static_cast<int>(std::floor((y - sy) * 24)));
    return text;
}

} // namespace gridmark
