// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Loading the coastlines at each resolution beside the floor of reading the
// same two files' variables through netCDF alone, and what the loaded data
// holds: points and bytes, the intermediate resolution against the map's
// memory budget.
#include "bench/table.h"
#include "coastline/coastline.h"
#include "coastline/gshhg_arrays.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace gb = gridmark::bench;
using namespace gridmark::coastline;

constexpr int Runs = 21;
// The map with the intermediate resolution loaded may take this much above
// a bare window, projected paths included.
constexpr double MapBudgetBytes = 30.0 * 1024 * 1024;

template <typename F> double medianMilliseconds(F &&work)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return gb::Median(times);
}

struct Held {
    std::size_t points = 0;
    std::size_t bytes = 0;
};

template <typename T> void add(Held &held, const std::vector<T> &lines)
{
    held.bytes += lines.capacity() * sizeof(T);
    for (const T &line : lines) {
        const auto &points = [&line]() -> const std::vector<gridmark::GeoPoint> & {
            if constexpr (std::is_same_v<T, Polygon>)
                return line.ring;
            else
                return line.points;
        }();
        held.points += points.size();
        held.bytes += points.capacity() * sizeof(gridmark::GeoPoint);
    }
}

} // namespace

int main()
{
    const std::string folder = DataFolder();
    for (const Resolution resolution : {Resolution::Crude, Resolution::Low, Resolution::Intermediate}) {
        const std::string name = std::string("resolution ") + ResolutionLetter(resolution);
        const Coastlines probe = LoadCoastlines(resolution, folder);
        if (!probe.problem.empty()) {
            gb::SkippedRow("coastlines load, " + name, "–", probe.problem);
            continue;
        }
        const double ours = medianMilliseconds([&] { LoadCoastlines(resolution, folder); });
        const double floor = medianMilliseconds([&] {
            ShoreArrays shore;
            BorderArrays borders;
            ReadShoreArrays(folder + "/binned_GSHHS_" + ResolutionLetter(resolution) + ".nc", shore);
            ReadBorderArrays(folder + "/binned_border_" + ResolutionLetter(resolution) + ".nc", borders);
        });
        gb::InfoRow("coastlines load beside netCDF reading alone, " + name, gb::Fixed(ours, 2) + " ms",
                    gb::Fixed(floor, 2) + " ms", gb::Fixed(ours / floor, 2));

        Held polygons, shorelines, borders;
        add(polygons, probe.polygons);
        add(shorelines, probe.shorelines);
        add(borders, probe.borders);
        const auto count = [](std::size_t lines, const Held &held) {
            return std::to_string(lines) + " with " + std::to_string(held.points) + " points, " +
                   gb::Fixed(held.bytes / 1048576.0, 2) + " MiB";
        };
        gb::InfoRow("polygons, " + name, count(probe.polygons.size(), polygons), "–", "–");
        gb::InfoRow("shorelines, " + name, count(probe.shorelines.size(), shorelines), "–", "–");
        gb::InfoRow("borders, " + name, count(probe.borders.size(), borders), "–", "–");
        if (resolution == Resolution::Intermediate) {
            const double bytes = double(polygons.bytes + shorelines.bytes + borders.bytes);
            gb::BudgetRow("coastline data held, " + name + ", of the map's memory budget",
                          gb::Fixed(bytes / 1048576.0, 2) + " MiB", gb::Fixed(MapBudgetBytes / 1048576.0, 0) + " MiB",
                          bytes / MapBudgetBytes, gb::Limit::AtMost, 1.0);
        }
    }
    return 0;
}
