#include "locfile/location_file.h"

#include "tests/support/filling_save_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <set>

namespace gridmark {
namespace {

const LocationRecord Example{52, 12, 5, 0, 7, 30, true, true};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void PutBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Permission bits do not stop root, so those tests cannot fail there.
bool PermissionsAreEnforced(const QString &dir)
{
    const QString probe = dir + "/probe";
    PutBytes(probe, "x");
    QFile::setPermissions(probe, QFileDevice::ReadOwner);
    std::FILE *f = std::fopen(QFile::encodeName(probe).constData(), "ab");
    if (f)
        std::fclose(f);
    QFile::setPermissions(probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(probe);
    return f == nullptr;
}

TEST(WriterTest, WritesEightBareLinesEachEndedByCrLf)
{
    EXPECT_EQ(LocationFileBytes(Example), "52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n");
    EXPECT_EQ(LocationFileBytes({89, 59, 59, 179, 0, 10, false, false}), "89\r\n59\r\n59\r\n179\r\n0\r\n10\r\n0\r\n0\r\n");
}

TEST(WriterTest, SaveReplacesAnExistingFileWithExactlyTheRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("home.loc");
    PutBytes(path, QByteArray(500, 'x'));

    EXPECT_EQ(SaveLocationFile(path, Example), std::nullopt);
    EXPECT_EQ(FileBytes(path), QByteArray("52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"home.loc"});
}

class RoundTripTest : public ::testing::TestWithParam<LocationRecord> {};

TEST_P(RoundTripTest, LoadReadsBackWhatSaveWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trip.loc");
    const LocationRecord &r = GetParam();
    ASSERT_EQ(SaveLocationFile(path, r), std::nullopt);

    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_FALSE(loaded.fileFailure);
    EXPECT_TRUE(loaded.readFailures.empty());
    const std::array<int, DialSlotCount> want{r.LatDeg, r.LatMin, r.LatSec, r.LongDeg, r.LongMin, r.LongSec};
    for (int i = 0; i < DialSlotCount; ++i) {
        EXPECT_FALSE(loaded.dials.at(i).failure);
        EXPECT_EQ(loaded.dials.at(i).value, want.at(i));
    }
    EXPECT_EQ(loaded.south, r.South);
    EXPECT_EQ(loaded.east, r.East);
}

TEST_P(RoundTripTest, StartupReadsBackWhatSaveWroteAsInitLoc)
{
    QTemporaryDir programDir;
    const LocationRecord &r = GetParam();
    ASSERT_EQ(SaveLocationFile(StartupFilePath(programDir.path()), r), std::nullopt);
    EXPECT_EQ(QFileInfo(StartupFilePath(programDir.path())).fileName(), "init.loc");

    const StartupValues want{{r.LatDeg, r.LatMin, r.LatSec, r.LongDeg, r.LongMin, r.LongSec}, r.South, r.East};
    EXPECT_EQ(ReadForStartup(StartupFilePath(programDir.path())), want);
}

INSTANTIATE_TEST_SUITE_P(Records, RoundTripTest,
                         ::testing::Values(LocationRecord{52, 12, 5, 0, 7, 30, true, true},
                                           LocationRecord{0, 0, 0, 0, 0, 0, false, false},
                                           LocationRecord{89, 59, 59, 179, 59, 59, true, false},
                                           LocationRecord{10, 0, 9, 100, 40, 0, false, true}));

TEST(ReadLimitTest, WhatFollowsTheEighthFieldCostsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.loc");
    PutBytes(path, QByteArray("52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n") + QByteArray(4 << 20, 'x'));
    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_FALSE(loaded.fileFailure);
    EXPECT_TRUE(loaded.readFailures.empty());
    EXPECT_EQ(loaded.dials[5].value, 30);
    EXPECT_TRUE(loaded.east);
}

enum class Where { MissingFile, MissingFolder, Folder, FileAsFolder, NameTooLong, EmptyName };

struct PathCase {
    const char *name;
    Where where;
    FailureKind readKind;
    std::optional<FailureKind> writeKind;  // none: the save succeeds
};

void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }

QString PathFor(Where where, const QTemporaryDir &dir)
{
    switch (where) {
    case Where::MissingFile: return dir.filePath("missing.loc");
    case Where::MissingFolder: return dir.filePath("no_folder/a.loc");
    case Where::Folder: QDir(dir.path()).mkdir("folder.loc"); return dir.filePath("folder.loc");
    case Where::FileAsFolder: PutBytes(dir.filePath("plain"), "1"); return dir.filePath("plain/a.loc");
    case Where::NameTooLong: return dir.filePath(QString(300, 'n') + ".loc");
    case Where::EmptyName: return {};
    }
    return {};
}

class PathFailureTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathFailureTest, LoadReportsOneFailureOfTheRightKind)
{
    QTemporaryDir dir;
    const QString path = PathFor(GetParam().where, dir);
    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_TRUE(loaded.fileFailure);
    EXPECT_EQ(loaded.fileFailure->kind, GetParam().readKind);
    EXPECT_EQ(loaded.fileFailure->path, path.toStdString());
    EXPECT_TRUE(loaded.readFailures.empty());
}

TEST_P(PathFailureTest, StartupFallsBackToZeroNorthWest)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadForStartup(PathFor(GetParam().where, dir)), (StartupValues{{0, 0, 0, 0, 0, 0}, false, false}));
}

TEST_P(PathFailureTest, SaveReportsOneFailureOrCreatesTheFile)
{
    QTemporaryDir dir;
    const QString path = PathFor(GetParam().where, dir);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const std::optional<Failure> failure = SaveLocationFile(path, Example);
    if (!GetParam().writeKind) {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(FileBytes(path).toStdString(), LocationFileBytes(Example));
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, *GetParam().writeKind);
    EXPECT_EQ(failure->action, FileAction::Write);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathFailureTest,
    ::testing::Values(
        PathCase{"missing_file", Where::MissingFile, FailureKind::FileNotFound, std::nullopt},
        PathCase{"missing_folder", Where::MissingFolder, FailureKind::PathNotFound, FailureKind::PathNotFound},
        PathCase{"folder_instead_of_file", Where::Folder, FailureKind::AccessDenied, FailureKind::AccessDenied},
        PathCase{"file_as_folder", Where::FileAsFolder, FailureKind::PathNotFound, FailureKind::PathNotFound},
        PathCase{"name_too_long", Where::NameTooLong, FailureKind::BadFileName, FailureKind::BadFileName},
        PathCase{"empty_name", Where::EmptyName, FailureKind::BadFileName, FailureKind::BadFileName}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(PermissionTest, UnreadableFileIsAccessDeniedForLoadAndZeroAtStartup)
{
    QTemporaryDir dir;
    if (!PermissionsAreEnforced(dir.path()))
        GTEST_SKIP() << "permission bits are not enforced for this user";
    const QString path = dir.filePath("secret.loc");
    PutBytes(path, "52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n");
    QFile::setPermissions(path, {});

    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_TRUE(loaded.fileFailure);
    EXPECT_EQ(loaded.fileFailure->kind, FailureKind::AccessDenied);
    EXPECT_EQ(ReadForStartup(path), (StartupValues{{0, 0, 0, 0, 0, 0}, false, false}));
}

TEST(PermissionTest, ReadOnlyTargetIsAccessDeniedAndKeepsItsBytes)
{
    QTemporaryDir dir;
    if (!PermissionsAreEnforced(dir.path()))
        GTEST_SKIP() << "permission bits are not enforced for this user";
    const QString path = StartupFilePath(dir.path());
    const QByteArray old("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n");
    PutBytes(path, old);
    QFile::setPermissions(path, QFileDevice::ReadOwner);

    const std::optional<Failure> failure = SaveLocationFile(path, Example);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, FailureKind::AccessDenied);
    EXPECT_EQ(FileBytes(path), old);
}

TEST(PermissionTest, ReadOnlyFolderIsAccessDeniedAndCreatesNothing)
{
    QTemporaryDir dir;
    if (!PermissionsAreEnforced(dir.path()))
        GTEST_SKIP() << "permission bits are not enforced for this user";
    QDir(dir.path()).mkdir("locked");
    const QString folder = dir.filePath("locked");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const std::optional<Failure> failure = SaveLocationFile(folder + "/a.loc", Example);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, FailureKind::AccessDenied);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

class DiskFullTest : public ::testing::TestWithParam<qint64> {};

TEST_P(DiskFullTest, FailingSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("home.loc");
    const QByteArray old("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n");
    PutBytes(path, old);
    const qint64 room = GetParam();
    const auto fills = [room](const QString &p) { return std::make_unique<FillingSaveFile>(p, room); };

    const std::optional<Failure> failure = SaveLocationFile(path, Example, fills);
    const auto length = static_cast<qint64>(LocationFileBytes(Example).size());
    if (room < length) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, FailureKind::DiskFull);
        EXPECT_EQ(FileBytes(path), old);
    } else {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(FileBytes(path).toStdString(), LocationFileBytes(Example));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"home.loc"});
}

// Every length from nothing written to the whole file.
INSTANTIATE_TEST_SUITE_P(EveryByte, DiskFullTest,
                         ::testing::Range<qint64>(0, static_cast<qint64>(LocationFileBytes(Example).size()) + 1));

TEST(DiskFullTest, RealFullDeviceIsReportedAsDiskFull)
{
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full here";
    EXPECT_EQ(WriteLocationRecord(full, Example), FailureKind::DiskFull);
}

TEST(DescribeTest, NamesTheFileAndTheReason)
{
    EXPECT_EQ(Describe({FailureKind::FileNotFound, FileAction::Read, "/home/x/a.loc", -1, {}}),
              "Could not open \"/home/x/a.loc\": the file does not exist.");
    EXPECT_EQ(Describe({FailureKind::ValueNotValidForDial, FileAction::Read, "/home/x/a.loc", 0, "95"}),
              "The value for latitude degrees in \"/home/x/a.loc\", 95, is not valid: it must be a whole number "
              "from 0 to 89.");
}

TEST(DescribeTest, EveryKindReadsDifferentlyAndNamesTheFile)
{
    std::set<std::string> texts;
    const std::array kinds{FailureKind::FileNotFound, FailureKind::PathNotFound,         FailureKind::AccessDenied,
                           FailureKind::BadFileName,  FailureKind::ReadPastEnd,          FailureKind::FileNotOpen,
                           FailureKind::NotANumber,   FailureKind::ValueNotValidForDial, FailureKind::DiskFull,
                           FailureKind::ReadFailed,   FailureKind::WriteFailed};
    for (const FailureKind kind : kinds) {
        const std::string text = Describe({kind, FileAction::Read, "/tmp/q.loc", 3, "x"});
        EXPECT_NE(text.find("\"/tmp/q.loc\""), std::string::npos) << text;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), kinds.size());
}

struct ShownCase {
    const char *name;
    std::string value;
    std::string shown;
};

void PrintTo(const ShownCase &c, std::ostream *os) { *os << c.name; }

class ShownValueTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownValueTest, ValueShowsEscapedAndCutAfterItsLimit)
{
    EXPECT_EQ(Describe({FailureKind::NotANumber, FileAction::Read, "a.loc", 1, GetParam().value}),
              "The value for latitude minutes in \"a.loc\", \"" + GetParam().shown + "\", is not a number.");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShownValueTest,
    ::testing::Values(
        ShownCase{"limit_shown_whole", std::string(ShownValueLength, 'z'), std::string(ShownValueLength, 'z')},
        ShownCase{"one_over_cut", std::string(ShownValueLength, 'z') + "y", std::string(ShownValueLength, 'z') + "..."},
        ShownCase{"line_ends_escaped", "unterminated\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6",
                  "unterminated\\r\\n1\\r\\n2\\r\\n3\\r\\n4..."},
        ShownCase{"control_bytes_as_hex", std::string("\x01\t\x1f\x7f", 4), "\\x01\\x09\\x1F\\x7F"},
        ShownCase{"printable_ends_kept", " ~", " ~"}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(DescribeTest, ControlCharactersInTheFileNameShowEscaped)
{
    EXPECT_EQ(Describe({FailureKind::FileNotFound, FileAction::Read, "/tmp/two\nlines.loc", -1, {}}),
              "Could not open \"/tmp/two\\nlines.loc\": the file does not exist.");
}

TEST(DescribeTest, LongValueIsShortened)
{
    const std::string text = Describe({FailureKind::NotANumber, FileAction::Read, "a.loc", 1, std::string(500, 'z')});
    EXPECT_LT(text.size(), 120u) << text;
}

} // namespace
} // namespace gridmark
