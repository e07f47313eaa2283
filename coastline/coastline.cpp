// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "coastline/coastline.h"

#include "coastline/bin_assembly.h"
#include "coastline/gshhg_arrays.h"
#include "coastline/gshhg_decode.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gridmark::coastline {
namespace {

constexpr const char *StandardFolder = "/usr/share/gmt-gshhg";
constexpr const char *DataPackage = "gmt-gshhg-low";
constexpr int NationalBorder = 1;

std::string fileIn(const std::string &folder, const char *kind, Resolution resolution) {
    return folder + "/binned_" + kind + "_" + ResolutionLetter(resolution) + ".nc";
}

std::string missingProblem(const std::string &folder) {
    return std::string("No coastlines were found in ") + folder + "; the Debian package " + DataPackage +
           " brings them.";
}

bool exists(const std::string &path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A point repeated at once adds nothing to a line, and GMT leaves it out.
Polyline degrees(const BinFrame &frame, const std::vector<BinOffset> &points) {
    Polyline line;
    line.points.reserve(points.size());
    for (std::size_t k = 0; k < points.size(); ++k)
        if (k == 0 || !(points[k] == points[k - 1]))
            line.points.push_back(frame.degrees(points[k]));
    return line;
}

std::string loadShore(const std::string &path, Coastlines &out) {
    DecodedShore decoded;
    {
        ShoreArrays arrays;
        if (std::string problem = ReadShoreArrays(path, arrays); !problem.empty())
            return problem;
        decoded = DecodeShore(arrays);
    }
    if (!decoded.problem.empty())
        return "The coastline file " + path + " is damaged: " + decoded.problem + ".";

    std::array<std::vector<Polygon>, 4> byLevel;
    std::size_t segments = 0;
    for (const ShoreBin &bin : decoded.bins)
        segments += bin.segments.size();
    out.shorelines.reserve(segments);
    for (const ShoreBin &bin : decoded.bins) {
        for (const ShoreSegment &segment : bin.segments)
            out.shorelines.push_back(degrees(bin.frame, segment.points));
        for (Polygon &polygon : AssembleBin(bin))
            byLevel[static_cast<std::size_t>(static_cast<int>(polygon.level) - 1)].push_back(std::move(polygon));
    }
    std::size_t polygons = 0;
    for (const auto &level : byLevel)
        polygons += level.size();
    out.polygons.reserve(polygons);
    for (auto &level : byLevel)
        for (Polygon &polygon : level)
            out.polygons.push_back(std::move(polygon));
    return {};
}

std::string loadBorders(const std::string &path, Coastlines &out) {
    DecodedBorders decoded;
    {
        BorderArrays arrays;
        if (std::string problem = ReadBorderArrays(path, arrays); !problem.empty())
            return problem;
        decoded = DecodeBorders(arrays);
    }
    if (!decoded.problem.empty())
        return "The border file " + path + " is damaged: " + decoded.problem + ".";
    for (const BorderBin &bin : decoded.bins)
        for (const BorderSegment &segment : bin.segments)
            if (segment.level == NationalBorder)
                out.borders.push_back(degrees(bin.frame, segment.points));
    return {};
}

} // namespace

char ResolutionLetter(Resolution resolution) {
    switch (resolution) {
    case Resolution::Crude: return 'c';
    case Resolution::Low: return 'l';
    case Resolution::Intermediate: return 'i';
    }
    return 'l';
}

std::string DataFolder() {
    const char *override = std::getenv("GRIDMARK_GSHHG_DIR");
    if (override != nullptr && *override != '\0')
        return override;
    return StandardFolder;
}

Coastlines LoadCoastlines(Resolution resolution, const std::string &folder) {
    Coastlines out;
    const std::string shorePath = fileIn(folder, "GSHHS", resolution);
    const std::string borderPath = fileIn(folder, "border", resolution);
    if (!exists(shorePath) && !exists(borderPath)) {
        out.problem = missingProblem(folder);
        return out;
    }
    std::string shoreProblem = exists(shorePath) ? loadShore(shorePath, out) : missingProblem(folder);
    if (!shoreProblem.empty()) {
        out.polygons.clear();
        out.shorelines.clear();
    }
    std::string borderProblem = exists(borderPath) ? loadBorders(borderPath, out) : missingProblem(folder);
    if (!borderProblem.empty())
        out.borders.clear();
    out.problem = !shoreProblem.empty() ? shoreProblem : borderProblem;
    return out;
}

} // namespace gridmark::coastline
