#pragma once

#include <string>

namespace gridmark {

// A whole number as labels show it: one blank before a value of 0 or more,
// a minus sign before a negative one, no leading zeros. 357 -> " 357".
std::string NumberText(long long value);

} // namespace gridmark
