// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/angle_text.h"

#include "core/locator_cell.h"
#include "core/number_text.h"

#include <string_view>

namespace gridmark {
namespace {

constexpr int TicksPerMinute = 60 * TicksPerSecond;
// A tick is 0.0625 s, so four decimals write every one exactly.
constexpr int TenThousandthsPerTick = 10000 / TicksPerSecond;
static_assert(TenThousandthsPerTick * TicksPerSecond == 10000);

void appendNumber(AngleText &text, long long value, bool label)
{
    char buffer[21];
    char *end = AppendNumberText(buffer, value);
    // AppendNumberText puts a blank before a value of 0 or more; bare
    // digits leave it out.
    const char *begin = !label && value >= 0 ? buffer + 1 : buffer;
    text.append(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

} // namespace

AngleText FormatAngle(const AngleParts &angle, AngleStyle style)
{
    AngleText text;
    appendNumber(text, angle.degrees, style.labelNumbers);
    text.append(DegreeSign);
    appendNumber(text, angle.minutes, style.labelNumbers);
    text.push_back('\'');
    if (style.seconds) {
        appendNumber(text, angle.secondTicks / TicksPerSecond, style.labelNumbers);
        int fraction = angle.secondTicks % TicksPerSecond * TenThousandthsPerTick;
        if (fraction > 0) {
            text.push_back('.');
            for (int place = 1000; place > 0 && fraction != 0; place /= 10) {
                text.push_back(static_cast<char>('0' + fraction / place));
                fraction %= place;
            }
        }
        text.push_back('"');
    }
    if (angle.hemisphere != 0) {
        if (style.blankBeforeHemisphere)
            text.push_back(' ');
        text.push_back(angle.hemisphere);
    }
    return text;
}

AngleParts AngleOfTicks(std::int32_t ticks, char positive, char negative)
{
    const std::int64_t magnitude = ticks < 0 ? -static_cast<std::int64_t>(ticks) : ticks;
    return {static_cast<int>(magnitude / TicksPerDegree), static_cast<int>(magnitude % TicksPerDegree / TicksPerMinute),
            static_cast<int>(magnitude % TicksPerMinute), ticks < 0 ? negative : positive};
}

} // namespace gridmark
