// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "coastline/coastline.h"
#include "coastline/gshhg_decode.h"

#include <vector>

namespace gridmark::coastline {

// The polygons of one bin, level by level: for each level, the part of the
// bin at that level or deeper, as rings closed along the bin's edge where
// its shoreline runs from edge to edge, or the whole bin where no shoreline
// of that level crosses it and its corners lie that deep. Never fails: a
// corrupt bin gives odd rings, not a crash.
std::vector<Polygon> AssembleBin(const ShoreBin &bin);

// Largest step, in degrees, between two points along a bin's edge.
constexpr double EdgeStepDegrees = 1.0;

} // namespace gridmark::coastline
