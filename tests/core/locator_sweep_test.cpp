// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Every whole-second latitude and longitude, both hemispheres, against cells
// counted in exact integer seconds and against the window's floating-point
// steps written out here. Edges belong to the cell north or east of them,
// which is what the nudge of those steps gives.
#include "core/locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gridmark {
namespace {

struct Cells {
    char field, square, subsquare;
};

// The window's steps in double precision: signed degrees plus the nudge of
// one millionth, then fields of 20° and 10°, squares and subsquares.
std::string windowSteps(const DmsPosition &p)
{
    const auto decimal = [](int d, int m, int s, bool negative) {
        const double sign = negative ? -1 : 1;
        return sign * d + (sign * m) / 60 + (sign * s) / 3600 + 0.000001;
    };
    double x = decimal(p.LongDeg, p.LongMin, p.LongSec, p.West) / 20 + 9;
    double y = decimal(p.LatDeg, p.LatMin, p.LatSec, p.South) / 10 + 9;
    const double fx = std::floor(x), fy = std::floor(y);
    x = (x - fx) * 10;
    y = (y - fy) * 10;
    const double sx = std::floor(x), sy = std::floor(y);
    return {static_cast<char>(65 + fx), static_cast<char>(65 + fy), static_cast<char>(48 + sx),
            static_cast<char>(48 + sy), static_cast<char>(65 + std::floor((x - sx) * 24)),
            static_cast<char>(65 + std::floor((y - sy) * 24))};
}

// `seconds` counted from the grid's south or west end; cell sizes in seconds.
Cells exactCells(int seconds, int fieldSize, int squareSize, int subsquareSize)
{
    return {static_cast<char>('A' + seconds / fieldSize),
            static_cast<char>('0' + seconds % fieldSize / squareSize),
            static_cast<char>('A' + seconds % squareSize / subsquareSize)};
}

TEST(LocatorSweepTest, EveryWholeSecondOfLongitudeMatchesExactCells)
{
    constexpr int Field = 20 * 3600, Square = 2 * 3600, Subsquare = 5 * 60;
    int mismatches = 0;
    for (int west = 0; west <= 1; ++west) {
        for (int total = 0; total < 180 * 3600; ++total) {
            DmsPosition p;
            p.LongDeg = static_cast<std::int16_t>(total / 3600);
            p.LongMin = static_cast<std::int16_t>(total / 60 % 60);
            p.LongSec = static_cast<std::int16_t>(total % 60);
            p.West = west != 0;
            const int fromWestEnd = 180 * 3600 + (west ? -total : total);
            const Cells want = exactCells(fromWestEnd, Field, Square, Subsquare);
            const std::string got = EncodeLocator(p);
            if (got[0] != want.field || got[2] != want.square || got[4] != want.subsquare ||
                got != windowSteps(p)) {
                if (++mismatches <= 5)
                    ADD_FAILURE() << p.LongDeg << "d " << p.LongMin << "m " << p.LongSec << "s "
                                  << (west ? 'W' : 'E') << ": got " << got << ", want " << want.field
                                  << want.square << want.subsquare << ", the window's steps " << windowSteps(p);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(LocatorSweepTest, EveryWholeSecondOfLatitudeMatchesExactCells)
{
    constexpr int Field = 10 * 3600, Square = 3600, Subsquare = 150;
    int mismatches = 0;
    for (int south = 0; south <= 1; ++south) {
        for (int total = 0; total < 90 * 3600; ++total) {
            DmsPosition p;
            p.LatDeg = static_cast<std::int16_t>(total / 3600);
            p.LatMin = static_cast<std::int16_t>(total / 60 % 60);
            p.LatSec = static_cast<std::int16_t>(total % 60);
            p.South = south != 0;
            const int fromSouthEnd = 90 * 3600 + (south ? -total : total);
            const Cells want = exactCells(fromSouthEnd, Field, Square, Subsquare);
            const std::string got = EncodeLocator(p);
            if (got[1] != want.field || got[3] != want.square || got[5] != want.subsquare ||
                got != windowSteps(p)) {
                if (++mismatches <= 5)
                    ADD_FAILURE() << p.LatDeg << "d " << p.LatMin << "m " << p.LatSec << "s "
                                  << (south ? 'S' : 'N') << ": got " << got << ", want " << want.field
                                  << want.square << want.subsquare << ", the window's steps " << windowSteps(p);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace gridmark
