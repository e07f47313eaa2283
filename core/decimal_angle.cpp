// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/decimal_angle.h"

#include "core/characters.h"

#include <charconv>

namespace gridmark {
namespace {

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char ch : text) {
        if (!IsAsciiDigit(ch))
            return false;
    }
    return true;
}

} // namespace

bool ReadDecimalAngle(std::string_view text, bool negative, int maxDegrees, DecimalAngle &angle)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || (point != std::string_view::npos && !allDigits(fraction)))
        return false;

    // Stopping once past the bound keeps any run of digits from overflowing.
    std::int64_t degrees = 0;
    for (const char ch : whole) {
        degrees = degrees * 10 + (ch - '0');
        if (degrees > maxDegrees)
            return false;
    }
    // fraction × TicksPerDegree, digit by digit from the last: what carries
    // past the point is the whole ticks, and any digit left behind it a
    // remainder that no double could be trusted to keep.
    std::int64_t carry = 0;
    bool remainder = false;
    for (auto it = fraction.rbegin(); it != fraction.rend(); ++it) {
        const std::int64_t product = (*it - '0') * std::int64_t{TicksPerDegree} + carry;
        remainder = remainder || product % 10 != 0;
        carry = product / 10;
    }
    const bool beyondWhole = carry != 0 || remainder;
    if (degrees == maxDegrees && beyondWhole)
        return false;

    const std::int64_t magnitude = degrees * TicksPerDegree + carry;
    angle.tick = negative ? -magnitude - (remainder ? 1 : 0) : magnitude;

    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    angle.degrees = negative ? -value : value;
    return true;
}

LocatorText EncodeLocatorAtTicks(std::int64_t latTick, std::int64_t longTick, int length)
{
    // The middle of the tick, half a tick from either edge, is far beyond
    // both the nudge (under a tenth of a tick) and any rounding of the double,
    // so the one encoder puts it in the tick's own cell.
    constexpr double half = 0.5;
    return EncodeLocatorAt((static_cast<double>(latTick) + half) / TicksPerDegree,
                           (static_cast<double>(longTick) + half) / TicksPerDegree, length);
}

} // namespace gridmark
