// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/locator_cell.h"

#include "core/characters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace gridmark {
namespace {

constexpr int PairCount = MaxLocatorLength / 2;
constexpr std::int32_t LatSpanTicks = 2 * MaxLatitude * TicksPerDegree;
constexpr std::int32_t LongSpanTicks = 2 * MaxLongitude * TicksPerDegree;

// Cells along each side of the grid once `pairs` pairs are given.
constexpr std::int32_t cellsAcross(int pairs)
{
    std::int32_t cells = 1;
    for (int k = 0; k < pairs; ++k)
        cells *= LocatorPairs[static_cast<std::size_t>(k)].count();
    return cells;
}

// The smallest cells must be whole ticks with a centre of whole ticks, or
// the sums below stop being exact.
static_assert(LatSpanTicks % (2 * cellsAcross(PairCount)) == 0);
static_assert(LongSpanTicks % (2 * cellsAcross(PairCount)) == 0);

// Cell sizes in ticks once 1 to 5 pairs are given.
struct CellSize {
    std::int32_t lat;
    std::int32_t lon;
};
constexpr std::array<CellSize, PairCount> CellSizes = [] {
    std::array<CellSize, PairCount> sizes{};
    for (int k = 0; k < PairCount; ++k)
        sizes[static_cast<std::size_t>(k)] = {LatSpanTicks / cellsAcross(k + 1), LongSpanTicks / cellsAcross(k + 1)};
    return sizes;
}();

constexpr int pairsOf(int length) { return std::clamp(length, MinLocatorLength, MaxLocatorLength) / 2; }

constexpr CellSize cellSizeOf(int length) { return CellSizes[static_cast<std::size_t>(pairsOf(length) - 1)]; }

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

constexpr FixedText<24> characterRule(LocatorPair pair)
{
    FixedText<24> rule(IsAsciiDigit(pair.first) ? "a digit from " : "a letter from ");
    rule.push_back(pair.first);
    rule.append(" to ");
    rule.push_back(pair.last);
    return rule;
}

constexpr std::array<FixedText<24>, PairCount> CharacterRules = [] {
    std::array<FixedText<24>, PairCount> rules{};
    for (std::size_t k = 0; k < rules.size(); ++k)
        rules[k] = characterRule(LocatorPairs[k]);
    return rules;
}();

constexpr void appendSmall(LocatorReason &text, int value)
{
    if (value >= 10)
        text.push_back(static_cast<char>('0' + value / 10));
    text.push_back(static_cast<char>('0' + value % 10));
}

// "must have 2, 4, 6, 8 or 10 characters"
constexpr LocatorReason LengthRule = [] {
    LocatorReason text("must have ");
    for (int length = MinLocatorLength; length <= MaxLocatorLength; length += 2) {
        if (length > MinLocatorLength)
            text.append(length == MaxLocatorLength ? " or " : ", ");
        appendSmall(text, length);
    }
    text.append(" characters");
    return text;
}();

// Ticks counted from the south pole and from 180° west, already in range.
LocatorText encodeTicks(std::int32_t fromSouth, std::int32_t fromWest, int length)
{
    LocatorText text;
    for (int k = 0; k < pairsOf(length); ++k) {
        const LocatorPair pair = LocatorPairs[static_cast<std::size_t>(k)];
        const CellSize size = CellSizes[static_cast<std::size_t>(k)];
        text.push_back(static_cast<char>(pair.first + fromWest / size.lon % pair.count()));
        text.push_back(static_cast<char>(pair.first + fromSouth / size.lat % pair.count()));
    }
    return text;
}

struct AxisSecond {
    std::int32_t seconds = 0;
    bool inside = true;
};

// The whole second nearest the centre of the cell [corner, corner + size),
// among those within ±limit seconds; from the enclosing cells when this one
// has none. `origin` is the grid's south or west end, in ticks.
AxisSecond axisSecond(std::int32_t corner, int length, std::int32_t origin, std::int32_t span, std::int32_t limit)
{
    const std::int64_t nearest = floorDiv(corner + span / cellsAcross(pairsOf(length)) / 2 + TicksPerSecond / 2,
                                          TicksPerSecond);
    AxisSecond result;
    for (int pairs = pairsOf(length); pairs >= 1; --pairs) {
        const std::int32_t size = span / cellsAcross(pairs);
        const std::int64_t fromOrigin = corner - origin;
        const std::int64_t low = origin + fromOrigin - fromOrigin % size;
        const std::int64_t first = std::max<std::int64_t>(-floorDiv(-low, TicksPerSecond), -limit);
        const std::int64_t last = std::min<std::int64_t>(floorDiv(low + size - 1, TicksPerSecond), limit);
        if (first <= last) {
            result.seconds = static_cast<std::int32_t>(std::clamp(nearest, first, last));
            return result;
        }
        result.inside = false;
    }
    return result;
}

} // namespace

std::int32_t CellHeightTicks(int length) { return cellSizeOf(length).lat; }

std::int32_t CellWidthTicks(int length) { return cellSizeOf(length).lon; }

std::string_view LocatorCharacterRule(int index)
{
    return CharacterRules[static_cast<std::size_t>(std::clamp(index, 0, MaxLocatorLength - 1) / 2)].view();
}

LocatorReason DescribeLocatorProblem(const LocatorProblem &problem)
{
    LocatorReason text;
    if (problem.fault == LocatorProblem::Fault::Character) {
        text.append("character ");
        appendSmall(text, problem.position);
        text.append(" must be ");
        text.append(LocatorCharacterRule(problem.position - 1));
    } else if (problem.fault == LocatorProblem::Fault::Length) {
        text = LengthRule;
    }
    return text;
}

LocatorParse ParseLocator(std::string_view text)
{
    LocatorParse parse;
    const std::size_t checked = std::min<std::size_t>(text.size(), MaxLocatorLength);
    for (std::size_t i = 0; i < checked; ++i) {
        const char upper = AsciiUpper(text[i]);
        if (!LocatorPairs[i / 2].contains(upper)) {
            parse.problem = {LocatorProblem::Fault::Character, static_cast<int>(i) + 1, text[i],
                             static_cast<int>(std::min<std::size_t>(text.size(), 1 << 20))};
            return parse;
        }
        parse.cell.text.push_back(upper);
    }
    if (text.size() > MaxLocatorLength || !IsLocatorLength(static_cast<int>(text.size()))) {
        parse.problem = {LocatorProblem::Fault::Length, 0, 0,
                         static_cast<int>(std::min<std::size_t>(text.size(), 1 << 20))};
        return parse;
    }

    const int length = static_cast<int>(text.size());
    std::int32_t lat = -MaxLatitude * TicksPerDegree;
    std::int32_t lon = -MaxLongitude * TicksPerDegree;
    for (int k = 0; k < length / 2; ++k) {
        const LocatorPair pair = LocatorPairs[static_cast<std::size_t>(k)];
        const CellSize size = CellSizes[static_cast<std::size_t>(k)];
        lon += (parse.cell.text[2 * k] - pair.first) * size.lon;
        lat += (parse.cell.text[2 * k + 1] - pair.first) * size.lat;
    }
    parse.cell.corner = {lat, lon};
    parse.cell.heightTicks = CellHeightTicks(length);
    parse.cell.widthTicks = CellWidthTicks(length);
    return parse;
}

LocatorText EncodeLocatorAt(double latDegrees, double longDegrees, int length)
{
    if (std::isnan(latDegrees))
        latDegrees = 0;
    if (!std::isfinite(longDegrees))
        longDegrees = 0;
    // The nudge first, as ToDecimalDegrees adds it to the signed value;
    // then whole ticks, which no edge lies between.
    const double fromSouth = std::floor((latDegrees + Epsilon + MaxLatitude) * TicksPerDegree);
    double fromWest = std::fmod(std::floor((longDegrees + Epsilon + MaxLongitude) * TicksPerDegree), LongSpanTicks);
    if (fromWest < 0)
        fromWest += LongSpanTicks;
    return encodeTicks(static_cast<std::int32_t>(std::clamp(fromSouth, 0.0, LatSpanTicks - 1.0)),
                       static_cast<std::int32_t>(fromWest), length);
}

std::string EncodeLocator(const DmsPosition &p) { return EncodeLocatorAt(p, LocatorLength).str(); }

LocatorText EncodeLocatorAt(const DmsPosition &p, int length)
{
    const auto seconds = [](int deg, int min, int sec, bool negative) {
        const std::int64_t magnitude = deg * 3600LL + min * 60LL + sec;
        return negative ? -magnitude : magnitude;
    };
    // An edge in whole ticks belongs to the cell it starts, north or east of
    // it, which is where the nudge puts a decimal position on that edge.
    const std::int64_t fromSouth =
        seconds(p.LatDeg, p.LatMin, p.LatSec, p.South) * TicksPerSecond + MaxLatitude * TicksPerDegree;
    const std::int64_t fromWest =
        seconds(p.LongDeg, p.LongMin, p.LongSec, p.West) * TicksPerSecond + MaxLongitude * TicksPerDegree;
    return encodeTicks(static_cast<std::int32_t>(std::clamp<std::int64_t>(fromSouth, 0, LatSpanTicks - 1)),
                       static_cast<std::int32_t>(std::clamp<std::int64_t>(fromWest, 0, LongSpanTicks - 1)), length);
}

DialPosition LocatorDialPosition(const LocatorCell &cell)
{
    const int length = static_cast<int>(cell.text.size());
    const AxisSecond lat = axisSecond(cell.corner.latTicks, length, -MaxLatitude * TicksPerDegree, LatSpanTicks,
                                      MaxLatitude * 3600 - 1);
    const AxisSecond lon = axisSecond(cell.corner.longTicks, length, -MaxLongitude * TicksPerDegree, LongSpanTicks,
                                      MaxLongitude * 3600 - 1);
    // Whole seconds, so the nearest dial position is that very second.
    return {NearestDmsPosition(lat.seconds / 3600.0, lon.seconds / 3600.0), lat.inside && lon.inside};
}

} // namespace gridmark
