// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/location_file.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

namespace gridmark {
namespace {

constexpr std::nullopt_t Keeps = std::nullopt;  // start-up leaves the dial as it is
// The two flags of the readers' results, by the hemisphere they mean.
constexpr bool South = true, North = false;
constexpr bool East = true, West = false;

// What Load does to one dial: assign `value`, or show a failure of `failure`.
struct Dial {
    int value = 0;
    std::optional<FailureKind> failure;
};

Dial v(int value) { return {value, std::nullopt}; }
const Dial OffDial{0, FailureKind::ValueNotValidForDial};
const Dial NotNumber{0, FailureKind::NotANumber};

struct ReaderCase {
    const char *name;
    const char *file;
    StartupValues startup;
    std::array<Dial, DialSlotCount> load;
    bool loadSouth;
    bool loadEast;
    int fieldsInFile;  // Load reports each of the rest as read past the end
};

void PrintTo(const ReaderCase &c, std::ostream *os) { *os << c.name; }

QString fixturePath(const char *file) { return QStringLiteral(GRIDMARK_FIXTURES_DIR "/") + QString::fromUtf8(file); }

const StartupValues PlainStartup{{52, 12, 5, 0, 7, 30}, South, East};
const std::array<Dial, DialSlotCount> PlainLoad{v(52), v(12), v(5), v(0), v(7), v(30)};

ReaderCase readsAsPlain(const char *name, const char *file) { return {name, file, PlainStartup, PlainLoad, South, East, 8}; }

class ReadersTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReadersTest, StartupAssignsWhatTheFileSays)
{
    EXPECT_EQ(ReadForStartup(fixturePath(GetParam().file)), GetParam().startup);
}

TEST_P(ReadersTest, LoadAssignsOrReportsEachSlot)
{
    const ReaderCase &c = GetParam();
    const QString path = fixturePath(c.file);
    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_FALSE(loaded.fileFailure);

    ASSERT_EQ(loaded.readFailures.size(), static_cast<std::size_t>(LocationSlotCount - c.fieldsInFile));
    for (std::size_t i = 0; i < loaded.readFailures.size(); ++i) {
        EXPECT_EQ(loaded.readFailures[i].kind, FailureKind::ReadPastEnd);
        EXPECT_EQ(loaded.readFailures[i].slot, c.fieldsInFile + static_cast<int>(i));
        EXPECT_EQ(loaded.readFailures[i].path, path.toStdString());
    }

    for (int i = 0; i < DialSlotCount; ++i) {
        SCOPED_TRACE(i);
        const LoadStep &step = loaded.dials.at(i);
        const Dial &want = c.load.at(i);
        if (want.failure) {
            ASSERT_TRUE(step.failure);
            EXPECT_EQ(step.failure->kind, *want.failure);
            EXPECT_EQ(step.failure->slot, i);
            EXPECT_EQ(step.failure->path, path.toStdString());
        } else {
            EXPECT_FALSE(step.failure) << Describe(*step.failure);
            EXPECT_EQ(step.value, want.value);
        }
    }
    EXPECT_EQ(loaded.south, c.loadSouth);
    EXPECT_EQ(loaded.east, c.loadEast);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadersTest,
    ::testing::Values(
        readsAsPlain("plain", "plain.loc"), readsAsPlain("commas_on_one_line", "commas_on_one_line.loc"),
        readsAsPlain("blanks_around", "blanks_around.loc"), readsAsPlain("quoted", "quoted.loc"),
        readsAsPlain("bare_lf", "bare_lf.loc"), readsAsPlain("bare_cr", "bare_cr.loc"),
        readsAsPlain("lines_after_eighth", "lines_after_eighth.loc"),
        ReaderCase{"five_lines", "five_lines.loc", {{52, 12, 5, 0, 7, 0}, North, West},
                   {v(52), v(12), v(5), v(0), v(7), v(0)}, North, West, 5},
        ReaderCase{"first_out_of_range", "first_out_of_range.loc", {{Keeps, 12, 5, 0, 7, 30}, South, East},
                   {OffDial, v(12), v(5), v(0), v(7), v(30)}, South, East, 8},
        ReaderCase{"seventeen_characters", "seventeen_characters.loc", {{4, 12, 5, 0, 7, 30}, South, East},
                   {v(45), v(12), v(5), v(0), v(7), v(30)}, South, East, 8},
        ReaderCase{"flags_two", "flags_two.loc", {PlainStartup.dials, North, West}, PlainLoad, North, West, 8},
        ReaderCase{"flags_one_point_two", "flags_one_point_two.loc", {PlainStartup.dials, South, East}, PlainLoad,
                   North, West, 8},
        ReaderCase{"flags_empty", "flags_empty.loc", {PlainStartup.dials, North, West}, PlainLoad, North, West, 8},
        ReaderCase{"flags_missing", "flags_missing.loc", {PlainStartup.dials, North, West}, PlainLoad, North, West,
                   6},
        ReaderCase{"empty", "empty.loc", {{0, 0, 0, 0, 0, 0}, North, West}, {v(0), v(0), v(0), v(0), v(0), v(0)},
                   North, West, 0},
        ReaderCase{"not_numbers", "not_numbers.loc", {{12, 0, 1, 0, 0, 30}, North, East},
                   {NotNumber, NotNumber, NotNumber, NotNumber, NotNumber, v(30)}, North, East, 8},
        ReaderCase{"signs_huge_and_halves", "signs_huge_and_halves.loc", {{Keeps, Keeps, 5, 179, Keeps, 1}, South, East},
                   {OffDial, OffDial, v(5), v(179), OffDial, v(1)}, North, East, 8},
        ReaderCase{"zero_forms", "zero_forms.loc", {{0, 0, 0, 0, 0, 0}, North, West},
                   {v(0), v(0), v(0), v(0), v(0), v(0)}, North, West, 8},
        // Quotes make a text, and an empty text is no number, unlike an empty line.
        ReaderCase{"quoted_empty", "quoted_empty.loc", {{52, 0, 5, 0, 7, 30}, North, East},
                   {v(52), NotNumber, v(5), v(0), v(7), v(30)}, North, East, 8}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(ReadersTest, OutOfRangeFailureCarriesTheValueAsWritten)
{
    const LoadedFile loaded = ReadForLoad(fixturePath("first_out_of_range.loc"));
    ASSERT_TRUE(loaded.dials[0].failure);
    EXPECT_EQ(loaded.dials[0].failure->value, "95");
}

TEST(ReadersTest, MissingFileIsSilentAtStartupAndOneFailureForLoad)
{
    const QString path = fixturePath("no_such_file.loc");
    EXPECT_EQ(ReadForStartup(path), (StartupValues{{0, 0, 0, 0, 0, 0}, North, West}));

    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_TRUE(loaded.fileFailure);
    EXPECT_EQ(loaded.fileFailure->kind, FailureKind::FileNotFound);
    EXPECT_TRUE(loaded.readFailures.empty());
}

} // namespace
} // namespace gridmark
