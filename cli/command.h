// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/command_line.h"
#include "cli/quoted.h"

#include <span>
#include <string>
#include <string_view>

namespace gridmark::cli {

// How a command line ended. A bad value is a well-formed call with a value
// out of its range; bad usage is an unknown command or option, a wrong word
// count or an option the command does not take.
enum class Outcome { Done, BadValue, BadUsage };

// How `distance` sums for these words: the method asked for, or else the
// default of their form (the ellipsoid between two points, the window's own
// sums for the form with the window's degrees and minutes).
Method DistanceMethod(const CommandLine &line);

// Runs one calculator command whose words, options included, are in `line`
// ("locator", "corner", "centre" or "distance" and its arguments). On
// success appends the result line, with its line end, to `out`; otherwise
// leaves `out` alone and puts the reason, naming the offending argument or
// option, into `error`. Whole numbers are plain decimal digits (leading
// zeros allowed, no sign, no blanks); hemispheres and locator letters are
// accepted in either case.
Outcome RunCommand(const CommandLine &line, std::string &out, std::string &error);

// The same for words not yet parsed, with the default settings.
Outcome RunCommand(std::span<const std::string_view> words, std::string &out, std::string &error);

} // namespace gridmark::cli
