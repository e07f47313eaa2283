// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/corner.h"

#include "core/angle_text.h"
#include "core/locator.h"

#include <cmath>
#include <cstdlib>

namespace gridmark {
namespace {

// The field that starts at 0°: the first east of the prime meridian and
// the first north of the equator.
constexpr char ZeroField = 'J';
constexpr int FieldsBelowZero = ZeroField - FieldFirst; // 9
constexpr int FieldDegreesLong = 20;    // degrees of longitude per field
constexpr int FieldDegreesLat = 10;     // degrees of latitude per field
constexpr int SquareDegreesLong = 2;    // degrees of longitude per square

// Subsquares A-L fill a square's first degree of longitude, M-X its second.
constexpr char SecondDegreeFirst = 'M';
// The letter after the last subsquare: the western and southern formulas
// count back from it, to the next whole degree.
constexpr char PastSubsquareLast = SubsquareLast + 1; // 'Y'
constexpr int SubsquareMinutesLong = 5;       // minutes of longitude per subsquare
constexpr double SubsquareMinutesLat = 2.5;   // minutes of latitude per subsquare

// West of zero the minutes count back from the next whole degree east:
// 5 x ('M' - code) is 385 - 5 x code for A-L, 5 x ('Y' - code) is 445 - 5 x
// code for M-X, 60 down to 5.
constexpr int WestFirstDegreeMinutes = SubsquareMinutesLong * SecondDegreeFirst;  // 385
constexpr int WestSecondDegreeMinutes = SubsquareMinutesLong * PastSubsquareLast; // 445
// South of zero the same count back from the next whole degree north:
// 2.5 x ('Y' - code), which is 222.5 - (222.5 / 89) x code.
constexpr double SouthMinutes = SubsquareMinutesLat * PastSubsquareLast;          // 222.5

// Short enough for the string's own small buffer: no piece of it is ever
// allocated.
std::string cornerText(int degrees, int minutes, char letter)
{
    return FormatAngle({degrees, minutes, 0, letter}, CornerStyle).str();
}

// West and south count the minutes back from the next whole degree, so a
// corner on a whole degree comes out as 60 and carries into the degree.
void carrySixty(int &minutes, int &degrees)
{
    if (minutes == 60) {
        minutes = 0;
        degrees -= 1;
    }
}

} // namespace

CornerTexts DecodeCorner(char c1, char c2, char c3, char c4, char c5, char c6)
{
    CornerTexts texts;

    {
        const int a1 = c1, a3 = c3, a5 = c5;
        int deg = ((a1 - FieldFirst) - FieldsBelowZero) * FieldDegreesLong + (a3 - SquareFirst) * SquareDegreesLong;
        int min = 0;
        char letter = 'E';
        if (a1 >= FieldFirst && a1 < ZeroField) {
            if (a5 < SecondDegreeFirst) {
                min = WestFirstDegreeMinutes - SubsquareMinutesLong * a5;
                carrySixty(min, deg);
                deg += 1;
            } else {
                min = WestSecondDegreeMinutes - SubsquareMinutesLong * a5;
                carrySixty(min, deg);
                deg += 2;
            }
            letter = 'W';
        }
        if (a1 >= ZeroField && a1 <= FieldLast) {
            if (a5 < SecondDegreeFirst) {
                min = (a5 - SubsquareFirst) * SubsquareMinutesLong;
            } else {
                min = (a5 - SecondDegreeFirst) * SubsquareMinutesLong;
                deg += 1;
            }
            letter = 'E';
        }
        texts.longitude = cornerText(std::abs(deg), min, letter);
    }

    {
        const int a2 = c2, a4 = c4, a6 = c6;
        int deg = ((a2 - FieldFirst) - FieldsBelowZero) * FieldDegreesLat + (a4 - SquareFirst);
        int min = 0;
        char letter = 'N';
        if (a2 >= ZeroField && a2 <= FieldLast) {
            min = static_cast<int>(std::floor((a6 - SubsquareFirst) * SubsquareMinutesLat));
            letter = 'N';
        }
        if (a2 >= FieldFirst && a2 < ZeroField) {
            min = static_cast<int>(std::floor(SouthMinutes - (SouthMinutes / PastSubsquareLast) * a6));
            carrySixty(min, deg);
            deg += 1;
            letter = 'S';
        }
        texts.latitude = cornerText(std::abs(deg), min, letter);
    }

    return texts;
}

} // namespace gridmark
