// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/location_file.h"

#include "tests/support/filling_save_file.h"
#include "tests/support/special_files.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <set>

#include <unistd.h>

namespace gridmark {
namespace {

// The record's two flags, by the hemisphere they mean.
constexpr bool South = true, North = false;
constexpr bool East = true, West = false;

const LocationRecord Example{52, 12, 5, 0, 7, 30, South, East};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Permission bits do not stop root, so those tests cannot fail there.
bool permissionsAreEnforced(const QString &dir)
{
    const QString probe = dir + "/probe";
    putBytes(probe, "x");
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
    EXPECT_EQ(LocationFileBytes({89, 59, 59, 179, 0, 10, North, West}), "89\r\n59\r\n59\r\n179\r\n0\r\n10\r\n0\r\n0\r\n");
}

TEST(WriterTest, SaveReplacesAnExistingFileWithExactlyTheRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("home.loc");
    putBytes(path, QByteArray(500, 'x'));

    EXPECT_EQ(SaveLocationFile(path, Example), std::nullopt);
    EXPECT_EQ(fileBytes(path), QByteArray("52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n"));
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
                         ::testing::Values(LocationRecord{52, 12, 5, 0, 7, 30, South, East},
                                           LocationRecord{0, 0, 0, 0, 0, 0, North, West},
                                           LocationRecord{89, 59, 59, 179, 59, 59, South, West},
                                           LocationRecord{10, 0, 9, 100, 40, 0, North, East}));

TEST(ReadLimitTest, WhatFollowsTheEighthFieldCostsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.loc");
    putBytes(path, QByteArray("52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n") + QByteArray(4 << 20, 'x'));
    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_FALSE(loaded.fileFailure);
    EXPECT_TRUE(loaded.readFailures.empty());
    EXPECT_EQ(loaded.dials[5].value, 30);
    EXPECT_TRUE(loaded.east);
}

// Files far larger than any location file, made here: the readers take
// them as a stream and read them as the field rules say, wherever the bytes
// fall.
struct LargeCase {
    const char *name;
    std::string bytes;
    StartupValues startup;
    std::array<int, DialSlotCount> load;
    bool loadSouth;
    bool loadEast;
};

void PrintTo(const LargeCase &c, std::ostream *os) { *os << c.name; }

constexpr std::size_t Megabytes3 = 3 << 20;
const std::string PlainTail = "12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n";

// The seven values of the plain file, then `padding` blanks before the
// eighth, "10", whose first digit lands at byte `at`.
std::string eighthValueAt(std::size_t at)
{
    const std::string seven = "52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n";
    return seven + std::string(at - seven.size(), ' ') + "10\r\n" + std::string(Megabytes3, 'x');
}

class LargeFileTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeFileTest, BothReadersReadTheWholeFieldRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.loc");
    putBytes(path, QByteArray::fromStdString(GetParam().bytes));

    EXPECT_EQ(ReadForStartup(path), GetParam().startup);

    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_FALSE(loaded.fileFailure);
    EXPECT_TRUE(loaded.readFailures.empty()) << loaded.readFailures.size() << " fields missing";
    for (int i = 0; i < DialSlotCount; ++i) {
        EXPECT_FALSE(loaded.dials.at(i).failure) << Describe(*loaded.dials.at(i).failure);
        EXPECT_EQ(loaded.dials.at(i).value, GetParam().load.at(i)) << "dial " << i;
    }
    EXPECT_EQ(loaded.south, GetParam().loadSouth);
    EXPECT_EQ(loaded.east, GetParam().loadEast);
}

INSTANTIATE_TEST_SUITE_P(
    OnTheFly, LargeFileTest,
    ::testing::Values(
        LargeCase{"blanks_before_the_first_value", std::string(65535, ' ') + "45\r\n" + PlainTail,
                  {{45, 12, 5, 0, 7, 30}, South, East}, {45, 12, 5, 0, 7, 30}, South, East},
        LargeCase{"megabytes_of_blanks_first", std::string(Megabytes3, ' ') + "45\r\n" + PlainTail,
                  {{45, 12, 5, 0, 7, 30}, South, East}, {45, 12, 5, 0, 7, 30}, South, East},
        LargeCase{"eighth_value_across_byte_65536", eighthValueAt(65535),
                  {{52, 12, 5, 0, 7, 30}, South, West}, {52, 12, 5, 0, 7, 30}, South, West},
        LargeCase{"junk_after_a_closing_quote", "\"52\"" + std::string(Megabytes3, 'j') + "\r\n" + PlainTail,
                  {{52, 12, 5, 0, 7, 30}, South, East}, {52, 12, 5, 0, 7, 30}, South, East},
        LargeCase{"zero_padded_value", std::string(Megabytes3, '0') + "45\r\n" + PlainTail,
                  {{0, 12, 5, 0, 7, 30}, South, East}, {45, 12, 5, 0, 7, 30}, South, East}),
    [](const auto &row) { return std::string(row.param.name); });

// What is not a regular file is never read or replaced, and a reader never
// waits on it.
enum class Node { NamedPipe, Socket, Device };

struct NodeCase {
    const char *name;
    Node node;
};

void PrintTo(const NodeCase &c, std::ostream *os) { *os << c.name; }

class SpecialFileTest : public ::testing::TestWithParam<NodeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("special.loc");
        const std::string name = path_.toStdString();
        switch (GetParam().node) {
        case Node::NamedPipe: ASSERT_TRUE(makeNamedPipe(name)); break;
        case Node::Socket: ASSERT_TRUE(makeSocketFile(name)); break;
        case Node::Device:
            // A user who may not make a device cannot replace /dev/null either.
            if (!makeNullDevice(name)) {
                if (geteuid() == 0)
                    GTEST_SKIP() << "no device node can be made here";
                path_ = "/dev/null";
            }
            break;
        }
        kind_ = fileKind(path_.toStdString());
        ASSERT_NE(kind_, 0u);
        before_ = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }

    void TearDown() override
    {
        if (path_.isEmpty())
            return;
        EXPECT_EQ(fileKind(path_.toStdString()), kind_) << "the node was replaced";
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before_);
    }

    QTemporaryDir dir_;
    QString path_;
    unsigned kind_ = 0;
    QStringList before_;
};

TEST_P(SpecialFileTest, LoadRefusesItWithOneFailure)
{
    PipeRescue rescue(path_.toStdString());
    const LoadedFile loaded = ReadForLoad(path_);
    ASSERT_FALSE(rescue.finish()) << "the reader waited for a writer";
    ASSERT_TRUE(loaded.fileFailure);
    EXPECT_EQ(loaded.fileFailure->kind, FailureKind::NotRegularFile);
    EXPECT_TRUE(loaded.readFailures.empty());
}

TEST_P(SpecialFileTest, StartupReadsItAsEmpty)
{
    PipeRescue rescue(path_.toStdString());
    const StartupValues values = ReadForStartup(path_);
    ASSERT_FALSE(rescue.finish()) << "the reader waited for a writer";
    EXPECT_EQ(values, (StartupValues{{0, 0, 0, 0, 0, 0}, North, West}));
}

TEST_P(SpecialFileTest, SaveRefusesToReplaceIt)
{
    const std::optional<Failure> failure = SaveLocationFile(path_, Example);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, FailureKind::NotRegularFile);
    EXPECT_EQ(Describe(*failure), "Could not save \"" + path_.toStdString() +
                                      "\": it is not a regular file. Any file of that name is unchanged.");
}

INSTANTIATE_TEST_SUITE_P(Nodes, SpecialFileTest,
                         ::testing::Values(NodeCase{"named_pipe", Node::NamedPipe}, NodeCase{"socket", Node::Socket},
                                           NodeCase{"device", Node::Device}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST(LinkTest, LinkToAFileIsReadAndWrittenThrough)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.loc");
    const QString link = dir.filePath("link.loc");
    putBytes(target, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n");
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_EQ(ReadForStartup(link), (StartupValues{{1, 2, 3, 4, 5, 6}, North, West}));
    ASSERT_EQ(SaveLocationFile(link, Example), std::nullopt);

    EXPECT_EQ(fileKind(link.toStdString()), unsigned(S_IFLNK));
    EXPECT_EQ(fileBytes(target).toStdString(), LocationFileBytes(Example));
    EXPECT_FALSE(ReadForLoad(link).fileFailure);
    EXPECT_EQ(ReadForLoad(link).dials[5].value, 30);
}

enum class Where { MissingFile, MissingFolder, Folder, FileAsFolder, NameTooLong, EmptyName, NulInName, ProcFolder };

struct PathCase {
    const char *name;
    Where where;
    FailureKind readKind;
    std::optional<FailureKind> writeKind;  // none: the save succeeds
};

void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }

QString pathFor(Where where, const QTemporaryDir &dir)
{
    switch (where) {
    case Where::MissingFile: return dir.filePath("missing.loc");
    case Where::MissingFolder: return dir.filePath("no_folder/a.loc");
    case Where::Folder: QDir(dir.path()).mkdir("folder.loc"); return dir.filePath("folder.loc");
    case Where::FileAsFolder: putBytes(dir.filePath("plain"), "1"); return dir.filePath("plain/a.loc");
    case Where::NameTooLong: return dir.filePath(QString(300, 'n') + ".loc");
    case Where::EmptyName: return {};
    // The system would take the name as cut short at the NUL.
    case Where::NulInName: return dir.filePath("home") + QChar(0) + QStringLiteral("x.loc");
    // A folder that exists and takes no new file.
    case Where::ProcFolder: return QStringLiteral("/proc/x.loc");
    }
    return {};
}

class PathFailureTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathFailureTest, LoadReportsOneFailureOfTheRightKind)
{
    QTemporaryDir dir;
    const QString path = pathFor(GetParam().where, dir);
    const LoadedFile loaded = ReadForLoad(path);
    ASSERT_TRUE(loaded.fileFailure);
    EXPECT_EQ(loaded.fileFailure->kind, GetParam().readKind);
    EXPECT_EQ(loaded.fileFailure->path, path.toStdString());
    EXPECT_TRUE(loaded.readFailures.empty());
}

TEST_P(PathFailureTest, StartupFallsBackToZeroNorthWest)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadForStartup(pathFor(GetParam().where, dir)), (StartupValues{{0, 0, 0, 0, 0, 0}, North, West}));
}

TEST_P(PathFailureTest, SaveReportsOneFailureOrCreatesTheFile)
{
    QTemporaryDir dir;
    const QString path = pathFor(GetParam().where, dir);
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const std::optional<Failure> failure = SaveLocationFile(path, Example);
    if (!GetParam().writeKind) {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(fileBytes(path).toStdString(), LocationFileBytes(Example));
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
        PathCase{"empty_name", Where::EmptyName, FailureKind::BadFileName, FailureKind::BadFileName},
        PathCase{"nul_in_name", Where::NulInName, FailureKind::BadFileName, FailureKind::BadFileName},
        // Root meets the folder's own refusal; anyone else is refused by its permissions first.
        PathCase{"folder_that_takes_no_file", Where::ProcFolder, FailureKind::FileNotFound,
                 geteuid() == 0 ? FailureKind::CannotCreate : FailureKind::AccessDenied}),
    [](const auto &row) { return std::string(row.param.name); });

// Makes the file or folder the ordinary user's, as when they made it.
bool giveToUser(const QString &path)
{
    return geteuid() != 0 || ::chown(QFile::encodeName(path).constData(), UnprivilegedUser, UnprivilegedGroup) == 0;
}

// A folder of the ordinary user's own, inside one they may enter, where each
// test sets up what it then checks as that user (see runUnprivileged).
class PermissionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const auto enter =
            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath("mine");
        ASSERT_TRUE(QFile::setPermissions(dir_.path(), all | enter));
        ASSERT_TRUE(QDir(dir_.path()).mkdir("mine"));
        ASSERT_TRUE(giveToUser(folder_));
        if (geteuid() != 0 && !permissionsAreEnforced(folder_))
            GTEST_SKIP() << "permission bits are not enforced for this user";
    }

    // Runs `check` as the ordinary user and fails with what it reports;
    // false, with the test skipped, when it cannot run as one.
    bool checkAsUser(const std::function<std::string()> &check)
    {
        const std::optional<std::string> problem = runUnprivileged(check);
        if (!problem) {
            [] { GTEST_SKIP() << "cannot run as an ordinary user here"; }();
            return false;
        }
        EXPECT_EQ(*problem, "");
        return true;
    }

    QTemporaryDir dir_;
    QString folder_;
};

TEST_F(PermissionTest, UnreadableFileIsAccessDeniedForLoadAndZeroAtStartup)
{
    const QString path = folder_ + "/secret.loc";
    putBytes(path, "52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n");
    ASSERT_TRUE(giveToUser(path));
    QFile::setPermissions(path, {});

    checkAsUser([&]() -> std::string {
        const LoadedFile loaded = ReadForLoad(path);
        if (!loaded.fileFailure || loaded.fileFailure->kind != FailureKind::AccessDenied)
            return "Load: " + (loaded.fileFailure ? Describe(*loaded.fileFailure) : std::string("no failure"));
        if (!(ReadForStartup(path) == StartupValues{{0, 0, 0, 0, 0, 0}, North, West}))
            return "start-up read the file";
        return {};
    });
}

TEST_F(PermissionTest, ReadOnlyTargetIsAccessDeniedAndKeepsItsBytes)
{
    const QString path = StartupFilePath(folder_);
    const QByteArray old("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n");
    putBytes(path, old);
    ASSERT_TRUE(giveToUser(path));
    QFile::setPermissions(path, QFileDevice::ReadOwner);

    if (!checkAsUser([&]() -> std::string {
            const std::optional<Failure> failure = SaveLocationFile(path, Example);
            if (!failure || failure->kind != FailureKind::AccessDenied)
                return failure ? Describe(*failure) : "saved over a read-only file";
            return {};
        }))
        return;
    EXPECT_EQ(fileBytes(path), old);
}

TEST_F(PermissionTest, ReadOnlyFolderIsAccessDeniedAndCreatesNothing)
{
    const QString folder = folder_ + "/locked";
    ASSERT_TRUE(QDir(folder_).mkdir("locked"));
    ASSERT_TRUE(giveToUser(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const bool ran = checkAsUser([&]() -> std::string {
        const std::optional<Failure> failure = SaveLocationFile(folder + "/a.loc", Example);
        if (!failure || failure->kind != FailureKind::AccessDenied)
            return failure ? Describe(*failure) : "saved into a read-only folder";
        return {};
    });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (ran) {
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

// An existing file the user may write, in a folder where no new file can be
// made: the save writes it in place.
struct InPlaceCase {
    const char *name;
    std::optional<qint64> room;  // bytes the disk takes; none: enough
};

void PrintTo(const InPlaceCase &c, std::ostream *os) { *os << c.name; }

class InPlaceTest : public PermissionTest, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(InPlaceTest, WritableFileInAFolderThatTakesNoNewFile)
{
    const QString folder = folder_ + "/locked";
    ASSERT_TRUE(QDir(folder_).mkdir("locked"));
    const QString path = folder + "/home.loc";
    putBytes(path, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n");
    ASSERT_TRUE(giveToUser(folder) && giveToUser(path));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const std::optional<qint64> room = GetParam().room;
    const bool ran = checkAsUser([&]() -> std::string {
        SaveFileFactory fills;
        if (room)
            fills = [&](const QString &p) { return std::make_unique<FillingSaveFile>(p, *room); };
        const std::optional<Failure> failure = SaveLocationFile(path, Example, fills);
        if (!room)
            return failure ? "the save failed: " + Describe(*failure) : std::string();
        if (!failure || failure->kind != FailureKind::DiskFull)
            return "no disk-full failure";
        // Written in place, the old bytes are not kept: the box must not say they are.
        if (Describe(*failure).find("unchanged") != std::string::npos)
            return "the box promises what it cannot keep: " + Describe(*failure);
        return {};
    });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (ran && !room) {
        EXPECT_EQ(fileBytes(path).toStdString(), LocationFileBytes(Example));
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"home.loc"});
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, InPlaceTest,
                         ::testing::Values(InPlaceCase{"replaces_it", std::nullopt},
                                           InPlaceCase{"disk_full_half_way", 10}),
                         [](const auto &row) { return std::string(row.param.name); });

class DiskFullTest : public ::testing::TestWithParam<qint64> {};

TEST_P(DiskFullTest, FailingSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("home.loc");
    const QByteArray old("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n0\r\n0\r\n");
    putBytes(path, old);
    const qint64 room = GetParam();
    const auto fills = [room](const QString &p) { return std::make_unique<FillingSaveFile>(p, room); };

    const std::optional<Failure> failure = SaveLocationFile(path, Example, fills);
    const auto length = static_cast<qint64>(LocationFileBytes(Example).size());
    if (room < length) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->kind, FailureKind::DiskFull);
        EXPECT_EQ(fileBytes(path), old);
    } else {
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(fileBytes(path).toStdString(), LocationFileBytes(Example));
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
                           FailureKind::ReadFailed,   FailureKind::WriteFailed,          FailureKind::NotRegularFile,
                           FailureKind::ReadOnlyFileSystem, FailureKind::CannotCreate};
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
