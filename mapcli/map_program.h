// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "maprender/map_output.h"
#include "maprender/map_options.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace gridmark::mapcli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitBadUsage = 2;  // bad option or value
inline constexpr int ExitIoFailure = 3; // the map could not be written

// A command line read into what to draw and where.
struct MapRequest {
    maprender::MapOptions options;
    maprender::PageSize page;
    std::string output;
    maprender::FileFormat format = maprender::FileFormat::Png;
    bool help = false;
    bool version = false;
};

// Reads the words after the program name. Returns the reason for the first
// problem, empty when there was none; `usageProblem` tells a bad option or
// a missing one (worth a pointer to --help) from a bad value.
std::string ParseMapArguments(std::span<const std::string_view> args, MapRequest &request, bool &usageProblem);

// What --help prints, from the table of options the parser reads.
const std::string &MapUsageText();

// How the program ends once the map is written: by returning, or by
// ending the process there and then, its streams flushed, without freeing
// what it holds (for the program itself, not for tests or leak checks).
enum class Ending { Return, AtOnce };

// The whole program. Writes the map through a temporary file beside the
// output, renamed into place at the end, so that a failed run leaves no
// file behind and an earlier one unchanged. Messages go to `err`.
int RunMapProgram(std::span<const std::string_view> args, std::FILE *out, std::FILE *err,
                  Ending ending = Ending::Return);

} // namespace gridmark::mapcli
