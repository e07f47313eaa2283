// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// The shoreline our reader decodes against the one GMT itself prints with
// `gmt coast -W -M`, run now on the same files: segment for segment, bin,
// level and every point.

#include "coastline/coastline.h"
#include "tests/support/outside_tool.h"
#include "coastline/gshhg_arrays.h"
#include "coastline/gshhg_decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace gridmark::coastline {
namespace {

// Runs GMT's own coast dump and our loader on the same data folder, then compares the two by
// position. The printed text is parsed into segments in the order GMT emits them, and segment s is
// matched with the s-th of our shorelines, so both sides must keep the same order. Bin and level
// come from a second decode of the shore file, since the loaded shorelines are used here for their
// points alone. The tolerance of a millionth of a degree is about 0.1 m on the ground.
constexpr double ToleranceDegrees = 1e-6;

struct PrintedSegment {
    std::string header;  // "Shore Bin # 12, Level 1"
    std::vector<GeoPoint> points;
};

// GMT writes its history beside it, so it runs in a scratch folder.
std::vector<PrintedSegment> gmtShoreline(char letter, const std::string &folder) {
    // The process id and resolution letter keep parallel runs, and the two resolutions, out of
    // each other's folder.
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("gridmark-gmt-coast-" + std::to_string(::getpid()) + "-" + letter);
    std::filesystem::create_directories(scratch);
    // The marker is set explicitly because the parser below recognises a header by '>'. GMT's
    // error text is dropped, so a failed run shows up as an empty list, which the test rejects.
    const std::string command = "cd '" + scratch.string() + "' && gmt coast -D" + letter +
                                " -W -M -Rg --DIR_GSHHG='" + folder + "' --IO_SEGMENT_MARKER='>' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<PrintedSegment> segments;
    if (!pipe)
        return segments;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (text.empty() || text[0] == '#')
            continue;
        if (text[0] == '>') {
            // "> Shore Bin # 12, Level 1" is stored as "Shore Bin # 12, Level 1", the form the
            // test builds for its own headers.
            segments.push_back({text.substr(text.find_first_not_of("> ")), {}});
            continue;
        }
        std::istringstream fields(text);
        GeoPoint p;
        fields >> p.Lon >> p.Lat;
        // A line without two numbers is dropped, and so is a point that comes before the first
        // header.
        if (!segments.empty() && fields)
            segments.back().points.push_back(p);
    }
    std::filesystem::remove_all(scratch);
    return segments;
}

class GmtShoreline : public testing::TestWithParam<Resolution> {};

TEST_P(GmtShoreline, SameSegmentsAndPointsAsGmtPrints) {
    if (!test::FindProgram("gmt"))
        GTEST_SKIP() << "gmt is not installed (Debian package gmt)";
    const std::string folder = DataFolder();
    const Resolution resolution = GetParam();
    const char letter = ResolutionLetter(resolution);
    const Coastlines ours = LoadCoastlines(resolution, folder);
    if (ours.problem.find("gmt-gshhg-low") != std::string::npos)
        GTEST_SKIP() << ours.problem;
    ASSERT_EQ(ours.problem, "");

    ShoreArrays arrays;
    ASSERT_EQ(ReadShoreArrays(folder + "/binned_GSHHS_" + letter + ".nc", arrays), "");
    const DecodedShore decoded = DecodeShore(arrays);
    ASSERT_EQ(decoded.problem, "");
    std::vector<std::string> headers;
    // Bins in decoded order, then segments within each bin: this nesting must give GMT's print
    // order, or the headers stop lining up.
    for (const ShoreBin &bin : decoded.bins)
        for (const ShoreSegment &segment : bin.segments)
            headers.push_back("Shore Bin # " + std::to_string(bin.frame.index) + ", Level " +
                              std::to_string(segment.level));

    const std::vector<PrintedSegment> theirs = gmtShoreline(letter, folder);
    ASSERT_FALSE(theirs.empty()) << "gmt coast printed nothing";
    // Both counts must match before the loop, which uses one index for all three lists.
    ASSERT_EQ(ours.shorelines.size(), theirs.size());
    ASSERT_EQ(headers.size(), theirs.size());
    int mismatches = 0;
    // Five segments with wrong points end the comparison, so a systematic error does not flood the
    // log. A wrong header is reported but does not count towards the five.
    for (std::size_t s = 0; s < theirs.size() && mismatches < 5; ++s) {
        const auto &mine = ours.shorelines[s].points;
        const auto &printed = theirs[s].points;
        EXPECT_EQ(headers[s], theirs[s].header) << "segment " << s;
        if (mine.size() != printed.size()) {
            ADD_FAILURE() << "segment " << s << " (" << theirs[s].header << "): " << mine.size() << " points, gmt "
                          << printed.size();
            ++mismatches;
            continue;
        }
        for (std::size_t k = 0; k < mine.size(); ++k) {
            // Longitudes are compared without wrapping: 0 against 360 is a mismatch, so both sides
            // must use the same range.
            if (std::abs(mine[k].Lon - printed[k].Lon) > ToleranceDegrees ||
                std::abs(mine[k].Lat - printed[k].Lat) > ToleranceDegrees) {
                ADD_FAILURE() << "segment " << s << " (" << theirs[s].header << ") point " << k << ": " << mine[k].Lon
                              << " " << mine[k].Lat << ", gmt " << printed[k].Lon << " " << printed[k].Lat;
                ++mismatches;
                // One bad point is enough for a segment; the rest would usually repeat the same
                // shift.
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, GmtShoreline, testing::Values(Resolution::Crude, Resolution::Low),
                         [](const testing::TestParamInfo<Resolution> &row) {
                             return row.param == Resolution::Crude ? std::string("crude") : std::string("low");
                         });

} // namespace
} // namespace gridmark::coastline
