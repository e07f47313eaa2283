// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gridmark {

// A whole number as labels show it: one blank before a value of 0 or more,
// a minus sign before a negative one, no leading zeros. 357 -> " 357".
std::string NumberText(long long value);

// The same text written at `at` (room for 21 characters), returning the end;
// for texts built without a string of their own.
char *AppendNumberText(char *at, long long value);

// A whole number as plain digits, a minus sign before a negative one and
// nothing before any other: 357 -> "357". For machine-read output.
void AppendDigits(std::string &text, long long value);

// The same written at `at` (room for 20 characters), returning the end.
char *AppendDigits(char *at, long long value);

// `value` rounded to `decimals` places (0 to 9) and written with exactly
// that many after the point: 43.1712 -> "43.17". A value that rounds to zero
// has no minus sign. Infinities and NaN are written as "inf" and "nan".
void AppendFixed(std::string &text, double value, int decimals);

} // namespace gridmark
