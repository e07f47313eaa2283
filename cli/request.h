// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/command_line.h"

#include <string>

namespace gridmark::cli {

// What a line of words asks for.
enum class Request { Command, Help, Version, Batch, Invalid };

// Where the words come from: the program's own arguments, one line of a
// batch, or a single command run on its own.
enum class Source { Program, BatchLine, Command };

// The rules for help, version and batch, for every source: help and version
// stand alone on the program's command line and nowhere else, batch takes
// no arguments and does not nest, and a batch line has no more words than
// the longest command. Invalid leaves the reason in `error`; a bad option
// is reported here first, except that a batch line's own rules come before.
Request ReadRequest(const CommandLine &line, Source source, std::string &error);

} // namespace gridmark::cli
