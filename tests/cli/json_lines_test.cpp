// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark::cli {
namespace {

std::vector<std::string> runLines(std::string_view input, Format format)
{
    std::string output;
    Settings defaults;
    defaults.format = format;
    BatchRunner runner([&](std::string_view bytes) { output += bytes; }, defaults);
    runner.feed(input);
    runner.finish();
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct QuotedCase {
    const char *name;
    std::string line; // one bad command, quoting bytes that need escaping
};

void PrintTo(const QuotedCase &c, std::ostream *os) { *os << c.name; }

class JsonErrorLineTest : public ::testing::TestWithParam<QuotedCase> {};

// Each error line is a JSON object a parser takes, and its reason reads
// back as the text format's own.
TEST_P(JsonErrorLineTest, ParsesAndCarriesTheTextReason)
{
    const std::string input = "corner JJ\n" + GetParam().line + "\n";
    const std::vector<std::string> json = runLines(input, Format::Json);
    const std::vector<std::string> text = runLines(input, Format::Text);
    ASSERT_EQ(json.size(), 2u);
    ASSERT_EQ(text.size(), 2u);

    const std::string textPrefix = "error: line 2: ";
    ASSERT_EQ(text[1].compare(0, textPrefix.size(), textPrefix), 0) << text[1];
    const std::string reason = text[1].substr(textPrefix.size());

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json[1]), &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString() << ": " << json[1];
    ASSERT_TRUE(document.isObject()) << json[1];
    const QJsonObject object = document.object();
    EXPECT_EQ(object.value("line").toInt(), 2);
    EXPECT_EQ(object.value("error").toString().toStdString(), reason);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonErrorLineTest,
    ::testing::Values(QuotedCase{"control_byte", "locator 5\x01,0"},
                      QuotedCase{"escape_byte", "corner JJ00A\x1B"},
                      QuotedCase{"delete_byte", "corner \x7F"},
                      QuotedCase{"latin1_byte", "corner KG50E\xC9"},
                      QuotedCase{"utf8_letter", "corner KG50E\xC3\xA9"},
                      QuotedCase{"byte_order_mark_past_the_start", "\xEF\xBB\xBFlocator 0,0"},
                      QuotedCase{"backslash", "corner \\JJ"},
                      QuotedCase{"quote", "corner \"JJ\""},
                      QuotedCase{"backslash_and_letters_like_an_escape", "corner \\u0041"},
                      QuotedCase{"bad_option_value", "corner --format=x\x02 JJ"},
                      QuotedCase{"unknown_command", "\x80\xFF JJ"}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark::cli
