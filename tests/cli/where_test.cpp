// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/where.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gridmark::cli {
namespace {

struct WhereCase {
    const char *name;
    const char *text;
    bool ok;
    double lat;
    double lon;
    const char *locator; // the cell read, or "" for a position
    const char *error;
};

void PrintTo(const WhereCase &c, std::ostream *os) { *os << c.name << ": " << c.text; }

class ReadWhereTest : public ::testing::TestWithParam<WhereCase> {};

TEST_P(ReadWhereTest, ReadsALocatorOrAPosition)
{
    const WhereCase &c = GetParam();
    WherePoint where;
    std::string error;
    ASSERT_EQ(ReadWhere(c.text, "WHERE", where, error), c.ok) << error;
    EXPECT_EQ(error, c.error);
    if (!c.ok)
        return;
    EXPECT_EQ(where.point.Lat, c.lat);
    EXPECT_EQ(where.point.Lon, c.lon);
    EXPECT_EQ(where.isLocator, *c.locator != '\0');
    if (where.isLocator) {
        EXPECT_EQ(where.cell.text.view(), c.locator);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReadWhereTest,
    ::testing::Values(
        WhereCase{"locator_centre", "jo62", true, 52.5, 13, "JO62", ""},
        WhereCase{"field_centre_south_west", "AA", true, -85, -170, "AA", ""},
        WhereCase{"signed_position", "-33.9249,18.4241", true, -33.9249, 18.4241, "", ""},
        WhereCase{"lettered_position", "51.5125N,0.1333W", true, 51.5125, -0.1333, "", ""},
        WhereCase{"bad_locator_character", "JO6x", false, 0, 0, "",
                  "WHERE character 4 must be a digit from 0 to 9, got 'x' in 'JO6x'"},
        WhereCase{"lone_number", "51.5", false, 0, 0, "",
                  "WHERE must be a locator or LATITUDE,LONGITUDE in decimal degrees, got '51.5'"},
        WhereCase{"position_past_the_pole", "90.5,0", false, 0, 0, "",
                  "WHERE latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got '90.5'"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark::cli
