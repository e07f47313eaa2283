// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// Whole files, written here through the netCDF library: the small world
// loads; a missing folder, a truncated file, a missing variable, a count
// past its array and an index out of range each give their one sentence
// and no land.

#include "coastline/coastline.h"
#include "gshhg_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace gridmark::coastline {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder, fills it with fixture files, and checks what LoadCoastlines
// makes of them. The good world is checked for its polygons, shorelines and borders; the damaged
// ones for the text of the problem and for empty results. Shore damage is driven by a table in
// which each row writes its own bad file and names the phrase expected in the message. The last
// test covers how the data folder is chosen and changes the process environment, which it puts
// back afterwards.
class Folder : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("gridmark-coastline-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier process that had the same id.
        fs::remove_all(folder_);
        // The name of a parameterized test contains a slash, as in
        // "GivesOneSentenceAndNoLand/truncated", so the path can be two levels deep and needs the
        // parents created too.
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The letter l in both file names must agree with the Low resolution that load() asks for.
    std::string shoreFile() const { return (folder_ / "binned_GSHHS_l.nc").string(); }
    std::string borderFile() const { return (folder_ / "binned_border_l.nc").string(); }
    Coastlines load() const { return LoadCoastlines(Resolution::Low, folder_.string()); }

    fs::path folder_;
};

TEST_F(Folder, SmallWorldLoadsLandLakeShoresAndNationalBorders) {
    fixture::WriteShoreFile(shoreFile(), fixture::SmallWorldShore());
    fixture::WriteBorderFile(borderFile(), fixture::SmallWorldBorders());
    const Coastlines world = load();
    EXPECT_EQ(world.problem, "");
    // The land of bin 0, the whole of bin 1, then the lake. The lake must follow the land it lies
    // in, since a later polygon paints over an earlier one.
    ASSERT_EQ(world.polygons.size(), 3u);
    EXPECT_EQ(world.polygons[0].level, Level::Land);
    EXPECT_EQ(world.polygons[1].level, Level::Land);
    EXPECT_EQ(world.polygons[2].level, Level::Lake);
    // Shorelines hold just the stored segments, with 3 and 5 points; the bin edges that close the
    // land polygons are not among them.
    ASSERT_EQ(world.shorelines.size(), 2u);
    EXPECT_EQ(world.shorelines[0].points.size(), 3u);
    EXPECT_EQ(world.shorelines[1].points.size(), 5u);
    // Only the national border of bin 1, not its internal one.
    ASSERT_EQ(world.borders.size(), 1u);
    // Bin 1 starts at 90 E, and offsets 0 and 65535 must land exactly on its edges, so that lines
    // meet those of the next bin without a gap.
    EXPECT_EQ(world.borders[0].points.front().Lon, 90.0);
    EXPECT_EQ(world.borders[0].points.back().Lon, 180.0);
}

TEST_F(Folder, MissingFolderNamesThePackage) {
    const Coastlines world = LoadCoastlines(Resolution::Low, (folder_ / "nowhere").string());
    EXPECT_NE(world.problem.find("gmt-gshhg-low"), std::string::npos) << world.problem;
    EXPECT_TRUE(world.polygons.empty());
    EXPECT_TRUE(world.shorelines.empty());
    EXPECT_TRUE(world.borders.empty());
}

TEST_F(Folder, MissingResolutionNamesThePackage) {
    // The folder exists and holds a valid crude file, so only the low one is absent; the message
    // must still name the package.
    fixture::WriteShoreFile((folder_ / "binned_GSHHS_c.nc").string(), fixture::SmallWorldShore());
    const Coastlines world = load();
    EXPECT_NE(world.problem.find("gmt-gshhg-low"), std::string::npos) << world.problem;
    EXPECT_TRUE(world.polygons.empty());
}

TEST_F(Folder, BordersStillLoadWhenTheShoreFileIsDamaged) {
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() runs.
    std::ofstream(shoreFile()) << "not a netCDF file\n";
    fixture::WriteBorderFile(borderFile(), fixture::SmallWorldBorders());
    const Coastlines world = load();
    EXPECT_NE(world.problem.find("cannot be read"), std::string::npos) << world.problem;
    EXPECT_TRUE(world.polygons.empty());
    EXPECT_TRUE(world.shorelines.empty());
    // The problem reported for the shore must not discard borders read from a good file.
    EXPECT_EQ(world.borders.size(), 1u);
}

// One row of the table: write puts the damaged file at the given path, reason is a part of the
// expected message, and name becomes the test's suffix, so it must be unique and made of letters,
// digits and underscores.
struct Hostile {
    const char *name;
    std::function<void(const std::string &path)> write;
    const char *reason;
};

class HostileShoreFile : public Folder, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileShoreFile, GivesOneSentenceAndNoLand) {
    GetParam().write(shoreFile());
    // A good border file sits beside the bad one, so the problem can come only from the shore
    // file.
    fixture::WriteBorderFile(borderFile(), fixture::SmallWorldBorders());
    const Coastlines world = load();
    EXPECT_NE(world.problem.find(GetParam().reason), std::string::npos) << world.problem;
    EXPECT_NE(world.problem.find(shoreFile()), std::string::npos) << world.problem;
    EXPECT_EQ(world.problem.back(), '.');
    EXPECT_EQ(world.problem.find('\n'), std::string::npos);
    EXPECT_TRUE(world.polygons.empty());
    EXPECT_TRUE(world.shorelines.empty());
}

// Keeps the first half, so the file still begins like real netCDF, unlike the plain text and empty
// cases.
void truncated(const std::string &path) {
    fixture::WriteShoreFile(path, fixture::SmallWorldShore());
    fs::resize_file(path, fs::file_size(path) / 2);
}

const Hostile HostileFiles[] = {
    {"truncated", truncated, "cannot be read"},
    {"empty", [](const std::string &path) { std::ofstream{path}; }, "cannot be read"},
    {"missing_variable",
     [](const std::string &path) { fixture::WriteShoreFile(path, fixture::SmallWorldShore(), "N_segments_in_a_bin"); },
     "lacks the variable N_segments_in_a_bin"},
    {"count_larger_than_its_array",
     [](const std::string &path) {
         ShoreArrays a = fixture::SmallWorldShore();
         // Bin 1 starts at segment 1 and now claims 30000 of them, while the file holds two.
         a.segmentsInBin[1] = 30000;
         fixture::WriteShoreFile(path, a);
     },
     "is damaged: bin 1 claims segments"},
    {"more_values_than_any_real_file",
     [](const std::string &path) {
         ShoreArrays a = fixture::SmallWorldShore();
         // 2^23 is 8388608 values, written in full, so the file itself is well formed and must be
         // refused for its size alone.
         a.pointX.assign(std::size_t{1} << 23, 0);
         fixture::WriteShoreFile(path, a);
     },
     "holds more values in Relative_longitude_from_SW_corner_of_bin than any coastline file has"},
    {"index_out_of_range",
     [](const std::string &path) {
         ShoreArrays a = fixture::SmallWorldShore();
         // Two billion still fits a 32-bit integer, and so does the end of the claim, 2000000005
         // with the segment's five points.
         a.firstPointOfSegment[1] = 2000000000;
         fixture::WriteShoreFile(path, a);
     },
     "is damaged: segment 1 claims points 2000000000"},
};

INSTANTIATE_TEST_SUITE_P(Files, HostileShoreFile, testing::ValuesIn(HostileFiles),
                         [](const testing::TestParamInfo<Hostile> &row) { return std::string(row.param.name); });

// Takes the variable through set, empty and unset; the last two must both give the standard
// folder.
TEST(DataFolder, EnvironmentOverridesTheStandardPlaceUnlessEmpty) {
    // The other tests in this program read the folder the run was given.
    const char *given = std::getenv("GRIDMARK_GSHHG_DIR");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    const std::string saved = given != nullptr ? given : "";
    ::setenv("GRIDMARK_GSHHG_DIR", "/some/where", 1);
    EXPECT_EQ(DataFolder(), "/some/where");
    ::setenv("GRIDMARK_GSHHG_DIR", "", 1);
    EXPECT_EQ(DataFolder(), "/usr/share/gmt-gshhg");
    ::unsetenv("GRIDMARK_GSHHG_DIR");
    EXPECT_EQ(DataFolder(), "/usr/share/gmt-gshhg");
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state. The checks are EXPECT, not ASSERT, so a failure does not skip this step.
    if (given != nullptr)
        ::setenv("GRIDMARK_GSHHG_DIR", saved.c_str(), 1);
}

} // namespace
} // namespace gridmark::coastline
