// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/angle_text.h"

#include "core/locator_cell.h"
#include "core/number_text.h"

#include <cstddef>
#include <string_view>

namespace gridmark {
namespace {

constexpr std::int32_t TicksPerMinute = 60 * TicksPerSecond;
// A tick is 0.0625 s, so four decimals write every one exactly.
constexpr int TenThousandthsPerTick = 10000 / TicksPerSecond;
static_assert(TenThousandthsPerTick * TicksPerSecond == 10000);

// Three numbers of an int (a sign and ten digits each), a degree sign,
// three marks, a point and four decimals, a blank and a letter.
static_assert(3 * 11 + sizeof DegreeSign - 1 + 3 + 5 + 2 <= MaxAngleTextLength);

char *appendNumber(char *at, int value, bool label)
{
    return label ? AppendNumberText(at, value) : AppendDigits(at, value);
}

} // namespace

char *AppendAngleText(char *at, const AngleParts &angle, AngleStyle style)
{
    at = appendNumber(at, angle.degrees, style.labelNumbers);
    for (std::size_t i = 0; i + 1 < sizeof DegreeSign; ++i)
        *at++ = DegreeSign[i];
    at = appendNumber(at, angle.minutes, style.labelNumbers);
    *at++ = '\'';
    if (style.seconds) {
        at = appendNumber(at, angle.secondTicks / TicksPerSecond, style.labelNumbers);
        int fraction = angle.secondTicks % TicksPerSecond * TenThousandthsPerTick;
        if (fraction > 0) {
            *at++ = '.';
            for (int place = 1000; place > 0 && fraction != 0; place /= 10) {
                *at++ = static_cast<char>('0' + fraction / place);
                fraction %= place;
            }
        }
        *at++ = '"';
    }
    if (angle.hemisphere != 0) {
        if (style.blankBeforeHemisphere)
            *at++ = ' ';
        *at++ = angle.hemisphere;
    }
    return at;
}

AngleText FormatAngle(const AngleParts &angle, AngleStyle style)
{
    char buffer[MaxAngleTextLength];
    const char *end = AppendAngleText(buffer, angle, style);
    return AngleText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

AngleParts AngleOfTicks(std::int32_t ticks, char positive, char negative)
{
    // Every angle of the grid is far inside 32 bits: 180° is 10,368,000 ticks.
    const std::uint32_t magnitude =
        ticks < 0 ? 0U - static_cast<std::uint32_t>(ticks) : static_cast<std::uint32_t>(ticks);
    return {static_cast<int>(magnitude / TicksPerDegree), static_cast<int>(magnitude % TicksPerDegree / TicksPerMinute),
            static_cast<int>(magnitude % TicksPerMinute), ticks < 0 ? negative : positive};
}

} // namespace gridmark
