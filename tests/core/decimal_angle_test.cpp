// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/decimal_angle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace gridmark {
namespace {

constexpr std::int64_t PerDegree = TicksPerDegree;

struct AngleCase {
    const char *name;
    const char *text;
    bool negative;
    std::int64_t tick; // floor of the exact value in ticks
};

void PrintTo(const AngleCase &c, std::ostream *os) { *os << c.name << ": " << (c.negative ? "-" : "") << c.text; }

class DecimalAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DecimalAngleTest, FindsTheTickThatHoldsTheExactValue)
{
    const AngleCase &c = GetParam();
    DecimalAngle angle;
    ASSERT_TRUE(ReadDecimalAngle(c.text, c.negative, 180, angle));
    EXPECT_EQ(angle.tick, c.tick);
    EXPECT_EQ(angle.degrees, (c.negative ? -1 : 1) * std::stod(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, DecimalAngleTest,
    ::testing::Values(
        AngleCase{"zero", "0", false, 0},
        AngleCase{"negative_zero", "0.000", true, 0},
        AngleCase{"whole", "47", false, 47 * PerDegree},
        // 0.375° is 1350″, 21600 ticks, exactly: an edge.
        AngleCase{"on_an_edge", "47.375", true, -(47 * PerDegree + 21600)},
        AngleCase{"a_millionth_below_an_edge", "47.375001", true, -(47 * PerDegree + 21600) - 1},
        AngleCase{"a_millionth_above_an_edge", "47.375001", false, 47 * PerDegree + 21600},
        AngleCase{"far_past_a_double", "0.0000000000000000000000001", false, 0},
        AngleCase{"far_past_a_double_negative", "0.0000000000000000000000001", true, -1},
        AngleCase{"a_sixteenth_second", "0.0000173611111111111111111111111111111", false, 0},
        AngleCase{"leading_zeros", "000180", false, 180 * PerDegree},
        AngleCase{"trailing_zeros_after_the_bound", "180.0000000000000000000", true, -180 * PerDegree}),
    [](const auto &row) { return std::string(row.param.name); });

struct RefusedCase {
    const char *name;
    const char *text;
};

class DecimalAngleRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DecimalAngleRefusedTest, Refuses)
{
    DecimalAngle angle;
    EXPECT_FALSE(ReadDecimalAngle(GetParam().text, false, 90, angle));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalAngleRefusedTest,
    ::testing::Values(RefusedCase{"past_the_bound_by_any_amount", "90.0000000000000000001"},
                      RefusedCase{"past_the_bound_in_the_whole_degrees", "91"},
                      RefusedCase{"many_digits", "99999999999999999999999999"},
                      RefusedCase{"empty", ""},
                      RefusedCase{"bare_point", ".5"},
                      RefusedCase{"point_without_fraction", "5."},
                      RefusedCase{"sign", "-5"},
                      RefusedCase{"exponent", "1e1"},
                      RefusedCase{"two_points", "1.2.3"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
