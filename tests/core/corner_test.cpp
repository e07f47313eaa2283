// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "core/corner.h"

#include <gtest/gtest.h>

#include <string>

namespace gridmark {
namespace {

struct CornerCase {
    const char *locator;
    const char *longitude;
    const char *latitude;
};

void PrintTo(const CornerCase &c, std::ostream *os) { *os << c.locator; }

class DecodeCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(DecodeCornerTest, GivesTheSouthWestCornerTexts)
{
    const std::string l = GetParam().locator;
    const CornerTexts texts = DecodeCorner(l[0], l[1], l[2], l[3], l[4], l[5]);
    EXPECT_EQ(texts.longitude, GetParam().longitude);
    EXPECT_EQ(texts.latitude, GetParam().latitude);
}

// The degree sign is U+00B0, written here as its UTF-8 bytes.
#define DEG "\xC2\xB0"

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DecodeCornerTest,
    ::testing::Values(CornerCase{"AA00AA", " 180" DEG " 0'W", " 90" DEG " 0'S"},
                      CornerCase{"KG50EI", " 30" DEG " 20'E", " 29" DEG " 40'S"},
                      CornerCase{"KG50EA", " 30" DEG " 20'E", " 30" DEG " 0'S"},
                      CornerCase{"KG50EB", " 30" DEG " 20'E", " 29" DEG " 57'S"},
                      CornerCase{"JJ00AA", " 0" DEG " 0'E", " 0" DEG " 0'N"},
                      CornerCase{"JJ00AB", " 0" DEG " 0'E", " 0" DEG " 2'N"},
                      CornerCase{"JJ00MX", " 1" DEG " 0'E", " 0" DEG " 57'N"},
                      CornerCase{"II99XX", " 0" DEG " 5'W", " 0" DEG " 2'S"},
                      CornerCase{"IJ90AA", " 2" DEG " 0'W", " 0" DEG " 0'N"},
                      CornerCase{"IJ90MA", " 1" DEG " 0'W", " 0" DEG " 0'N"},
                      CornerCase{"RR99XX", " 179" DEG " 55'E", " 89" DEG " 57'N"},
                      CornerCase{"IO91WM", " 0" DEG " 10'W", " 51" DEG " 30'N"},
                      CornerCase{"FN20XR", " 74" DEG " 5'W", " 40" DEG " 42'N"},
                      CornerCase{"JF96FC", " 18" DEG " 25'E", " 33" DEG " 55'S"},
                      // Subsquare L to M: 5 minutes east, 3 north (half minute dropped), 2 south.
                      CornerCase{"JJ00LL", " 0" DEG " 55'E", " 0" DEG " 27'N"},
                      CornerCase{"JJ00MM", " 1" DEG " 0'E", " 0" DEG " 30'N"},
                      CornerCase{"II99LL", " 1" DEG " 5'W", " 0" DEG " 32'S"},
                      CornerCase{"II99MM", " 1" DEG " 0'W", " 0" DEG " 30'S"}),
    [](const auto &row) { return std::string(row.param.locator); });

struct OutOfRangeCase {
    const char *name;
    const char *locator;
};

void PrintTo(const OutOfRangeCase &c, std::ostream *os) { *os << c.name; }

class DecodeCornerOutOfRangeTest : public ::testing::TestWithParam<OutOfRangeCase> {};

TEST_P(DecodeCornerOutOfRangeTest, GivesNoTexts)
{
    const std::string l = GetParam().locator;
    const CornerTexts texts = DecodeCorner(l[0], l[1], l[2], l[3], l[4], l[5]);
    EXPECT_EQ(texts.longitude, "");
    EXPECT_EQ(texts.latitude, "");
}

INSTANTIATE_TEST_SUITE_P(Characters, DecodeCornerOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{"field_past_R", "SA00AA"},
                                           OutOfRangeCase{"latitude_field_past_R", "AS00AA"},
                                           OutOfRangeCase{"letter_for_a_square", "AAA0AA"},
                                           OutOfRangeCase{"subsquare_past_X", "AA00AY"},
                                           OutOfRangeCase{"digit_for_a_subsquare", "AA000A"}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(DecodeCornerTest, ReadsLowerCaseLettersAsUpperCase)
{
    const CornerTexts lower = DecodeCorner('k', 'g', '5', '0', 'e', 'i');
    const CornerTexts upper = DecodeCorner('K', 'G', '5', '0', 'E', 'I');
    EXPECT_EQ(lower.longitude, upper.longitude);
    EXPECT_EQ(lower.latitude, upper.latitude);
    EXPECT_FALSE(lower.latitude.empty());
}

} // namespace
} // namespace gridmark
