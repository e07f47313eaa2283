// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position.h"

#include <array>
#include <cstddef>
#include <string>

namespace gridmark {

// The characters of a locator, by pair; each pair gives the longitude
// character, then the latitude one, and divides the cell of the pair before.
inline constexpr char FieldFirst = 'A';             // 1st, 2nd: A-R, 20° of longitude, 10° of latitude
inline constexpr char FieldLast = 'R';
inline constexpr char SquareFirst = '0';            // 3rd, 4th: 0-9, 2° of longitude, 1° of latitude
inline constexpr char SquareLast = '9';
inline constexpr char SubsquareFirst = 'A';         // 5th, 6th: A-X, 5′ of longitude, 2.5′ of latitude
inline constexpr char SubsquareLast = 'X';
inline constexpr char ExtendedSquareFirst = '0';    // 7th, 8th: 0-9, 30″ of longitude, 15″ of latitude
inline constexpr char ExtendedSquareLast = '9';
inline constexpr char ExtendedSubsquareFirst = 'A'; // 9th, 10th: A-X, 1.25″ of longitude, 0.625″ of latitude
inline constexpr char ExtendedSubsquareLast = 'X';

inline constexpr int LocatorLength = 6;     // the window's locator: field, square, subsquare
inline constexpr int MinLocatorLength = 2;  // the field alone
inline constexpr int MaxLocatorLength = 10;

struct LocatorPair {
    char first;
    char last;
    constexpr int count() const { return last - first + 1; }
    constexpr bool contains(char ch) const { return ch >= first && ch <= last; }
};

inline constexpr std::array<LocatorPair, MaxLocatorLength / 2> LocatorPairs{{
    {FieldFirst, FieldLast},
    {SquareFirst, SquareLast},
    {SubsquareFirst, SubsquareLast},
    {ExtendedSquareFirst, ExtendedSquareLast},
    {ExtendedSubsquareFirst, ExtendedSubsquareLast},
}};

// Lowest and highest character allowed at each of the six positions (0-based).
inline constexpr std::array<char, LocatorLength> LocatorMinChar = [] {
    std::array<char, LocatorLength> chars{};
    for (std::size_t i = 0; i < chars.size(); ++i)
        chars[i] = LocatorPairs[i / 2].first;
    return chars;
}();
inline constexpr std::array<char, LocatorLength> LocatorMaxChar = [] {
    std::array<char, LocatorLength> chars{};
    for (std::size_t i = 0; i < chars.size(); ++i)
        chars[i] = LocatorPairs[i / 2].last;
    return chars;
}();

// The upper-case six-character locator of a position whose fields are
// within DmsPosition's ranges: longitude field, latitude field, longitude
// square, latitude square, longitude subsquare, latitude subsquare. Edges
// belong to the cell north or east of them. The first six characters of
// EncodeLocatorAt (locator_cell.h).
std::string EncodeLocator(const DmsPosition &p);

} // namespace gridmark
