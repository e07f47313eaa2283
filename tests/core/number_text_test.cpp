#include "core/number_text.h"

#include <gtest/gtest.h>

#include <climits>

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

} // namespace
} // namespace gridmark
