#pragma once

#include <string>

namespace gridmark {

// A whole number as labels show it: one blank before a value of 0 or more,
// a minus sign before a negative one, no leading zeros. 357 -> " 357".
std::string NumberText(long long value);

// The same text written at `at` (room for 21 characters), returning the end;
// for texts built without a string of their own.
char *AppendNumberText(char *at, long long value);

} // namespace gridmark
