#include "cli/command.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark::cli {
namespace {

// Splits a command line at blanks, as a shell would for these simple words.
std::vector<std::string> splitWords(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

struct CommandRun {
    Outcome outcome;
    std::string out;
    std::string error;
};

CommandRun run(const std::vector<std::string> &words)
{
    const std::vector<std::string_view> views(words.begin(), words.end());
    CommandRun r{Outcome::Done, {}, {}};
    r.outcome = RunCommand(views, r.out, r.error);
    return r;
}

struct GoodCase {
    const char *name;
    const char *line;
    const char *result; // without the line end
};

void PrintTo(const GoodCase &c, std::ostream *os) { *os << c.name << ": " << c.line; }

class CommandResultTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandResultTest, PrintsTheResultLine)
{
    const GoodCase &c = GetParam();
    const CommandRun r = run(splitWords(c.line));
    EXPECT_EQ(r.outcome, Outcome::Done) << r.error;
    EXPECT_EQ(r.out, std::string(c.result) + "\n");
}

auto rowName = [](const auto &row) { return std::string(row.param.name); };

INSTANTIATE_TEST_SUITE_P(
    Locators, CommandResultTest,
    ::testing::Values(
        GoodCase{"ordinary", "locator 29 39 35 S 30 24 0 E", "KG50EI"},
        GoodCase{"origin", "locator 0 0 0 N 0 0 0 E", "JJ00AA"},
        GoodCase{"origin_south_west", "locator 0 0 0 S 0 0 0 W", "JJ00AA"},
        GoodCase{"one_second_south_west", "locator 0 0 1 S 0 0 1 W", "II99XX"},
        GoodCase{"largest_north_east", "locator 89 59 59 N 179 59 59 E", "RR99XX"},
        GoodCase{"largest_south_west", "locator 89 59 59 S 179 59 59 W", "AA00AA"},
        GoodCase{"subsquare_edges_north_east", "locator 2 30 0 N 30 25 0 E", "KJ52FM"},
        GoodCase{"field_edge_south", "locator 30 0 0 S 30 20 0 E", "KG50EA"},
        GoodCase{"subsquare_edges_south_east", "locator 29 57 30 S 32 5 0 E", "KG60BB"},
        GoodCase{"subsquare_edges_cape", "locator 33 55 0 S 18 25 0 E", "JF96FC"},
        GoodCase{"just_west_of_zero", "locator 51 30 0 N 0 7 30 W", "IO91WM"},
        GoodCase{"west_and_north", "locator 40 42 51 N 74 0 21 W", "FN20XR"},
        GoodCase{"lower_case_hemispheres", "locator 29 39 35 s 30 24 0 e", "KG50EI"},
        GoodCase{"leading_zeros", "locator 029 039 035 S 030 024 00 E", "KG50EI"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Corners, CommandResultTest,
    ::testing::Values(
        GoodCase{"south_west_end", "corner AA00AA", " 180\u00B0 0'W\t 90\u00B0 0'S"},
        GoodCase{"ordinary", "corner KG50EI", " 30\u00B0 20'E\t 29\u00B0 40'S"},
        GoodCase{"southern_carry", "corner KG50EA", " 30\u00B0 20'E\t 30\u00B0 0'S"},
        GoodCase{"southern_half_minute", "corner KG50EB", " 30\u00B0 20'E\t 29\u00B0 57'S"},
        GoodCase{"origin", "corner JJ00AA", " 0\u00B0 0'E\t 0\u00B0 0'N"},
        GoodCase{"northern_half_minute", "corner JJ00AB", " 0\u00B0 0'E\t 0\u00B0 2'N"},
        GoodCase{"second_degree_east", "corner JJ00MX", " 1\u00B0 0'E\t 0\u00B0 57'N"},
        GoodCase{"just_south_west_of_origin", "corner II99XX", " 0\u00B0 5'W\t 0\u00B0 2'S"},
        GoodCase{"western_carry_a", "corner IJ90AA", " 2\u00B0 0'W\t 0\u00B0 0'N"},
        GoodCase{"western_carry_m", "corner IJ90MA", " 1\u00B0 0'W\t 0\u00B0 0'N"},
        GoodCase{"north_east_end", "corner RR99XX", " 179\u00B0 55'E\t 89\u00B0 57'N"},
        GoodCase{"second_degree_west", "corner IO91WM", " 0\u00B0 10'W\t 51\u00B0 30'N"},
        GoodCase{"west_north_half_minute", "corner FN20XR", " 74\u00B0 5'W\t 40\u00B0 42'N"},
        GoodCase{"exact_both", "corner JF96FC", " 18\u00B0 25'E\t 33\u00B0 55'S"},
        GoodCase{"lower_case", "corner kg50ei", " 30\u00B0 20'E\t 29\u00B0 40'S"},
        GoodCase{"mixed_case", "corner fN20xR", " 74\u00B0 5'W\t 40\u00B0 42'N"}),
    rowName);

// Kilometres, miles, bearing.
INSTANTIATE_TEST_SUITE_P(
    Distances, CommandResultTest,
    ::testing::Values(
        GoodCase{"north_east", "distance 50 0 N 10 0 E 52 0 N 14 0 E", "357 222 50"},
        GoodCase{"south_east", "distance 50 0 N 10 0 E 47 30 N 13 0 E", "354 220 141"},
        GoodCase{"south_west", "distance 50 0 N 10 0 E 48 0 N 7 0 E", "312 194 226"},
        GoodCase{"north_west", "distance 50 0 N 10 0 E 52 30 N 6 0 E", "393 244 317"},
        GoodCase{"due_north", "distance 50 0 N 10 0 E 53 0 N 10 0 E", "333 207 0"},
        GoodCase{"due_south", "distance 50 0 N 10 0 E 47 0 N 10 0 E", "333 207 180"},
        GoodCase{"east_on_parallel", "distance 50 0 N 10 0 E 50 0 N 11 0 E", "71 44 90"},
        GoodCase{"west_on_parallel", "distance 50 0 N 10 0 E 50 0 N 9 0 E", "71 44 270"},
        GoodCase{"just_west_of_north", "distance 50 0 N 10 0 E 58 0 N 9 56 E", "890 553 360"},
        GoodCase{"home_itself", "distance 50 0 N 10 0 E 50 0 N 10 0 E", "0 0 0"},
        GoodCase{"equator_east", "distance 0 0 N 0 0 E 0 0 N 5 0 E", "555 345 90"},
        GoodCase{"equator_west", "distance 0 0 N 0 0 E 0 0 N 5 0 W", "555 345 270"},
        GoodCase{"across_date_line", "distance 0 0 N 170 0 E 0 0 N 170 0 W", "2224 1382 90"},
        GoodCase{"across_date_line_back", "distance 0 0 N 170 0 W 0 0 N 170 0 E", "2224 1382 270"},
        GoodCase{"date_line_north_east", "distance 10 0 N 175 0 E 12 0 N 175 0 W", "1114 692 78"},
        GoodCase{"beyond_quarter_circle", "distance 50 0 N 10 0 E 35 0 S 150 0 W", "17689 10992 308"},
        GoodCase{"antipodal_on_equator", "distance 0 0 N 10 0 W 0 0 N 170 0 E", "20013 12436 90"},
        GoodCase{"comparison_point_on_equator", "distance 10 0 N 0 0 E 0 6 S 10 0 E", "1577 980 135"},
        // The home minutes count: a home at 10°30' W, not 10° W, is on the target's meridian.
        GoodCase{"home_minutes_west", "distance 20 0 s 10 30 w 25 0 s 10 30 w", "555 345 180"}),
    rowName);

struct BadCase {
    const char *name;
    std::vector<std::string> words;
    Outcome outcome;
    const char *error;
};

void PrintTo(const BadCase &c, std::ostream *os) { *os << c.name; }

class CommandErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandErrorTest, NamesTheArgumentAndPrintsNothing)
{
    const BadCase &c = GetParam();
    const CommandRun r = run(c.words);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.out, "");
}

std::vector<std::string> locatorWith(std::size_t index, const std::string &value)
{
    std::vector<std::string> w = splitWords("locator 29 39 35 S 30 24 0 E");
    w[index] = value;
    return w;
}

std::vector<std::string> distanceWith(std::size_t index, const std::string &value)
{
    std::vector<std::string> w = splitWords("distance 50 0 N 10 0 E 52 0 N 14 0 E");
    w[index] = value;
    return w;
}

INSTANTIATE_TEST_SUITE_P(
    LocatorValues, CommandErrorTest,
    ::testing::Values(
        BadCase{"lat_deg_90", locatorWith(1, "90"), Outcome::BadValue,
                "LATDEG must be a whole number from 0 to 89, got '90'"},
        BadCase{"lat_min_60", locatorWith(2, "60"), Outcome::BadValue,
                "LATMIN must be a whole number from 0 to 59, got '60'"},
        BadCase{"lat_sec_60", locatorWith(3, "60"), Outcome::BadValue,
                "LATSEC must be a whole number from 0 to 59, got '60'"},
        BadCase{"long_deg_180", locatorWith(5, "180"), Outcome::BadValue,
                "LONGDEG must be a whole number from 0 to 179, got '180'"},
        BadCase{"long_min_60", locatorWith(6, "60"), Outcome::BadValue,
                "LONGMIN must be a whole number from 0 to 59, got '60'"},
        BadCase{"long_sec_60", locatorWith(7, "60"), Outcome::BadValue,
                "LONGSEC must be a whole number from 0 to 59, got '60'"},
        BadCase{"negative", locatorWith(1, "-1"), Outcome::BadValue,
                "LATDEG must be a whole number from 0 to 89, got '-1'"},
        BadCase{"plus_sign", locatorWith(2, "+5"), Outcome::BadValue,
                "LATMIN must be a whole number from 0 to 59, got '+5'"},
        BadCase{"decimal_point", locatorWith(3, "35.5"), Outcome::BadValue,
                "LATSEC must be a whole number from 0 to 59, got '35.5'"},
        BadCase{"empty_word", locatorWith(5, ""), Outcome::BadValue,
                "LONGDEG must be a whole number from 0 to 179, got ''"},
        BadCase{"inner_blank", locatorWith(5, "3 0"), Outcome::BadValue,
                "LONGDEG must be a whole number from 0 to 179, got '3 0'"},
        BadCase{"wraps_a_32_bit_int", locatorWith(1, "4294967301"), Outcome::BadValue,
                "LATDEG must be a whole number from 0 to 89, got '4294967301'"},
        BadCase{"wraps_a_16_bit_int", locatorWith(6, "65541"), Outcome::BadValue,
                "LONGMIN must be a whole number from 0 to 59, got '65541'"},
        BadCase{"lat_hemisphere_letter", locatorWith(4, "E"), Outcome::BadValue,
                "N|S must be N or S, got 'E'"},
        BadCase{"lat_hemisphere_word", locatorWith(4, "North"), Outcome::BadValue,
                "N|S must be N or S, got 'North'"},
        BadCase{"long_hemisphere_letter", locatorWith(8, "n"), Outcome::BadValue,
                "E|W must be E or W, got 'n'"},
        BadCase{"control_byte_escaped", locatorWith(8, "E\r"), Outcome::BadValue,
                "E|W must be E or W, got 'E\\x0D'"},
        // The two ends of the printable range: the last shows as it is, the next is escaped.
        BadCase{"tilde_shown_as_is", locatorWith(8, "~"), Outcome::BadValue, "E|W must be E or W, got '~'"},
        BadCase{"delete_byte_escaped", locatorWith(8, "\x7F"), Outcome::BadValue,
                "E|W must be E or W, got '\\x7F'"},
        BadCase{"first_bad_value_reported", splitWords("locator 95 60 35 X 30 24 0 E"), Outcome::BadValue,
                "LATDEG must be a whole number from 0 to 89, got '95'"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    DistanceValues, CommandErrorTest,
    ::testing::Values(
        BadCase{"home_lat_deg", distanceWith(1, "90"), Outcome::BadValue,
                "HLATDEG must be a whole number from 0 to 89, got '90'"},
        BadCase{"home_lat_min", distanceWith(2, "60"), Outcome::BadValue,
                "HLATMIN must be a whole number from 0 to 59, got '60'"},
        BadCase{"home_lat_hemisphere", distanceWith(3, "W"), Outcome::BadValue,
                "home N|S must be N or S, got 'W'"},
        BadCase{"home_long_deg", distanceWith(4, "180"), Outcome::BadValue,
                "HLONGDEG must be a whole number from 0 to 179, got '180'"},
        BadCase{"home_long_min", distanceWith(5, "60"), Outcome::BadValue,
                "HLONGMIN must be a whole number from 0 to 59, got '60'"},
        BadCase{"home_long_hemisphere", distanceWith(6, "S"), Outcome::BadValue,
                "home E|W must be E or W, got 'S'"},
        BadCase{"target_lat_deg", distanceWith(7, "90"), Outcome::BadValue,
                "TLATDEG must be a whole number from 0 to 89, got '90'"},
        BadCase{"target_lat_min", distanceWith(8, "60"), Outcome::BadValue,
                "TLATMIN must be a whole number from 0 to 59, got '60'"},
        BadCase{"target_lat_hemisphere", distanceWith(9, "x"), Outcome::BadValue,
                "target N|S must be N or S, got 'x'"},
        BadCase{"target_long_deg", distanceWith(10, "180"), Outcome::BadValue,
                "TLONGDEG must be a whole number from 0 to 179, got '180'"},
        BadCase{"target_long_min", distanceWith(11, "60"), Outcome::BadValue,
                "TLONGMIN must be a whole number from 0 to 59, got '60'"},
        BadCase{"target_long_hemisphere", distanceWith(12, "NE"), Outcome::BadValue,
                "target E|W must be E or W, got 'NE'"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    LocatorCharacters, CommandErrorTest,
    ::testing::Values(
        BadCase{"field_longitude_past_r", {"corner", "SG50EI"}, Outcome::BadValue,
                "LOCATOR character 1 must be a letter from A to R, got 'S' in 'SG50EI'"},
        BadCase{"field_longitude_before_a", {"corner", "@G50EI"}, Outcome::BadValue,
                "LOCATOR character 1 must be a letter from A to R, got '@' in '@G50EI'"},
        BadCase{"field_latitude_past_r", {"corner", "Ks50EI"}, Outcome::BadValue,
                "LOCATOR character 2 must be a letter from A to R, got 's' in 'Ks50EI'"},
        BadCase{"square_longitude_letter", {"corner", "KGA0EI"}, Outcome::BadValue,
                "LOCATOR character 3 must be a digit from 0 to 9, got 'A' in 'KGA0EI'"},
        BadCase{"square_latitude_past_9", {"corner", "KG5:EI"}, Outcome::BadValue,
                "LOCATOR character 4 must be a digit from 0 to 9, got ':' in 'KG5:EI'"},
        BadCase{"subsquare_longitude_past_x", {"corner", "KG50YI"}, Outcome::BadValue,
                "LOCATOR character 5 must be a letter from A to X, got 'Y' in 'KG50YI'"},
        BadCase{"subsquare_latitude_past_x", {"corner", "KG50Ey"}, Outcome::BadValue,
                "LOCATOR character 6 must be a letter from A to X, got 'y' in 'KG50Ey'"},
        BadCase{"subsquare_latitude_digit", {"corner", "KG50E5"}, Outcome::BadValue,
                "LOCATOR character 6 must be a letter from A to X, got '5' in 'KG50E5'"},
        BadCase{"non_ascii_byte", {"corner", "KG50E\xC9"}, Outcome::BadValue,
                "LOCATOR character 6 must be a letter from A to X, got '\\xC9' in 'KG50E\\xC9'"},
        BadCase{"five_characters", {"corner", "KG50E"}, Outcome::BadValue,
                "LOCATOR must be six characters, got 'KG50E'"},
        BadCase{"seven_characters", {"corner", "KG50EIA"}, Outcome::BadValue,
                "LOCATOR must be six characters, got 'KG50EIA'"},
        BadCase{"four_characters", {"corner", "KG50"}, Outcome::BadValue,
                "LOCATOR must be six characters, got 'KG50'"}),
    rowName);

INSTANTIATE_TEST_SUITE_P(
    Usage, CommandErrorTest,
    ::testing::Values(
        BadCase{"locator_too_few", splitWords("locator 29 39 35 S 30 24 0"), Outcome::BadUsage,
                "locator takes 8 arguments, got 7"},
        BadCase{"locator_too_many", splitWords("locator 29 39 35 S 30 24 0 E 1"), Outcome::BadUsage,
                "locator takes 8 arguments, got 9"},
        BadCase{"corner_none", {"corner"}, Outcome::BadUsage, "corner takes 1 argument, got 0"},
        BadCase{"corner_two", {"corner", "KG50", "EI"}, Outcome::BadUsage, "corner takes 1 argument, got 2"},
        BadCase{"distance_seconds_given", splitWords("distance 50 0 0 N 10 0 E 52 0 N 14 0 E"),
                Outcome::BadUsage, "distance takes 12 arguments, got 13"},
        BadCase{"distance_too_few", splitWords("distance 50 0 N 10 0 E 52 0 N 14 0"), Outcome::BadUsage,
                "distance takes 12 arguments, got 11"},
        BadCase{"unknown_command", {"locate", "KG50EI"}, Outcome::BadUsage, "unknown command 'locate'"},
        BadCase{"command_is_case_sensitive", {"Corner", "KG50EI"}, Outcome::BadUsage,
                "unknown command 'Corner'"},
        BadCase{"no_words", {}, Outcome::BadUsage, "no command given"}),
    rowName);

} // namespace
} // namespace gridmark::cli
