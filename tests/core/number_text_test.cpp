// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace gridmark {
namespace {

struct NumberCase {
    long long value;
    const char *text;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.value; }

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesSignPlaceThenDigits)
{
    EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberTextTest,
                         ::testing::Values(NumberCase{0, " 0"}, NumberCase{5, " 5"}, NumberCase{357, " 357"},
                                           NumberCase{20013, " 20013"}, NumberCase{-46, "-46"},
                                           NumberCase{LLONG_MIN, "-9223372036854775808"}));

class DigitsTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DigitsTest, WritesPlainDigitsAfterWhatIsThere)
{
    std::string text = "km=";
    AppendDigits(text, GetParam().value);
    EXPECT_EQ(text, std::string("km=") + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, DigitsTest,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{7, "7"}, NumberCase{40028, "40028"},
                                           NumberCase{-46, "-46"}, NumberCase{LLONG_MAX, "9223372036854775807"},
                                           NumberCase{LLONG_MIN, "-9223372036854775808"}));

struct FixedCase {
    const char *name;
    double value;
    int decimals;
    const char *text;
};

void PrintTo(const FixedCase &c, std::ostream *os) { *os << c.name; }

class FixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTest, RoundsToThePlacesAndKeepsThemAll)
{
    std::string text = "[";
    AppendFixed(text, GetParam().value, GetParam().decimals);
    EXPECT_EQ(text, std::string("[") + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FixedTest,
    ::testing::Values(FixedCase{"rounds_down", 43.1712, 2, "43.17"}, FixedCase{"rounds_up", 43.175001, 2, "43.18"},
                      FixedCase{"pads_zeros", 5, 3, "5.000"}, FixedCase{"no_places", 17.5, 0, "18"},
                      FixedCase{"negative", -29.6666666, 6, "-29.666667"},
                      FixedCase{"negative_rounding_to_zero", -0.0004, 3, "0.000"},
                      FixedCase{"negative_zero", -0.0, 1, "0.0"},
                      FixedCase{"carry_into_next_digit", 359.96, 1, "360.0"},
                      FixedCase{"places_capped_at_nine", 0.1, 12, "0.100000000"},
                      FixedCase{"beyond_a_long_long", 1e20, 1, "100000000000000000000.0"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
