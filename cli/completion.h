// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gridmark::cli {

// The bash completion script: `script` with its placeholders filled in from
// the table of commands and options. @COMMANDS@ becomes the command names,
// @VALUE_OPTIONS@ the options that take a value as a case pattern
// ("--format | --method"), @VALUE_CASES@ one case arm per such option that
// offers its values, and @COMMAND_OPTIONS@ one arm per command (and '' for
// none yet) that sets `options` to what it takes.
std::string BashCompletion(std::string_view script);

} // namespace gridmark::cli
