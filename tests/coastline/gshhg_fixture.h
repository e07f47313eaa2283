// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "coastline/gshhg_arrays.h"

#include <string>

// A world of eight bins of 90 degrees, small enough to reason about by hand:
// bin 0 (0..90 E, 0..90 N) holds a coast cutting off its south-west corner,
// with the land north-east of it; bin 1 is land throughout with a round lake;
// every other bin is sea. Written to netCDF through the library itself, as
// GSHHG's files are, so the tests need no outside tool.
namespace gridmark::coastline::fixture {

constexpr int BinMinutes = 90 * 60;

// The segment info word: points, level, entry and exit side.
int SegmentInfo(int points, int level, int entry, int exit);

ShoreArrays SmallWorldShore();
BorderArrays SmallWorldBorders();

// Writes the arrays as a netCDF-4 file with GSHHG's variable names; a
// variable named in `leaveOut` is not written.
void WriteShoreFile(const std::string &path, const ShoreArrays &arrays, const std::string &leaveOut = {});
void WriteBorderFile(const std::string &path, const BorderArrays &arrays);

} // namespace gridmark::coastline::fixture
