// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <charconv>
#include <string_view>

namespace gridmark {
namespace {

// The digits of |value|; to_chars would write the minus sign itself.
char *appendMagnitude(char *at, long long value)
{
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return std::to_chars(at, at + 20, magnitude).ptr;
}

} // namespace

char *AppendNumberText(char *at, long long value)
{
    *at++ = value < 0 ? '-' : ' ';
    return appendMagnitude(at, value);
}

std::string NumberText(long long value)
{
    char buffer[21];
    return std::string(buffer, AppendNumberText(buffer, value));
}

char *AppendDigits(char *at, long long value)
{
    if (value < 0)
        *at++ = '-';
    return appendMagnitude(at, value);
}

void AppendDigits(std::string &text, long long value)
{
    char buffer[21];
    text.append(buffer, AppendDigits(buffer, value));
}

void AppendFixed(std::string &text, double value, int decimals)
{
    // The largest double has 309 digits before the point.
    char buffer[330];
    const int places = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // -0.001 to two places is "-0.00": a sign on a zero says nothing true.
    if (written.starts_with('-') && written.find_first_not_of("-0.") == std::string_view::npos)
        written.remove_prefix(1);
    text += written;
}

} // namespace gridmark
