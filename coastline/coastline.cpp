// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "coastline/coastline.h"

#include "coastline/bin_assembly.h"
#include "coastline/gshhg_arrays.h"
#include "coastline/gshhg_decode.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

namespace gridmark::coastline {
namespace {

// Loads shorelines and national borders from two binned files and gathers them into one Coastlines
// value. LoadCoastlines reads and decodes the shore file on the caller's thread, then hands the
// bins to a ShoreAssembly, whose workers build polygons while the caller reads the borders. Each
// worker writes into the ShoreRun it has claimed, so the results need no lock; finish() joins the
// workers and strings the runs together in bin order. Shore and borders fail separately: a problem
// with one still lets the other load.
constexpr const char *StandardFolder = "/usr/share/gmt-gshhg";
constexpr const char *DataPackage = "gmt-gshhg-low";
constexpr int NationalBorder = 1;

// For "GSHHS" and Resolution::Low in /usr/share/gmt-gshhg this gives
// /usr/share/gmt-gshhg/binned_GSHHS_l.nc.
std::string fileIn(const std::string &folder, const char *kind, Resolution resolution) {
    return folder + "/binned_" + kind + "_" + ResolutionLetter(resolution) + ".nc";
}

std::string missingProblem(const std::string &folder) {
    return std::string("No coastlines were found in ") + folder + "; the Debian package " + DataPackage +
           " brings them.";
}

// The error_code overload keeps a failed lookup, such as a folder without permission, from
// throwing; it then counts as a missing file.
bool exists(const std::string &path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// A point repeated at once adds nothing to a line, and GMT leaves it out.
Polyline degrees(const BinFrame &frame, const std::vector<BinOffset> &points) {
    Polyline line;
    line.points.reserve(points.size());
    // Only neighbours are compared, on the raw offsets: A, A, B, A becomes A, B, A, so a closed
    // line keeps its repeated end point. Testing k == 0 first keeps k - 1 inside the list.
    for (std::size_t k = 0; k < points.size(); ++k)
        if (k == 0 || !(points[k] == points[k - 1]))
            line.points.push_back(frame.degrees(points[k]));
    return line;
}

// What a run of neighbouring bins gives, kept apart until every run is
// done so that the whole keeps the file's order.
struct ShoreRun {
    // Index 0 holds Level::Land and index 3 Level::Pond, one less than the enum's value.
    std::array<std::vector<Polygon>, 4> byLevel;
    std::vector<Polyline> shorelines;
};

// Bins are assembled in runs on several threads; more runs than threads,
// since bins of open sea cost next to nothing and those along a coast much.
constexpr std::size_t BinsPerRun = 16;
constexpr unsigned MaxAssemblyThreads = 8;

// Handles bins first to end - 1. It only reads `decoded` and writes to nothing but `run`, which
// lets several threads call it at once with different runs.
void assembleRun(const DecodedShore &decoded, std::size_t first, std::size_t end, ShoreRun &run) {
    for (std::size_t b = first; b < end; ++b) {
        const ShoreBin &bin = decoded.bins[b];
        for (const ShoreSegment &segment : bin.segments)
            run.shorelines.push_back(degrees(bin.frame, segment.points));
        // The returned vector lives until the loop ends, so its polygons can be moved out instead
        // of copied.
        for (Polygon &polygon : AssembleBin(bin))
            run.byLevel[static_cast<std::size_t>(static_cast<int>(polygon.level) - 1)].push_back(std::move(polygon));
    }
}

// Assembles the decoded bins on worker threads, started here and joined by
// finish(); the caller's thread is free meanwhile for what must stay on it
// (the netCDF library is safe on one thread only).
class ShoreAssembly {
public:
    explicit ShoreAssembly(DecodedShore decoded) : decoded_(std::move(decoded)) {
        // Rounds up so that a short last run is kept: 33 bins give (33 + 15) / 16 = 3 runs. The
        // runs must all exist before the first worker starts, since workers hold references into
        // this vector and a later resize would move them.
        runs_.resize((decoded_.bins.size() + BinsPerRun - 1) / BinsPerRun);
        // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into
        // one thread.
        const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, MaxAssemblyThreads);
        const std::size_t threads = std::min<std::size_t>(runs_.size(), cores);
        for (std::size_t t = 0; t < threads; ++t)
            workers_.emplace_back([this] {
                // The atomic increment gives each run to exactly one worker. Workers finish in no
                // fixed order, which does no harm because the result is stored under the run's own
                // index.
                for (std::size_t r = next_++; r < runs_.size(); r = next_++) {
                    const std::size_t first = r * BinsPerRun;
                    // With 33 bins the last run starts at 32 and ends at min(33, 48) = 33.
                    assembleRun(decoded_, first, std::min(decoded_.bins.size(), first + BinsPerRun), runs_[r]);
                }
            });
    }
    // The workers capture `this`, so the object must stay where it was built; deleting the copy
    // operations also keeps it from being moved.
    ShoreAssembly(const ShoreAssembly &) = delete;
    ShoreAssembly &operator=(const ShoreAssembly &) = delete;
    // Destroying a std::thread that is still joinable ends the program, so this covers leaving
    // early, for example by an exception while the borders load.
    ~ShoreAssembly() { join(); }

    // Meant to be called once, because it moves the polygons and lines out of the runs. The join
    // must come first: until then workers may still be writing to them.
    void finish(Coastlines &out) {
        join();
        std::size_t lines = 0;
        std::size_t polygons = 0;
        for (const ShoreRun &run : runs_) {
            lines += run.shorelines.size();
            for (const auto &level : run.byLevel)
                polygons += level.size();
        }
        out.shorelines.reserve(lines);
        out.polygons.reserve(polygons);
        for (ShoreRun &run : runs_)
            std::move(run.shorelines.begin(), run.shorelines.end(), std::back_inserter(out.shorelines));
        // Level is the outer loop, so land from all runs comes before the first lake, as painting
        // needs; within a level the polygons stay in bin order.
        for (std::size_t level = 0; level < 4; ++level)
            for (ShoreRun &run : runs_)
                std::move(run.byLevel[level].begin(), run.byLevel[level].end(), std::back_inserter(out.polygons));
    }

private:
    // Clearing the list makes a second call do nothing, which the destructor relies on after
    // finish(); joining the same thread twice would throw.
    void join() {
        for (std::thread &worker : workers_)
            worker.join();
        workers_.clear();
    }

    DecodedShore decoded_;
    std::vector<ShoreRun> runs_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> workers_;
};

// Reads and decodes the shore file; an empty string, or the problem.
std::string readShore(const std::string &path, DecodedShore &decoded) {
    {
        // The inner scope frees the raw arrays once they are decoded, before the bins are
        // assembled.
        ShoreArrays arrays;
        if (std::string problem = ReadShoreArrays(path, arrays); !problem.empty())
            return problem;
        decoded = DecodeShore(arrays);
    }
    // The decoder gives only a fragment, such as "its segment lists differ in length"; the path
    // and the rest of the sentence are added here.
    if (!decoded.problem.empty())
        return "The coastline file " + path + " is damaged: " + decoded.problem + ".";
    return {};
}

// Adds to `out` only once the whole file has decoded, and keeps only the segments of level
// NationalBorder.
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
    // Reached only by a value outside the enum, which is treated as low resolution.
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
    DecodedShore decoded;
    std::string shoreProblem = exists(shorePath) ? readShore(shorePath, decoded) : missingProblem(folder);
    // Stays empty when the shore failed, so no threads are started and finish() is skipped.
    std::optional<ShoreAssembly> assembly;
    if (shoreProblem.empty())
        assembly.emplace(std::move(decoded));
    // Runs while the workers assemble the shore; they touch only the decoded bins, not `out`.
    std::string borderProblem = exists(borderPath) ? loadBorders(borderPath, out) : missingProblem(folder);
    if (!borderProblem.empty())
        out.borders.clear();
    if (assembly)
        assembly->finish(out);
    // Only one sentence is reported, and the shore's problem goes before the borders'.
    out.problem = !shoreProblem.empty() ? shoreProblem : borderProblem;
    return out;
}

} // namespace gridmark::coastline
