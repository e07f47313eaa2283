// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace gridmark::cli {

inline constexpr int ExitOk = 0;
inline constexpr int ExitBadLine = 1;   // a batch had at least one bad line
inline constexpr int ExitBadUsage = 2;  // bad command, option, argument count or value
inline constexpr int ExitIoFailure = 3; // the input could not be read or the output written

// What --help prints; its ranges, alphabets, names and statuses are read
// from the tables the calculator works with.
const std::string &UsageText();

// The whole program: `args` are the command-line words after the program
// name. Results go to `out`; messages for a bad call go to `err`, and then
// nothing goes to `out`. Returns the exit status.
int RunProgram(std::span<const std::string_view> args, std::FILE *in, std::FILE *out, std::FILE *err);

} // namespace gridmark::cli
