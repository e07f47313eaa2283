// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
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
    // Extraction skips runs of white space, so doubled blanks make no extra word and an empty word
    // can't come out of this function. Rows that need an empty argument, or one with a blank
    // inside, must build their vector another way.
    std::istringstream in(line);
    std::vector<std::string> words;
    // The extraction is itself the loop condition: at the end of the text it fails, the stream
    // turns false and the failed read is never stored. An empty line gives an empty vector.
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Gathers what one command call leaves behind. The strings are owned here, so a test can look at
// them after the argument words are gone.
struct CommandRun {
    // Tells success from the kinds of refusal. In the rows below, a word in an argument's place
    // that can't be accepted gives BadValue, while a wrong command, option, option value or number
    // of arguments gives BadUsage.
    Outcome outcome;
    // Holds the result with its line end, and must be exactly empty when the command is refused.
    std::string out;
    // Holds the message alone, with no line end and no program name in front, because the rows
    // compare it whole.
    std::string error;
};

// Both test bodies reach the command through this one function. The words start with the command
// or an option, not with a program name as argv would, so index 0 is already meaningful to the
// command.
CommandRun run(const std::vector<std::string> &words)
{
    // Each view points into a string of the caller's vector and copies no characters. The vector
    // must therefore stay alive and unchanged until the command returns. A temporary passed
    // straight to run() is enough, as it lives to the end of the calling expression.
    const std::vector<std::string_view> views(words.begin(), words.end());
    // Done is only a starting value and is replaced by the returned outcome. Both texts start
    // empty, so whatever a test finds in them was put there by this call.
    CommandRun r{Outcome::Done, {}, {}};
    // The command returns the outcome and fills the two strings in place, so nothing has to be
    // captured from the standard streams.
    r.outcome = RunCommand(views, r.out, r.error);
    return r;
}

// One row for a command line that must succeed. The members are plain pointers, given string
// literals that last for the whole program, so GoogleTest may copy and keep rows freely.
struct GoodCase {
    // Becomes the end of the test's name, so it may hold only ASCII letters, digits and
    // underscores and must be unique within its instantiation. The same name may return under
    // another prefix, as "origin" does in Locators and Corners.
    const char *name;
    // Is cut at blanks before the call, so quoting has no effect here: a quote mark would simply
    // become part of a word.
    const char *line;
    const char *result; // without the line end
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of GoodCase. Without it a failing row would be shown as the raw bytes of the struct, here mere
// pointer values.
void PrintTo(const GoodCase &c, std::ostream *os) { *os << c.name << ": " << c.line; }

// Adds nothing to the base but the row type. The instantiations below attach their rows to this
// class by name, so renaming it means changing them all.
class CommandResultTest : public ::testing::TestWithParam<GoodCase> {};

// One body serves each success row, and a new case needs only a new row. The row reaches the
// command through splitWords() and run(), the same path whichever subcommand it names.
TEST_P(CommandResultTest, PrintsTheResultLine)
{
    const GoodCase &c = GetParam();
    const CommandRun r = run(splitWords(c.line));
    // On a mismatch the command's own message is added to the report, which shows why a line was
    // refused. As this is EXPECT and not ASSERT, the output is still compared afterwards.
    EXPECT_EQ(r.outcome, Outcome::Done) << r.error;
    // Appending exactly one line end makes the test fail both when the command leaves it out and
    // when it prints a second line. Leading blanks and tabs count too.
    EXPECT_EQ(r.out, std::string(c.result) + "\n");
}

// The parameter is generic because GoogleTest passes a different TestParamInfo type for GoodCase
// and for BadCase; both have a member called name. Without this function the tests would be
// numbered, and their names would shift whenever a row was inserted.
auto rowName = [](const auto &row) { return std::string(row.param.name); };

// Without --precision six characters come out. Trace of "ordinary": 30°24' E is 210.4° from the
// date line, so K (10 × 20°), 5 (5 × 2°) and E (24' in steps of 5'). 29°39'35" S is 60°20'25" from
// the south pole, so G (6 × 10°), 0 and I (20'25" in steps of 2.5' is the ninth letter). A point
// on an edge belongs to the cell north or east of it, and one second south and west of the origin
// already falls in II99XX.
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

// Each result is the south-west corner, longitude first, a tab, then latitude, with a blank before
// degrees and minutes. Subsquares are 2.5' high, and the half minute is cut towards zero on both
// sides of the equator: KG50EB starts at 29°57.5' S and prints 57', JJ00AB starts at 0°2.5' N and
// prints 2'. Letters from M on pass a whole degree of longitude, so JJ00MX is 12 × 5' = 60' and
// must print as 1° 0'. A zero coordinate takes E or N.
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

// Other precisions, and every centre, give the seconds too, exactly.
INSTANTIATE_TEST_SUITE_P(
    CellsAtEveryPrecision, CommandResultTest,
    ::testing::Values(
        GoodCase{"corner_field", "corner JJ", " 0\u00B0 0' 0\"E\t 0\u00B0 0' 0\"N"},
        GoodCase{"corner_square_south", "corner KG50", " 30\u00B0 0' 0\"E\t 30\u00B0 0' 0\"S"},
        GoodCase{"corner_eight", "corner io91wm43", " 0\u00B0 8' 0\"W\t 51\u00B0 30' 45\"N"},
        GoodCase{"corner_ten_fractions", "corner II99XX99XX", " 0\u00B0 0' 1.25\"W\t 0\u00B0 0' 0.625\"S"},
        GoodCase{"centre_field_south_west", "centre AA", " 170\u00B0 0' 0\"W\t 85\u00B0 0' 0\"S"},
        GoodCase{"centre_square", "centre JO62", " 13\u00B0 0' 0\"E\t 52\u00B0 30' 0\"N"},
        GoodCase{"centre_six_whole_seconds", "centre KG50EI", " 30\u00B0 22' 30\"E\t 29\u00B0 38' 45\"S"},
        GoodCase{"centre_eight_half_second", "centre IO91WM43", " 0\u00B0 7' 45\"W\t 51\u00B0 30' 52.5\"N"},
        GoodCase{"centre_ten_sixteenths", "centre IO91WM43AA", " 0\u00B0 7' 59.375\"W\t 51\u00B0 30' 45.3125\"N"},
        GoodCase{"centre_north_east_end", "centre RR99XX99XX",
                 " 179\u00B0 59' 59.375\"E\t 89\u00B0 59' 59.6875\"N"}),
    rowName);

// A sign and a hemisphere letter are two ways to write the same position. The upper limits are
// accepted but treated differently: longitude 180 wraps round to the westernmost cell, giving A,
// 0, A, while latitude 90 is held in the topmost cell, giving R, 9, X, hence AR09AX. A word such
// as -33.9249,18.4241 starts with a dash yet is read as a position, with or without a preceding
// "--".
INSTANTIATE_TEST_SUITE_P(
    DecimalPositions, CommandResultTest,
    ::testing::Values(
        GoodCase{"signed", "locator 51.5125,-0.1333", "IO91WM"},
        GoodCase{"hemisphere_letters", "locator 51.5125N,0.1333W", "IO91WM"},
        GoodCase{"lower_case_letters", "locator 51.5125n,0.1333w", "IO91WM"},
        GoodCase{"plus_and_leading_zeros", "locator +51.5125,-000.1333", "IO91WM"},
        GoodCase{"whole_degrees", "locator -30,30", "KG50AA"},
        GoodCase{"poles_and_date_line", "locator 90,180", "AR09AX"},
        GoodCase{"south_west_end", "locator -90,-180", "AA00AA"},
        GoodCase{"after_end_of_options", "locator -- -33.9249,18.4241", "JF96FB"},
        GoodCase{"negative_without_end_of_options", "locator -33.9249,18.4241", "JF96FB"}),
    rowName);

// Decimal text is placed by its digits: on an edge it belongs to the cell
// north or east, and below an edge by any amount it stays below.
INSTANTIATE_TEST_SUITE_P(
    DecimalTextExactly, CommandResultTest,
    ::testing::Values(
        GoodCase{"a_millionth_south_of_an_edge", "locator --precision 10 -47.375001,0.5", "JE02GO09AX"},
        GoodCase{"a_millionth_south_of_another_edge", "locator --precision 10 -47.400001,0.5", "JE02GO03AX"},
        GoodCase{"a_millionth_south_and_west_of_edges", "locator --precision 8 -34.987501,-20.000001", "HF95XA92"},
        GoodCase{"on_the_edge_south", "locator --precision 10 -47.375,0.5", "JE02GP00AA"},
        GoodCase{"on_the_edge_west", "locator --precision 8 -34.9875,-20", "IF05AA03"},
        GoodCase{"beyond_any_double_west_of_zero", "locator 0,-0.0000000000000000000001", "IJ90XA"},
        GoodCase{"beyond_any_double_south_of_zero", "locator -0.0000000000000000000001,0", "JI09AX"},
        GoodCase{"letters_below_an_edge", "locator --precision 10 47.375001S,0.5E", "JE02GO09AX"},
        GoodCase{"pole_and_date_line_with_zeros", "locator 90.000000000000000000,180.0000000000000000000", "AR09AX"}),
    rowName);

// The number counts characters, not pairs, and the option may stand before or after the arguments.
// Trace of "ten_from_seconds": inside subsquare KG50EI the point lies 240" east and 25" north of
// the corner. Steps of 30" and 15" give 8 and 1, leaving 0" and 10"; steps of 1.25" and 0.625"
// then give the letters with index 0 and 16, A and Q. In "ten_on_an_edge" the latitude falls
// exactly on an edge, so the last letter must be A and not the X of the cell below.
INSTANTIATE_TEST_SUITE_P(
    Precisions, CommandResultTest,
    ::testing::Values(
        GoodCase{"two", "locator --precision 2 -33.9249,18.4241", "JF"},
        GoodCase{"four_with_equals", "locator --precision=4 -33.9249,18.4241", "JF96"},
        GoodCase{"ten_on_an_edge", "locator --precision 10 51.5125,-0.1333", "IO91WM43AA"},
        GoodCase{"eight_from_seconds", "locator --precision 8 29 39 35 S 30 24 0 E", "KG50EI81"},
        GoodCase{"ten_from_seconds", "locator 29 39 35 S 30 24 0 E --precision 10", "KG50EI81AQ"},
        GoodCase{"leading_zero", "locator --precision 04 0,0", "JJ00"},
        GoodCase{"last_one_given_wins", "locator --precision 2 --precision 6 0,0", "JJ00AA"}),
    rowName);

// The tsv and json forms of a cell give latitude before longitude, the reverse of the text form,
// as signed degrees with six decimals: 29°40' S becomes -29.666667. The locator is repeated in
// upper case even if typed in lower case. For locator, tsv equals text because there is a single
// column. When --format is given twice, the later one counts.
INSTANTIATE_TEST_SUITE_P(
    Formats, CommandResultTest,
    ::testing::Values(
        GoodCase{"locator_json", "locator --format json 0,0", "{\"locator\":\"JJ00AA\"}"},
        GoodCase{"locator_tsv", "locator --format tsv 29 39 35 S 30 24 0 E", "KG50EI"},
        GoodCase{"corner_tsv", "corner --format tsv kg50ei", "KG50EI\t-29.666667\t30.333333"},
        GoodCase{"centre_json", "centre --format json KG50EI",
                 "{\"locator\":\"KG50EI\",\"lat\":-29.645833,\"lon\":30.375000}"},
        GoodCase{"corner_json_origin", "corner --format=json JJ", "{\"locator\":\"JJ\",\"lat\":0.000000,\"lon\":0.000000}"},
        GoodCase{"distance_tsv", "distance --format tsv 50 0 N 10 0 E 52 0 N 14 0 E", "357\t222\t50"},
        GoodCase{"distance_json", "distance --method window --format json JJ JK", "{\"km\":1112,\"miles\":691,\"bearing\":0}"},
        GoodCase{"text_after_json", "distance --method window --format json --format text JJ JK", "1112 691 0"}),
    rowName);

// Kilometres, miles and bearing by the window's sums, from any two points.
INSTANTIATE_TEST_SUITE_P(
    WindowMethod, CommandResultTest,
    ::testing::Values(
        GoodCase{"decimal_whole_minutes_as_the_window", "distance --method window 50,10 52,14", "357 222 50"},
        GoodCase{"letters_beyond_a_quarter", "distance --method window 50N,10E 35S,150W", "17689 10992 308"},
        GoodCase{"named_method", "distance --method window 50,10 52,14", "357 222 50"},
        GoodCase{"seconds_count", "distance --method window 0,0 0,0.025", "3 2 90"},
        GoodCase{"locator_centres", "distance --method window JJ JK", "1112 691 0"},
        GoodCase{"locator_and_position", "distance --method window JK 5,10", "1112 691 180"},
        GoodCase{"long_path", "distance --method window --long-path 50,10 52,14", "357 222 50 39671 24651 230"},
        GoodCase{"long_path_whole_minutes", "distance 50 0 N 10 0 E 52 0 N 14 0 E --long-path",
                 "357 222 50 39671 24651 230"}),
    rowName);

// Kilometres, points and bearing by the contest rule.
INSTANTIATE_TEST_SUITE_P(
    IaruMethod, CommandResultTest,
    ::testing::Values(
        GoodCase{"published_example", "distance --method iaru JO55WW JO65FR", "43.17 44 122.2"},
        GoodCase{"back_again", "distance --method iaru JO65FR jo55ww", "43.17 44 302.7"},
        GoodCase{"long_path", "distance --method iaru --long-path JO55WW JO65FR", "43.17 44 122.2 39988.83 302.2"},
        GoodCase{"to_a_position", "distance JO62QM 40.7128N,74.0060W --method iaru", "6383.43 6384 296.0"},
        GoodCase{"whole_minutes", "distance --method iaru 50 0 N 10 0 E 52 0 N 14 0 E", "357.43 358 50.0"},

        // 359.96 degrees to one place is north again, not 360.0.
        GoodCase{"bearing_rounds_to_north", "distance --method iaru 0,0 10,-0.007", "1112.00 1113 0.0"}),
    rowName);

// Kilometres to the metre, bearing and back bearing on the ellipsoid.
INSTANTIATE_TEST_SUITE_P(
    Wgs84Method, CommandResultTest,
    ::testing::Values(
        GoodCase{"published_line", "distance --method wgs84 -19.79938,-174.47484 -11.99349,-154.35109",
                 "2319.005 71.2 245.6"},
        GoodCase{"along_the_equator_json", "distance --method=wgs84 --long-path --format json 0,0 0,10",
                 "{\"km\":1113.195,\"bearing\":90.0,\"back_bearing\":270.0,\"long_km\":38961.822,"
                 "\"long_bearing\":270.0,\"long_back_bearing\":90.0}"},
        GoodCase{"pole_to_pole", "distance --method wgs84 90,0 -90,0", "20003.931 180.0 0.0"}),
    rowName);

// Two points are summed on the ellipsoid unless --method says otherwise;
// the degrees and minutes form keeps the window's sums (the Distances rows).
INSTANTIATE_TEST_SUITE_P(
    DefaultMethods, CommandResultTest,
    ::testing::Values(
        GoodCase{"two_positions_on_the_ellipsoid", "distance -19.79938,-174.47484 -11.99349,-154.35109",
                 "2319.005 71.2 245.6"},
        GoodCase{"antipodes_across_the_pole", "distance AR39WV JA30WC", "20003.931 0.0 0.0"},
        GoodCase{"across_the_pole_heads_north", "distance 80,10 70,-170", "3349.811 0.0 0.0"},
        GoodCase{"degrees_and_minutes_by_the_window", "distance --format tsv 80 0 N 10 0 E 70 0 N 170 0 W",
                 "3336\t2073\t180"},
        GoodCase{"window_asked_for", "distance --method=window 80,10 70,-170", "3336 2073 180"}),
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

// One row for a command line that must be refused, with the outcome and the full message expected.
struct BadCase {
    const char *name;
    // Held as separate words rather than as one line, because some rows need an argument that is
    // empty, has a blank inside or ends in a control byte. Splitting a line would lose or break
    // those.
    std::vector<std::string> words;
    Outcome outcome;
    // Is matched in full, so any change to the wording of a message, even to its punctuation, has
    // to be made here as well.
    const char *error;
};

// Prints the name alone. Some rows hold control or non-ASCII bytes in their words, which would
// otherwise go into the test log unescaped.
void PrintTo(const BadCase &c, std::ostream *os) { *os << c.name; }

// A fixture has one parameter type, so the refused rows need a class of their own beside
// CommandResultTest.
class CommandErrorTest : public ::testing::TestWithParam<BadCase> {};

// Runs the words as they stand, without splitWords(), so that odd arguments reach the command
// unchanged.
TEST_P(CommandErrorTest, NamesTheArgumentAndPrintsNothing)
{
    const BadCase &c = GetParam();
    const CommandRun r = run(c.words);
    EXPECT_EQ(r.outcome, c.outcome);
    // The left side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(r.error, c.error);
    // A refused command must not leave partial output behind: a caller that reads only the result
    // text must see nothing at all.
    EXPECT_EQ(r.out, "");
}

// Builds a locator line with a single word replaced. The index counts the command as 0, so 1 to 3
// are the latitude numbers, 4 is N|S, 5 to 7 are the longitude numbers and 8 is E|W.
std::vector<std::string> locatorWith(std::size_t index, const std::string &value)
{
    // The same line succeeds as "ordinary" in the Locators rows, so the replaced word is the only
    // possible cause of a refusal.
    std::vector<std::string> w = splitWords("locator 29 39 35 S 30 24 0 E");
    // Replacing after the split keeps values such as "" or "3 0" as one argument. The index isn't
    // checked, so it must stay within 0 to 8.
    w[index] = value;
    return w;
}

// Does for distance what locatorWith() does for locator. Words 1 to 6 describe the home point and
// 7 to 12 the target, each as degrees, minutes, hemisphere for latitude and then for longitude;
// the index must not pass 12.
std::vector<std::string> distanceWith(std::size_t index, const std::string &value)
{
    // This line also stands in the Distances rows as "north_east", where it succeeds.
    std::vector<std::string> w = splitWords("distance 50 0 N 10 0 E 52 0 N 14 0 E");
    w[index] = value;
    return w;
}

// The whole-number form stops at 89 and 179 degrees; the pole and the date line can be given only
// in decimal. The two wrap rows guard against narrowing: 4294967301 is 2^32 + 5 and 65541 is 2^16
// + 5, so either would turn into a valid 5 if it were cut to 32 or 16 bits before the range check.
// With several bad words, only the first from the left is named.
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

// One row for each of the twelve argument positions, in order. Together they prove that a message
// names the right word: a mix-up of home and target, or of latitude and longitude, would show as a
// wrong H or T prefix, a wrong limit or a wrong hemisphere pair.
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

// Most bad characters sit right beside the allowed range: '@' comes just before 'A' in ASCII, ':'
// just after '9', S after R and Y after X. Characters are quoted as typed, so a lower-case 's'
// stays lower case. A wrong character is reported ahead of a wrong length: KG50EIA has seven
// characters, but the message is about the seventh, while KG50E has five good ones and gets the
// length message.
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
                "LOCATOR must have 2, 4, 6, 8 or 10 characters, got 'KG50E'"},
        BadCase{"seven_characters", {"corner", "KG50EIA"}, Outcome::BadValue,
                "LOCATOR character 7 must be a digit from 0 to 9, got 'A' in 'KG50EIA'"},
        BadCase{"eleven_characters", {"corner", "KG50EI00AA0"}, Outcome::BadValue,
                "LOCATOR must have 2, 4, 6, 8 or 10 characters, got 'KG50EI00AA0'"}),
    rowName);

// Turns a braced list into the vector a BadCase holds, copying each string. Nothing is split, so a
// tab inside a word or an empty half before a comma stays as written.
std::vector<std::string> words(std::initializer_list<std::string> list) { return list; }

// The limits are checked on the digits and not on a rounded number: 90.0000000000000000001 equals
// 90 as a double, yet must be refused. Forms that a library conversion such as strtod would
// accept, namely 1e1, .5, nan and inf, are refused too. Without exactly one comma the whole word
// is quoted; otherwise only the half at fault is, latitude first. A sign and a hemisphere letter
// can't be combined.
INSTANTIATE_TEST_SUITE_P(
    PositionValues, CommandErrorTest,
    ::testing::Values(
        BadCase{"no_comma", words({"locator", "51.5"}), Outcome::BadValue,
                "POSITION must be LATITUDE,LONGITUDE in decimal degrees, got '51.5'"},
        BadCase{"two_commas", words({"locator", "51.5,0,1"}), Outcome::BadValue,
                "POSITION must be LATITUDE,LONGITUDE in decimal degrees, got '51.5,0,1'"},
        BadCase{"latitude_past_the_pole", words({"locator", "90.0001,0"}), Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got '90.0001'"},
        BadCase{"longitude_past_the_date_line", words({"locator", "0,-180.5"}), Outcome::BadValue,
                "POSITION longitude must be decimal degrees from -180 to 180, or up to 180 with E or W, got "
                "'-180.5'"},
        BadCase{"latitude_past_the_pole_by_any_amount", words({"locator", "90.0000000000000000001,0"}),
                Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got "
                "'90.0000000000000000001'"},
        BadCase{"longitude_past_the_date_line_by_any_amount", words({"locator", "0,180.0000000000000000001"}),
                Outcome::BadValue,
                "POSITION longitude must be decimal degrees from -180 to 180, or up to 180 with E or W, got "
                "'180.0000000000000000001'"},
        BadCase{"longitude_letter_past_the_date_line", words({"locator", "0,180.00000000000000000000001W"}),
                Outcome::BadValue,
                "POSITION longitude must be decimal degrees from -180 to 180, or up to 180 with E or W, got "
                "'180.00000000000000000000001W'"},
        BadCase{"sign_and_letter", words({"locator", "-51.5S,0"}), Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got '-51.5S'"},
        BadCase{"latitude_letter_on_longitude", words({"locator", "51.5N,0.1N"}), Outcome::BadValue,
                "POSITION longitude must be decimal degrees from -180 to 180, or up to 180 with E or W, got "
                "'0.1N'"},
        BadCase{"exponent", words({"locator", "1e1,0"}), Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got '1e1'"},
        BadCase{"bare_point", words({"locator", "0,.5"}), Outcome::BadValue,
                "POSITION longitude must be decimal degrees from -180 to 180, or up to 180 with E or W, got '.5'"},
        BadCase{"empty_latitude", words({"locator", ",5"}), Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got ''"},
        BadCase{"not_a_number", words({"locator", "nan,inf"}), Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got 'nan'"},
        BadCase{"control_byte_escaped", words({"locator", "5\t,0"}), Outcome::BadValue,
                "POSITION latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got '5\\x09'"}),
    rowName);

// The same checks as for a single locator or position, but the message starts with FROM or TO to
// tell the points apart. A comma makes the word a position, so 91,0 gets the latitude message. A
// lone 51.5 has a valid locator length, but is answered with the general message and not with one
// about its first character. The number of arguments picks the form of the command, and the
// command itself isn't counted.
INSTANTIATE_TEST_SUITE_P(
    DistancePoints, CommandErrorTest,
    ::testing::Values(
        BadCase{"from_a_lone_number", words({"distance", "51.5", "JO62"}), Outcome::BadValue,
                "FROM must be a locator or LATITUDE,LONGITUDE in decimal degrees, got '51.5'"},
        BadCase{"to_bad_character", words({"distance", "JO62", "JO6Z"}), Outcome::BadValue,
                "TO character 4 must be a digit from 0 to 9, got 'Z' in 'JO6Z'"},
        BadCase{"to_bad_length", words({"distance", "JO62", "JO6"}), Outcome::BadValue,
                "TO must have 2, 4, 6, 8 or 10 characters, got 'JO6'"},
        BadCase{"from_position_out_of_range", words({"distance", "91,0", "JO62"}), Outcome::BadValue,
                "FROM latitude must be decimal degrees from -90 to 90, or up to 90 with N or S, got '91'"},
        BadCase{"from_checked_first", words({"distance", "SS", "ZZ"}), Outcome::BadValue,
                "FROM character 1 must be a letter from A to R, got 'S' in 'SS'"},
        BadCase{"one_point", words({"distance", "JO62"}), Outcome::BadUsage, "distance takes 2 or 12 arguments, got 1"},
        BadCase{"three_points", words({"distance", "JO62", "JO63", "JO64"}), Outcome::BadUsage,
                "distance takes 2 or 12 arguments, got 3"},
        BadCase{"locator_two_positions", words({"locator", "0,0", "1,1"}), Outcome::BadUsage,
                "locator takes 1 or 8 arguments, got 2"},
        BadCase{"centre_none", words({"centre"}), Outcome::BadUsage, "centre takes 1 argument, got 0"},
        BadCase{"centre_bad_locator", words({"centre", "KG50EY"}), Outcome::BadValue,
                "LOCATOR character 6 must be a letter from A to X, got 'Y' in 'KG50EY'"}),
    rowName);

// Options are read from left to right and the first problem ends the run, so --bad hides the wrong
// format after it. An empty value, as in --precision=, differs from a missing one: the first
// reports got '', the second says a value is needed. The 20-digit precision is beyond 64 bits and
// must be refused, not wrapped. After "--" even --format is an ordinary argument and fails as a
// locator at its dash. Option values are case-sensitive, unlike locator letters.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandErrorTest,
    ::testing::Values(
        BadCase{"unknown", words({"corner", "--colour", "JJ"}), Outcome::BadUsage, "unknown option '--colour'"},
        BadCase{"unknown_short", words({"-p", "8", "locator", "0,0"}), Outcome::BadUsage, "unknown option '-p'"},
        BadCase{"format_unknown", words({"corner", "--format", "xml", "JJ"}), Outcome::BadUsage,
                "--format must be text, tsv or json, got 'xml'"},
        BadCase{"format_case_matters", words({"corner", "--format=JSON", "JJ"}), Outcome::BadUsage,
                "--format must be text, tsv or json, got 'JSON'"},
        BadCase{"format_without_value", words({"corner", "JJ", "--format"}), Outcome::BadUsage,
                "--format needs a value: text, tsv or json"},
        BadCase{"method_unknown", words({"distance", "--method", "vincenty", "JJ", "JK"}), Outcome::BadUsage,
                "--method must be window, iaru or wgs84, got 'vincenty'"},
        BadCase{"method_without_value", words({"distance", "JJ", "JK", "--method"}), Outcome::BadUsage,
                "--method needs a value: window, iaru or wgs84"},
        BadCase{"precision_odd", words({"locator", "--precision", "7", "0,0"}), Outcome::BadUsage,
                "--precision must be 2, 4, 6, 8 or 10, got '7'"},
        BadCase{"precision_too_long", words({"locator", "--precision", "12", "0,0"}), Outcome::BadUsage,
                "--precision must be 2, 4, 6, 8 or 10, got '12'"},
        BadCase{"precision_huge", words({"locator", "--precision=99999999999999999999", "0,0"}), Outcome::BadUsage,
                "--precision must be 2, 4, 6, 8 or 10, got '99999999999999999999'"},
        BadCase{"precision_empty", words({"locator", "--precision=", "0,0"}), Outcome::BadUsage,
                "--precision must be 2, 4, 6, 8 or 10, got ''"},
        BadCase{"precision_without_value", words({"locator", "0,0", "--precision"}), Outcome::BadUsage,
                "--precision needs a value: 2, 4, 6, 8 or 10"},
        BadCase{"flag_with_value", words({"distance", "--long-path=yes", "JJ", "JK"}), Outcome::BadUsage,
                "--long-path takes no value, got '--long-path=yes'"},
        BadCase{"method_for_locator", words({"locator", "--method", "iaru", "0,0"}), Outcome::BadUsage,
                "--method applies only to distance"},
        BadCase{"long_path_for_corner", words({"corner", "--long-path", "JJ"}), Outcome::BadUsage,
                "--long-path applies only to distance"},
        BadCase{"precision_for_distance", words({"distance", "--precision", "4", "JJ", "JK"}), Outcome::BadUsage,
                "--precision applies only to locator"},
        BadCase{"precision_for_centre", words({"centre", "--precision", "4", "JJ"}), Outcome::BadUsage,
                "--precision applies only to locator"},
        BadCase{"first_problem_wins", words({"corner", "--bad", "--format", "xml", "JJ"}), Outcome::BadUsage,
                "unknown option '--bad'"},
        BadCase{"option_after_end_is_an_argument", words({"corner", "--", "--format"}), Outcome::BadValue,
                "LOCATOR character 1 must be a letter from A to R, got '-' in '--format'"},
        BadCase{"help_with_a_command", words({"corner", "JJ", "--help"}), Outcome::BadUsage,
                "--help takes no arguments"},
        BadCase{"version_with_a_command", words({"corner", "JJ", "--version"}), Outcome::BadUsage,
                "--version takes no arguments"},
        BadCase{"options_only", words({"--format", "json"}), Outcome::BadUsage, "no command given"}),
    rowName);

// The count is checked before any value: with seconds added, the distance line has 13 arguments
// and is refused as usage, although a "0" would also stand where N or S belongs. A locator typed
// with a blank, KG50 EI, counts as two arguments. The last row passes no words at all, so the
// command must not read a first word before it knows there is one.
INSTANTIATE_TEST_SUITE_P(
    Usage, CommandErrorTest,
    ::testing::Values(
        BadCase{"locator_too_few", splitWords("locator 29 39 35 S 30 24 0"), Outcome::BadUsage,
                "locator takes 1 or 8 arguments, got 7"},
        BadCase{"locator_too_many", splitWords("locator 29 39 35 S 30 24 0 E 1"), Outcome::BadUsage,
                "locator takes 1 or 8 arguments, got 9"},
        BadCase{"corner_none", {"corner"}, Outcome::BadUsage, "corner takes 1 argument, got 0"},
        BadCase{"corner_two", {"corner", "KG50", "EI"}, Outcome::BadUsage, "corner takes 1 argument, got 2"},
        BadCase{"distance_seconds_given", splitWords("distance 50 0 0 N 10 0 E 52 0 N 14 0 E"),
                Outcome::BadUsage, "distance takes 2 or 12 arguments, got 13"},
        BadCase{"distance_too_few", splitWords("distance 50 0 N 10 0 E 52 0 N 14 0"), Outcome::BadUsage,
                "distance takes 2 or 12 arguments, got 11"},
        BadCase{"unknown_command", {"locate", "KG50EI"}, Outcome::BadUsage, "unknown command 'locate'"},
        BadCase{"command_is_case_sensitive", {"Corner", "KG50EI"}, Outcome::BadUsage,
                "unknown command 'Corner'"},
        BadCase{"no_words", {}, Outcome::BadUsage, "no command given"}),
    rowName);

} // namespace
} // namespace gridmark::cli
