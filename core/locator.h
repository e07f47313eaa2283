// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position.h"

#include <array>
#include <string>

namespace gridmark {

// Characters of the six-character grid locator, by position.
inline constexpr char FieldFirst = 'A';      // fields A-R: 20° of longitude, 10° of latitude
inline constexpr char FieldLast = 'R';
inline constexpr char SquareFirst = '0';     // squares 0-9: 2° of longitude, 1° of latitude
inline constexpr char SquareLast = '9';
inline constexpr char SubsquareFirst = 'A';  // subsquares A-X: 5′ of longitude, 2.5′ of latitude
inline constexpr char SubsquareLast = 'X';
inline constexpr int LocatorLength = 6;

// Lowest and highest character allowed at each locator position (0-based).
inline constexpr std::array<char, LocatorLength> LocatorMinChar{
    FieldFirst, FieldFirst, SquareFirst, SquareFirst, SubsquareFirst, SubsquareFirst};
inline constexpr std::array<char, LocatorLength> LocatorMaxChar{
    FieldLast, FieldLast, SquareLast, SquareLast, SubsquareLast, SubsquareLast};

// The upper-case locator of a position whose fields are within DmsPosition's
// ranges: longitude field, latitude field, longitude square, latitude square,
// longitude subsquare, latitude subsquare. Edges belong to the cell north or
// east of them.
std::string EncodeLocator(const DmsPosition &p);

} // namespace gridmark
