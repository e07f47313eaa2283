// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace gridmark::cli {
namespace {

struct BatchRun {
    std::string output;
    bool allGood = false;
};

// Feeds `input` in pieces of `chunk` bytes, so lines cross chunk boundaries.
BatchRun runBatch(std::string_view input, std::size_t chunk = std::string_view::npos, const Settings &defaults = {})
{
    BatchRun r;
    BatchRunner runner([&](std::string_view bytes) { r.output += bytes; }, defaults);
    while (!input.empty()) {
        const std::string_view piece = input.substr(0, chunk);
        runner.feed(piece);
        input.remove_prefix(piece.size());
    }
    runner.finish();
    r.allGood = runner.allGood();
    return r;
}

constexpr std::string_view MixedInput =
    "locator 29 39 35 S 30 24 0 E\r\n"
    "\n"
    "corner KG50EI\n"
    "   \t \r\n"
    "locator 95 39 35 S 30 24 0 E\n"
    "\t distance  50 0 N 10 0 E\t52 0 N 14 0 E  \n"
    "batch\n"
    "locator 1 2 3 N 4 5 6 E 7 8 9 N 10 11\n"
    "corner jj00mx";

// Blank lines are copied as they are; error lines name their input line.
constexpr std::string_view MixedOutput =
    "KG50EI\n"
    "\n"
    " 30\u00B0 20'E\t 29\u00B0 40'S\n"
    "   \t \n"
    "error: line 5: LATDEG must be a whole number from 0 to 89, got '95'\n"
    "357 222 50\n"
    "error: line 7: batch cannot be used inside a batch\n"
    "error: line 8: too many words (15), no command takes more than 12 arguments\n"
    " 1\u00B0 0'E\t 0\u00B0 57'N\n";

class BatchChunkTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BatchChunkTest, OneOutputLinePerInputLineWhateverTheChunks)
{
    const BatchRun r = runBatch(MixedInput, GetParam());
    EXPECT_EQ(r.output, MixedOutput);
    EXPECT_FALSE(r.allGood);
}

INSTANTIATE_TEST_SUITE_P(Chunks, BatchChunkTest, ::testing::Values(std::string_view::npos, 1, 2, 7, 31),
                         [](const auto &row) {
                             return row.param == std::string_view::npos ? std::string("whole")
                                                                        : "bytes_" + std::to_string(row.param);
                         });

struct LineCase {
    const char *name;
    std::string_view input;
    std::string_view output;
    bool allGood;
};

void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

// Whole, and in chunks small enough to split a line and its CR LF.
class BatchLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BatchLineTest, AnswersEveryLineInAnyChunks)
{
    const LineCase &c = GetParam();
    for (const std::size_t chunk : {std::string_view::npos, std::size_t{1}, std::size_t{5}}) {
        const BatchRun r = runBatch(c.input, chunk);
        EXPECT_EQ(r.output, c.output) << "chunks of " << chunk;
        EXPECT_EQ(r.allGood, c.allGood) << "chunks of " << chunk;
    }
}

// Longer than the limit and without a line end: still one line, reported.
const std::string OverlongUnendedLast = "corner JJ00AA\n" + std::string(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Endings, BatchLineTest,
    ::testing::Values(
        LineCase{"no_input", "", "", true},
        LineCase{"one_empty_line", "\n", "\n", true},
        LineCase{"lone_cr_line", "\r\n", "\n", true},
        LineCase{"final_line_end_adds_no_line", "corner JJ00AA\n", " 0\u00B0 0'E\t 0\u00B0 0'N\n", true},
        LineCase{"last_line_without_end", "corner JJ00AA\ncorner jj00ab",
                 " 0\u00B0 0'E\t 0\u00B0 0'N\n 0\u00B0 0'E\t 0\u00B0 2'N\n", true},
        LineCase{"last_line_cr_without_lf", "corner JJ00AA\r", " 0\u00B0 0'E\t 0\u00B0 0'N\n", true},
        LineCase{"cr_inside_line_is_no_line_end", "corner JJ00AA\rcorner JJ00AA\n",
                 "error: line 1: corner takes 1 argument, got 2\n", false},
        LineCase{"trailing_empty_lines", "corner JJ00AA\n\n\n",
                 " 0\u00B0 0'E\t 0\u00B0 0'N\n\n\n", true},
        LineCase{"byte_order_mark_skipped", "\xEF\xBB\xBFlocator 0,0\r\ncorner JJ\n",
                 "JJ00AA\n 0\u00B0 0' 0\"E\t 0\u00B0 0' 0\"N\n", true},
        LineCase{"byte_order_mark_alone", "\xEF\xBB\xBF", "", true},
        LineCase{"byte_order_mark_before_a_comment", "\xEF\xBB\xBF# log\n", "# log\n", true},
        LineCase{"byte_order_mark_only_at_the_start", "corner JJ\n\xEF\xBB\xBF\n",
                 " 0\u00B0 0' 0\"E\t 0\u00B0 0' 0\"N\nerror: line 2: unknown command '\\xEF\\xBB\\xBF'\n", false},
        LineCase{"part_of_a_mark_is_the_line", "\xEF\xBBlocator 0,0\n",
                 "error: line 1: unknown command '\\xEF\\xBBlocator'\n", false},
        LineCase{"part_of_a_mark_at_the_end", "\xEF", "error: line 1: unknown command '\\xEF'\n", false},
        LineCase{"overlong_last_line_without_end", OverlongUnendedLast,
                 " 0\u00B0 0'E\t 0\u00B0 0'N\nerror: line 2: line longer than 4096 characters\n", false}),
    [](const auto &row) { return std::string(row.param.name); });

// A valid line padded with leading zeros to exactly `length` characters.
std::string paddedLine(std::size_t length)
{
    const std::string tail = "1 N 0 0 0 E";
    const std::string head = "locator 0 0 ";
    return head + std::string(length - head.size() - tail.size(), '0') + tail;
}

class BatchLongLineTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BatchLongLineTest, LongestLineRunsAndOneMoreCharacterIsReported)
{
    const std::size_t chunk = GetParam();
    const std::string longest = paddedLine(BatchRunner::MaxLineLength);
    const std::string tooLong = paddedLine(BatchRunner::MaxLineLength + 1);
    const std::string input = longest + "\r\n" + tooLong + "\n" + std::string(3 * BatchRunner::MaxLineLength, 'x') +
                              "\ncorner KG50EI\n" + tooLong;
    const BatchRun r = runBatch(input, chunk);
    EXPECT_EQ(r.output, "JJ00AA\n"
                        "error: line 2: line longer than 4096 characters\n"
                        "error: line 3: line longer than 4096 characters\n"
                        " 30\u00B0 20'E\t 29\u00B0 40'S\n"
                        "error: line 5: line longer than 4096 characters\n");
    EXPECT_FALSE(r.allGood);
}

INSTANTIATE_TEST_SUITE_P(Chunks, BatchLongLineTest, ::testing::Values(std::string_view::npos, 1000, 4097),
                         [](const auto &row) {
                             return row.param == std::string_view::npos ? std::string("whole")
                                                                        : "bytes_" + std::to_string(row.param);
                         });

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchLineTest,
    ::testing::Values(
        LineCase{"comment_copied", "# from the log\ncorner JJ00AA\n", "# from the log\n 0\u00B0 0'E\t 0\u00B0 0'N\n",
                 true},
        LineCase{"indented_comment_copied", " \t# note\r\n", " \t# note\n", true},
        LineCase{"comment_keeps_any_bytes", "#\xC9t\xE9 \x01\n", "#\xC9t\xE9 \x01\n", true},
        LineCase{"hash_later_is_no_comment", "corner #JJ\n",
                 "error: line 1: LOCATOR character 1 must be a letter from A to R, got '#' in '#JJ'\n", false},
        LineCase{"numbers_count_every_line", "\n# one\n\ncentre ZZ\n",
                 "\n# one\n\nerror: line 4: LOCATOR character 1 must be a letter from A to R, got 'Z' in 'ZZ'\n",
                 false},
        LineCase{"options_on_a_line", "distance --method iaru JO55WW JO65FR\nlocator --precision 4 0,0\n",
                 "43.17 44 122.2\nJJ00\n", true},
        LineCase{"options_end_on_a_line", "locator -- -33.9249,18.4241\n", "JF96FB\n", true},
        LineCase{"json_error_on_a_json_line", "corner --format json KG50EZ\n",
                 "{\"line\":1,\"error\":\"LOCATOR character 6 must be a letter from A to X, got 'Z' in "
                 "'KG50EZ'\"}\n",
                 false},
        LineCase{"help_is_no_command_here", "--help\n", "error: line 1: --help cannot be used inside a batch\n", false},
        LineCase{"version_is_no_command_here", "--version\n",
                 "error: line 1: --version cannot be used inside a batch\n", false},
        LineCase{"too_many_words_not_counting_options",
                 "distance --method iaru --long-path --format tsv 50 0 N 10 0 E 52 0 N 14 0 E\n",
                 "357.43\t358\t50.0\t39674.57\t230.0\n", true}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(BatchDefaultsTest, OptionsGivenToTheBatchApplyToEveryLineThatTakesThem)
{
    Settings defaults;
    defaults.format = Format::Json;
    defaults.method = Method::Iaru;
    defaults.precision = 4;
    const BatchRun r = runBatch("distance JO55WW JO65FR\n"
                                "locator 0,0\n"
                                "# kept\n"
                                "corner JJ\n"
                                "distance --method window --format text JJ JK\n"
                                "centre XX\n",
                                std::string_view::npos, defaults);
    EXPECT_EQ(r.output, "{\"km\":43.17,\"points\":44,\"bearing\":122.2}\n"
                        "{\"locator\":\"JJ00\"}\n"
                        "# kept\n"
                        "{\"locator\":\"JJ\",\"lat\":0.000000,\"lon\":0.000000}\n"
                        "1112 691 0\n"
                        "{\"line\":6,\"error\":\"LOCATOR character 1 must be a letter from A to R, got 'X' in "
                        "'XX'\"}\n");
    EXPECT_FALSE(r.allGood);
}

// Each line's form picks its method unless the batch or the line names one.
TEST(BatchDefaultsTest, EachDistanceFormKeepsItsOwnMethodUnlessOneIsGiven)
{
    const std::string_view input = "distance JJ JK\n"
                                   "distance 0 0 N 0 0 E 10 0 N 0 0 E\n"
                                   "distance --method iaru JJ JK\n";
    EXPECT_EQ(runBatch(input).output, "1106.104 0.0 180.0\n"
                                      "1112 691 0\n"
                                      "1112.00 1113 0.0\n");
    Settings window;
    window.method = Method::Window;
    EXPECT_EQ(runBatch(input, std::string_view::npos, window).output, "1112 691 0\n"
                                                                      "1112 691 0\n"
                                                                      "1112.00 1113 0.0\n");
}

TEST(BatchDefaultsTest, LongLineErrorTakesTheBatchFormat)
{
    Settings defaults;
    defaults.format = Format::Json;
    const BatchRun r = runBatch(std::string(BatchRunner::MaxLineLength + 1, 'x') + "\n", 1000, defaults);
    EXPECT_EQ(r.output, "{\"line\":1,\"error\":\"line longer than 4096 characters\"}\n");
}

TEST(BatchOutputTest, OutputLargerThanTheBufferArrivesWholeAndInOrder)
{
    std::string input;
    std::string expected;
    // Alternate two results so a lost, repeated or reordered piece shows.
    for (int i = 0; i < 60000; ++i) {
        input += i % 2 ? "corner KG50EI\n" : "corner RR99XX\n";
        expected += i % 2 ? " 30\u00B0 20'E\t 29\u00B0 40'S\n" : " 179\u00B0 55'E\t 89\u00B0 57'N\n";
    }
    ASSERT_GT(expected.size(), BatchRunner::FlushSize);
    const BatchRun r = runBatch(input, 65536);
    EXPECT_EQ(r.output, expected);
    EXPECT_TRUE(r.allGood);
}

} // namespace
} // namespace gridmark::cli
