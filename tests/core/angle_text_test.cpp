// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/angle_text.h"

#include "core/locator_cell.h"

#include <gtest/gtest.h>

#include <string>

namespace gridmark {
namespace {

// The degree sign is U+00B0, written here as its UTF-8 bytes.
#define DEG "\xC2\xB0"

struct AngleCase {
    const char *name;
    AngleParts angle;
    AngleStyle style;
    const char *text;
};

void PrintTo(const AngleCase &c, std::ostream *os) { *os << c.name; }

class FormatAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(FormatAngleTest, WritesThePartsInTheStyleAsked)
{
    EXPECT_EQ(FormatAngle(GetParam().angle, GetParam().style).view(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FormatAngleTest,
    ::testing::Values(
        AngleCase{"corner", {30, 20, 0, 'E'}, CornerStyle, " 30" DEG " 20'E"},
        AngleCase{"corner_ignores_seconds", {29, 57, 8 * TicksPerSecond, 'S'}, CornerStyle, " 29" DEG " 57'S"},
        AngleCase{"corner_at_the_date_line", {180, 0, 0, 'W'}, CornerStyle, " 180" DEG " 0'W"},
        AngleCase{"cell_whole_seconds", {30, 22, 30 * TicksPerSecond, 'E'}, CellStyle, " 30" DEG " 22' 30\"E"},
        AngleCase{"cell_half_second", {0, 0, 8, 'N'}, CellStyle, " 0" DEG " 0' 0.5\"N"},
        AngleCase{"cell_quarter_second", {51, 30, 45 * TicksPerSecond + 4, 'N'}, CellStyle,
                  " 51" DEG " 30' 45.25\"N"},
        AngleCase{"cell_one_tick", {0, 7, 30 * TicksPerSecond + 1, 'W'}, CellStyle, " 0" DEG " 7' 30.0625\"W"},
        AngleCase{"cell_last_tick_of_a_minute", {1, 2, 59 * TicksPerSecond + 15, 'S'}, CellStyle,
                  " 1" DEG " 2' 59.9375\"S"},
        AngleCase{"position_bare_digits", {29, 39, 35 * TicksPerSecond, 'S'}, PositionStyle, "29" DEG "39'35\"S"},
        AngleCase{"position_zero", {0, 0, 0, 'E'}, PositionStyle, "0" DEG "0'0\"E"},
        AngleCase{"home_blank_before_letter", {29, 39, 35 * TicksPerSecond, 'S'}, HomeStyle, " 29" DEG " 39' S"},
        AngleCase{"home_without_a_letter", {0, 5, 0, 0}, HomeStyle, " 0" DEG " 5'"}),
    [](const auto &row) { return std::string(row.param.name); });

struct TicksCase {
    const char *name;
    std::int32_t ticks;
    int degrees, minutes, secondTicks;
    char hemisphere;
};

void PrintTo(const TicksCase &c, std::ostream *os) { *os << c.name; }

class AngleOfTicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(AngleOfTicksTest, SplitsTheMagnitudeAndNamesTheSide)
{
    const TicksCase &c = GetParam();
    const AngleParts parts = AngleOfTicks(c.ticks, 'E', 'W');
    EXPECT_EQ(parts.degrees, c.degrees);
    EXPECT_EQ(parts.minutes, c.minutes);
    EXPECT_EQ(parts.secondTicks, c.secondTicks);
    EXPECT_EQ(parts.hemisphere, c.hemisphere);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, AngleOfTicksTest,
    ::testing::Values(TicksCase{"zero_is_positive", 0, 0, 0, 0, 'E'},
                      TicksCase{"one_tick_below_zero", -1, 0, 0, 1, 'W'},
                      TicksCase{"east", ((30 * 60 + 22) * 60 + 30) * TicksPerSecond + 3, 30, 22, 30 * 16 + 3, 'E'},
                      TicksCase{"west", -((74 * 60 + 5) * 60) * TicksPerSecond, 74, 5, 0, 'W'},
                      TicksCase{"date_line", -180 * TicksPerDegree, 180, 0, 0, 'W'},
                      TicksCase{"last_tick_before_a_degree", TicksPerDegree - 1, 0, 59, 59 * 16 + 15, 'E'}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
