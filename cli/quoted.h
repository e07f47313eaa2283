// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace gridmark::cli {

// Appends `value` in single quotes, each byte outside printable ASCII (and
// the backslash) written as \xNN, so an echoed value can never break a line.
void AppendQuoted(std::string &text, std::string_view value);

} // namespace gridmark::cli
