// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// Our polygons, painted level by level, against GMT's own verdict for the
// same points: `gmt select -N` keeps the points at one level at a time, from
// GMT's polygons of the same files. A grid over the whole world, off every
// bin edge.

#include "coastline/coastline.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace gridmark::coastline {
namespace {

namespace fs = std::filesystem;

// 3.5 degrees apart and a quarter degree off the grid of 5, 10 and 20-degree
// bins, so no point lies on a bin's edge.
constexpr double Step = 3.5;
constexpr double Offset = 0.25;

struct Box {
    double west, east, south, north;
};

class Painter {
public:
    explicit Painter(const std::vector<Polygon> &polygons) : polygons_(polygons) {
        for (const Polygon &polygon : polygons) {
            Box box{1e9, -1e9, 1e9, -1e9};
            for (GeoPoint p : polygon.ring)
                box = {std::min(box.west, p.Lon), std::max(box.east, p.Lon), std::min(box.south, p.Lat),
                       std::max(box.north, p.Lat)};
            boxes_.push_back(box);
        }
    }

    int level(GeoPoint p) const {
        int level = 0;
        for (std::size_t k = 0; k < polygons_.size(); ++k) {
            const Box &b = boxes_[k];
            if (p.Lon < b.west || p.Lon > b.east || p.Lat < b.south || p.Lat > b.north)
                continue;
            if (inside(polygons_[k].ring, p))
                level = static_cast<int>(polygons_[k].level);
        }
        return level;
    }

private:
    static bool inside(const std::vector<GeoPoint> &ring, GeoPoint p) {
        bool in = false;
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const GeoPoint a = ring[i], b = ring[j];
            if ((a.Lat > p.Lat) != (b.Lat > p.Lat) &&
                p.Lon < b.Lon + (p.Lat - b.Lat) * (a.Lon - b.Lon) / (a.Lat - b.Lat))
                in = !in;
        }
        return in;
    }

    const std::vector<Polygon> &polygons_;
    std::vector<Box> boxes_;
};

std::string key(double lon, double lat) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", lon, lat);
    return text;
}

class GmtLand : public testing::TestWithParam<Resolution> {};

TEST_P(GmtLand, PaintedLevelsAgreeWithGmtSelect) {
    if (!test::FindProgram("gmt"))
        GTEST_SKIP() << "gmt is not installed (Debian package gmt)";
    const std::string folder = DataFolder();
    const Coastlines world = LoadCoastlines(GetParam(), folder);
    if (world.problem.find("gmt-gshhg-low") != std::string::npos)
        GTEST_SKIP() << world.problem;
    ASSERT_EQ(world.problem, "");

    const fs::path scratch = fs::temp_directory_path() / ("gridmark-gmt-select-" + std::to_string(::getpid()) + "-" +
                                                          ResolutionLetter(GetParam()));
    fs::create_directories(scratch);
    {
        std::ofstream points(scratch / "points.txt");
        for (double lat = -90 + Offset; lat < 90; lat += Step)
            for (double lon = Offset; lon < 360; lon += Step)
                points << key(lon, lat) << "\n";
    }
    // -N takes keep (k) or skip (s) for ocean, land, lake, island and pond.
    std::map<std::string, int> theirs;
    for (int level = 0; level <= 4; ++level) {
        std::string keep = "s/s/s/s/s";
        keep[static_cast<std::size_t>(2 * level)] = 'k';
        const std::string command = "cd '" + scratch.string() + "' && gmt select points.txt -fg -D" +
                                    ResolutionLetter(GetParam()) + " -N" + keep + " --DIR_GSHHG='" + folder +
                                    "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        double lon = 0, lat = 0;
        // GMT writes the western half back as negative longitudes.
        while (std::fscanf(pipe.get(), "%lf %lf", &lon, &lat) == 2)
            theirs[key(lon < 0 ? lon + 360 : lon, lat)] = level;
    }
    fs::remove_all(scratch);

    const Painter painter(world.polygons);
    std::size_t points = 0, differ = 0;
    std::array<std::size_t, 5> atLevel{};
    for (double lat = -90 + Offset; lat < 90; lat += Step)
        for (double lon = Offset; lon < 360; lon += Step) {
            ++points;
            const auto found = theirs.find(key(lon, lat));
            ASSERT_NE(found, theirs.end()) << "gmt select gave no level for " << key(lon, lat);
            const int ours = painter.level({lat, lon});
            ++atLevel[static_cast<std::size_t>(found->second)];
            if (ours != found->second && ++differ <= 10)
                ADD_FAILURE() << key(lon, lat) << ": ours " << ours << ", gmt " << found->second;
        }
    EXPECT_EQ(differ, 0u) << "of " << points << " points";
    // The grid reaches land and lakes, not only the sea.
    EXPECT_GT(atLevel[1], points / 5);
    EXPECT_GT(atLevel[2], 0u);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, GmtLand, testing::Values(Resolution::Crude, Resolution::Low),
                         [](const testing::TestParamInfo<Resolution> &row) {
                             return row.param == Resolution::Crude ? std::string("crude") : std::string("low");
                         });

} // namespace
} // namespace gridmark::coastline
