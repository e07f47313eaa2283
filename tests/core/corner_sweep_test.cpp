// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Every corner of the six-character grid against the finder's corner arithmetic,
// written out here on character codes: whole degrees from the field and
// the square, and west and south of zero the minutes counted back from the
// next whole degree, with their carry.
#include "core/corner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace gridmark {
namespace {

struct Axis {
    int degrees;
    int minutes;
    char letter;
};

Axis longitudeByCodes(int a1, int a3, int a5)
{
    int deg = ((a1 - 65) - 9) * 20 + (a3 - 48) * 2;
    int min = 0;
    char letter = 'E';
    if (a1 >= 65 && a1 <= 73) {
        min = a5 <= 76 ? 385 - 5 * a5 : 445 - 5 * a5;
        if (min == 60) {
            min = 0;
            deg -= 1;
        }
        deg += a5 <= 76 ? 1 : 2;
        letter = 'W';
    }
    if (a1 >= 74 && a1 <= 82) {
        if (a5 <= 76) {
            min = (a5 - 65) * 5;
        } else {
            min = (a5 - 77) * 5;
            deg += 1;
        }
        letter = 'E';
    }
    return {std::abs(deg), min, letter};
}

Axis latitudeByCodes(int a2, int a4, int a6)
{
    int deg = ((a2 - 65) - 9) * 10 + (a4 - 48);
    int min = 0;
    char letter = 'N';
    if (a2 >= 74 && a2 <= 82)
        min = static_cast<int>(std::floor((a6 - 65) * 2.5));
    if (a2 >= 65 && a2 <= 73) {
        min = static_cast<int>(std::floor(222.5 - (222.5 / 89) * a6));
        if (min == 60) {
            min = 0;
            deg -= 1;
        }
        deg += 1;
        letter = 'S';
    }
    return {std::abs(deg), min, letter};
}

std::string text(const Axis &axis)
{
    return " " + std::to_string(axis.degrees) + "\xC2\xB0 " + std::to_string(axis.minutes) + "'" + axis.letter;
}

struct Triple {
    char field, square, subsquare;
};

constexpr int TripleCount = 18 * 10 * 24; // field, square and subsquare of one axis

Triple triple(int index)
{
    return {static_cast<char>('A' + index / 240), static_cast<char>('0' + index / 24 % 10),
            static_cast<char>('A' + index % 24)};
}

// Each text depends on its own axis's three characters alone. Every
// longitude triple is decoded beside 24 latitude triples, and the pairing
// (7 i + 433 m, 7 being prime to 4320) gives every latitude triple 24
// partners too, so each corner of each axis is seen in 24 locators.
TEST(CornerSweepTest, EveryCornerOfEachAxisMatchesTheCodeArithmetic)
{
    std::vector<std::string> longitudes, latitudes;
    for (int i = 0; i < TripleCount; ++i) {
        const Triple t = triple(i);
        longitudes.push_back(text(longitudeByCodes(t.field, t.square, t.subsquare)));
        latitudes.push_back(text(latitudeByCodes(t.field, t.square, t.subsquare)));
    }
    int mismatches = 0;
    std::vector<int> partners(TripleCount, 0);
    for (int i = 0; i < TripleCount; ++i) {
        const Triple lon = triple(i);
        for (int m = 0; m < 24; ++m) {
            const int j = (7 * i + 433 * m) % TripleCount;
            ++partners[static_cast<std::size_t>(j)];
            const Triple lat = triple(j);
            const CornerTexts got = DecodeCorner(lon.field, lat.field, lon.square, lat.square, lon.subsquare,
                                                 lat.subsquare);
            const std::string &wantLong = longitudes[static_cast<std::size_t>(i)];
            const std::string &wantLat = latitudes[static_cast<std::size_t>(j)];
            if ((got.longitude != wantLong || got.latitude != wantLat) && ++mismatches <= 5)
                ADD_FAILURE() << lon.field << lat.field << lon.square << lat.square << lon.subsquare << lat.subsquare
                              << ": got '" << got.longitude << "' '" << got.latitude << "', want '" << wantLong
                              << "' '" << wantLat << "'";
        }
    }
    EXPECT_EQ(mismatches, 0);
    for (int j = 0; j < TripleCount; ++j)
        ASSERT_EQ(partners[static_cast<std::size_t>(j)], 24) << "latitude triple " << j;
}

} // namespace
} // namespace gridmark
