// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/field_syntax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace gridmark {

// Found by the printer through the argument's namespace.
void PrintTo(const Field &f, std::ostream *os) { *os << (f.quoted ? "quoted " : "bare ") << '[' << f.text << ']'; }

namespace {

Field bare(const char *text) { return {text, false, false, {}}; }
Field quoted(const char *text) { return {text, true, false, {}}; }

// The splitting alone: texts and quotes, not the numbers read from them.
std::vector<Field> split(std::vector<Field> fields)
{
    for (Field &f : fields)
        f.number.reset();
    return fields;
}

struct FieldsCase {
    const char *name;
    const char *bytes;
    int count;
    std::vector<Field> fields;
};

void PrintTo(const FieldsCase &c, std::ostream *os) { *os << c.name; }

class ReadFieldsTest : public ::testing::TestWithParam<FieldsCase> {};

TEST_P(ReadFieldsTest, SplitsAsBothReadersSeeIt)
{
    EXPECT_EQ(split(ReadFields(GetParam().bytes, GetParam().count)), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, ReadFieldsTest,
    ::testing::Values(
        FieldsCase{"crlf_is_one_line_end", "1\r\n\r\n2", 3, {bare("1"), bare(""), bare("2")}},
        FieldsCase{"bare_cr_then_crlf_are_two", "\r\r\n", 3, {bare(""), bare("")}},
        FieldsCase{"lf_then_cr_are_two", "\n\r", 3, {bare(""), bare("")}},
        FieldsCase{"comma_then_line_end_is_empty_field", "1,\r\n2", 3, {bare("1"), bare(""), bare("2")}},
        FieldsCase{"quotes_keep_commas_and_drop_the_tail", "\"a,b\" tail,c", 2, {quoted("a,b"), bare("c")}},
        FieldsCase{"quoted_field_spans_line_ends", "\"two\r\nlines\"\r\n3", 2, {quoted("two\r\nlines"), bare("3")}},
        FieldsCase{"unclosed_quote_runs_to_end", "\"open\r\n4", 2, {quoted("open\r\n4")}},
        FieldsCase{"empty_quotes", "\"\",5", 2, {quoted(""), bare("5")}},
        FieldsCase{"inner_blanks_kept_outer_dropped", " \ta b \t,x", 2, {bare("a b"), bare("x")}},
        FieldsCase{"blanks_then_end_is_no_field", "1\r\n  \t", 2, {bare("1")}},
        FieldsCase{"comma_then_end_is_no_field", "1,", 2, {bare("1")}},
        FieldsCase{"stops_after_count", "1,2,3", 2, {bare("1"), bare("2")}},
        FieldsCase{"empty_bytes", "", 8, {}}),
    [](const auto &row) { return std::string(row.param.name); });

// Pieces of every size read as the whole does, with the pieces ending inside
// a CR LF, a quote or the blanks after a field.
class FieldReaderPiecesTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FieldReaderPiecesTest, PiecesReadAsTheWhole)
{
    const std::string_view bytes = "\"a,b\" tail,\r\n\r\n x y \t,\"q\r\nr\"z\r5\n\r\n 7 \t";
    const std::vector<Field> whole = ReadFields(bytes, 9);
    ASSERT_EQ(whole.size(), 8u);

    FieldReader reader(9, bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += GetParam())
        reader.feed(bytes.substr(at, GetParam()));
    reader.finish();

    EXPECT_EQ(reader.fields(), whole);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FieldReaderPiecesTest, ::testing::Range<std::size_t>(1, 10),
                         [](const auto &row) { return "bytes_" + std::to_string(row.param); });

struct KeepCase {
    const char *name;
    std::string bytes;
    std::size_t keep;
    Field field;
};

void PrintTo(const KeepCase &c, std::ostream *os) { *os << c.name; }

class FieldReaderKeepTest : public ::testing::TestWithParam<KeepCase> {};

// A field longer than the reader keeps is cut, and still reads as the number
// that it wholly is.
TEST_P(FieldReaderKeepTest, KeepsItsLimitAndReadsTheWholeField)
{
    FieldReader reader(2, GetParam().keep);
    reader.feed(GetParam().bytes);
    reader.finish();
    ASSERT_EQ(reader.fields().size(), 2u);
    EXPECT_EQ(reader.fields().front(), GetParam().field);
    EXPECT_EQ(reader.fields().back(), (Field{"next", false, false, {}}));
}

constexpr std::size_t Megabytes3 = 3 << 20;

INSTANTIATE_TEST_SUITE_P(
    Limits, FieldReaderKeepTest,
    ::testing::Values(
        KeepCase{"zero_padded_number", std::string(Megabytes3, '0') + "45\r\nnext", 16,
                 {std::string(16, '0'), false, true, 45}},
        KeepCase{"blanks_after_number_are_no_part", "12" + std::string(Megabytes3, ' ') + ",next", 4,
                 {"12", false, false, 12}},
        KeepCase{"blanks_inside_are_part", "1" + std::string(Megabytes3, '\t') + "x\nnext", 4,
                 {"1\t\t\t", false, true, std::nullopt}},
        KeepCase{"quoted_text", "\"" + std::string(Megabytes3, 'a') + "\"\nnext", 8,
                 {"aaaaaaaa", true, true, std::nullopt}},
        KeepCase{"junk_after_quote_dropped", "\"52\"" + std::string(Megabytes3, 'j') + "\r\nnext", 8,
                 {"52", true, false, 52}},
        KeepCase{"exactly_the_limit", "12345678,next", 8, {"12345678", false, false, 12345678}}),
    [](const auto &row) { return std::string(row.param.name); });

struct NumberCase {
    const char *name;
    const char *text;
    std::optional<double> leading;
    std::optional<double> whole;
};

void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }

const std::string ZeroPadded45 = std::string(100, '0') + "45";
const std::string OnePointNines = "1." + std::string(100, '9');

class NumberReadingTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReadingTest, LeadingAndWholeReadings)
{
    EXPECT_EQ(LeadingNumber(GetParam().text), GetParam().leading);
    EXPECT_EQ(WholeNumber(GetParam().text), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberReadingTest,
    ::testing::Values(NumberCase{"digits", "45", 45, 45}, NumberCase{"blanks_around", " \t7 ", 7, 7},
                      NumberCase{"trailing_letters", "12abc", 12, std::nullopt},
                      NumberCase{"minus_fraction", "-3.5", -3.5, -3.5}, NumberCase{"plus_point_first", "+.5", 0.5, 0.5},
                      NumberCase{"point_last", "5.", 5, 5}, NumberCase{"two_points", "1.2.3", 1.2, std::nullopt},
                      NumberCase{"exponent_is_not_read", "1e5", 1, std::nullopt},
                      NumberCase{"point_alone", ".", std::nullopt, std::nullopt},
                      NumberCase{"sign_alone", "-", std::nullopt, std::nullopt},
                      NumberCase{"blank_after_sign", "- 5", std::nullopt, std::nullopt},
                      NumberCase{"nan", "nan", std::nullopt, std::nullopt},
                      NumberCase{"inf", "inf", std::nullopt, std::nullopt},
                      NumberCase{"inner_blank", "5 5", 5, std::nullopt},
                      NumberCase{"zeros_beyond_every_kept_digit", ZeroPadded45.c_str(), 45, 45},
                      NumberCase{"nines_beyond_every_kept_digit", OnePointNines.c_str(), 2, 2},
                      NumberCase{"empty", "", std::nullopt, std::nullopt}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(NumberReadingTest, DigitsBeyondDoubleReadAsInfinity)
{
    const std::string huge(400, '9');
    EXPECT_EQ(WholeNumber(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(WholeNumber("-" + huge), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(WholeNumber("0." + std::string(400, '0') + "1"), 0.0);
}

struct RoundCase {
    const char *name;
    double value;
    int whole;
};

void PrintTo(const RoundCase &c, std::ostream *os) { *os << c.name; }

class RoundToWholeTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToWholeTest, HalvesAwayFromZeroAndClamps) { EXPECT_EQ(RoundToWhole(GetParam().value), GetParam().whole); }

INSTANTIATE_TEST_SUITE_P(
    Rounding, RoundToWholeTest,
    ::testing::Values(RoundCase{"below_half", 2.49, 2}, RoundCase{"half_up", 0.5, 1}, RoundCase{"half_even_up", 2.5, 3},
                      RoundCase{"negative_half", -0.5, -1}, RoundCase{"negative_small", -0.4, 0},
                      RoundCase{"int_overflow", 3e9, WholeNumberLimit}, RoundCase{"huge", 1e300, WholeNumberLimit},
                      RoundCase{"minus_infinity", -std::numeric_limits<double>::infinity(), -WholeNumberLimit},
                      RoundCase{"nan", std::nan(""), WholeNumberLimit}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
