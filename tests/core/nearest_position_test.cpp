// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace gridmark {
namespace {

struct NearestCase {
    const char *name;
    double latitude, longitude;
    DmsPosition expected;
};

void PrintTo(const NearestCase &c, std::ostream *os) { *os << c.name; }

class NearestDmsPositionTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestDmsPositionTest, RoundsToTheSecondTheDialsHold)
{
    const NearestCase &c = GetParam();
    EXPECT_EQ(NearestDmsPosition(c.latitude, c.longitude), c.expected);
}

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// 52.2015 is 52 12 05.4; 0.124888333 is 0 07 29.598.
INSTANTIATE_TEST_SUITE_P(
    Points, NearestDmsPositionTest,
    ::testing::Values(
        NearestCase{"north_east_rounds_down_and_up", 52.2015, 0.124888333, {52, 12, 5, false, 0, 7, 30, false}},
        NearestCase{"south_west", -33.8568, -151.2153, {33, 51, 24, true, 151, 12, 55, true}},
        NearestCase{"over_half_a_second_rounds_away_from_zero", 10 + 0.51 / 3600, -(20 + 0.51 / 3600),
                    {10, 0, 1, false, 20, 0, 1, true}},
        NearestCase{"under_half_a_second_rounds_towards_zero", 10 + 0.49 / 3600, -(20 + 0.49 / 3600),
                    {10, 0, 0, false, 20, 0, 0, true}},
        NearestCase{"seconds_carry_into_minutes", 1 + 59.6 / 3600, 2 + 59 / 60.0 + 59.7 / 3600,
                    {1, 1, 0, false, 3, 0, 0, false}},
        NearestCase{"just_south_of_equator_is_north", -0.1 / 3600, -0.4 / 3600, {0, 0, 0, false, 0, 0, 0, false}},
        NearestCase{"negative_zero_is_north_east", -0.0, -0.0, {0, 0, 0, false, 0, 0, 0, false}},
        NearestCase{"pole_takes_last_second", 90.0, 0, {89, 59, 59, false, 0, 0, 0, false}},
        NearestCase{"rounding_up_to_pole_takes_last_second", -(89 + 59 / 60.0 + 59.6 / 3600), 0,
                    {89, 59, 59, true, 0, 0, 0, false}},
        NearestCase{"date_line_takes_last_second", 0, -180.0, {0, 0, 0, false, 179, 59, 59, true}},
        NearestCase{"beyond_range_clamps", 123.0, 500.0, {89, 59, 59, false, 179, 59, 59, false}},
        NearestCase{"infinities_clamp", -Inf, Inf, {89, 59, 59, true, 179, 59, 59, false}},
        NearestCase{"nan_reads_as_zero", Nan, Nan, {0, 0, 0, false, 0, 0, 0, false}}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
