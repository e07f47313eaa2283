// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gridmark {

// Character classes of plain ASCII. <cctype> follows the user's locale,
// which may count other bytes as letters or blanks; locators, numbers and
// commands are ASCII whatever the locale.

// 'a' to 'z' as 'A' to 'Z'; every other byte as it is.
constexpr char AsciiUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

constexpr bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A blank or a tab: what separates the words of a line.
constexpr bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

} // namespace gridmark
