// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Re-centring the map: projecting and cutting the whole map (every land
// polygon, shoreline and border at the low resolution) for a new centre,
// beside PROJ's proj_trans_generic projecting the same points with aeqd on
// the same sphere. The two sides take turns, each repetition on a centre of
// its own, and the row gives the median of the repetitions' ratios.
#include "bench/table.h"
#include "coastline/coastline.h"
#include "projection/azimuthal_equidistant.h"

#include <proj.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace gb = gridmark::bench;
namespace coast = gridmark::coastline;
namespace projection = gridmark::projection;
using gridmark::GeoPoint;

constexpr int Repetitions = 41;
constexpr double RatioBudget = 0.5;

// Centres at home, at and near both poles, on the date line, on the
// equator and scattered in between; repetition k takes centre k modulo.
const GeoPoint Centres[] = {
    {52.52, 13.375}, {90, 0},     {-90, 0},     {89.5, 30},   {-89.7, -120}, {35, 180},  {-20, -180},
    {0, -75},        {40.7, -74}, {-33.9, 151}, {64.1, -21.9}, {1.3, 103.8}, {-54.8, -68.3}, {21.3, -157.9},
};

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Map {
    projection::Shapes rings;
    projection::Shapes lines;
    std::size_t points = 0;
};

Map MapOf(const coast::Coastlines &data)
{
    Map map;
    for (const coast::Polygon &p : data.polygons)
        map.rings.Add(p.ring);
    for (const coast::Polyline &l : data.shorelines)
        map.lines.Add(l.points);
    for (const coast::Polyline &l : data.borders)
        map.lines.Add(l.points);
    map.points = map.rings.Points.size() + map.lines.Points.size();
    return map;
}

double PreparedMiB(const projection::PreparedShapes &shapes)
{
    return double(shapes.Points().capacity() * sizeof(projection::PreparedShapes::Vector) +
                  shapes.Starts().capacity() * sizeof(std::uint32_t) +
                  shapes.Caps().capacity() * sizeof(projection::PreparedShapes::Cap)) /
           1048576.0;
}

} // namespace

int main()
{
    const std::string figure = "re-centring: project + cut the whole map at resolution low for a new centre vs PROJ "
                               "proj_trans_generic aeqd on the same points";
    const coast::Coastlines low = coast::LoadCoastlines(coast::Resolution::Low);
    if (!low.problem.empty()) {
        gb::SkippedRow(figure, "–", low.problem);
        return 0;
    }
    const Map map = MapOf(low);
    const projection::PreparedShapes rings(map.rings);
    const projection::PreparedShapes lines(map.lines);

    // PROJ's input: every point, in radians, copied afresh before each
    // call since it projects in place; the copy is left out of its time.
    std::vector<double> lon, lat;
    lon.reserve(map.points);
    lat.reserve(map.points);
    for (const auto *shapes : {&map.rings, &map.lines}) {
        for (const GeoPoint &p : shapes->Points) {
            lon.push_back(p.Lon * projection::Pi / 180);
            lat.push_back(p.Lat * projection::Pi / 180);
        }
    }
    std::vector<double> x(lon.size()), y(lat.size());
    PJ_CONTEXT *context = proj_context_create();

    std::vector<double> ours, theirs, ratios;
    std::size_t outPoints = 0;
    for (int rep = 0; rep < Repetitions; ++rep) {
        const GeoPoint centre = Centres[rep % std::size(Centres)];
        char definition[160];
        std::snprintf(definition, sizeof definition, "+proj=aeqd +R=6371008.8 +lat_0=%.10g +lon_0=%.10g", centre.Lat,
                      centre.Lon);
        PJ *aeqd = proj_create(context, definition);
        if (!aeqd) {
            gb::SkippedRow(figure, "–", std::string("PROJ could not set up ") + definition);
            return 0;
        }

        auto runOurs = [&] {
            const auto start = std::chrono::steady_clock::now();
            const projection::AzimuthalEquidistant projected(centre);
            const projection::MapShapes land = projection::ProjectRings(rings, projected, projection::WorldRadiusKm);
            const projection::MapShapes outlines = projection::ProjectLines(lines, projected, projection::WorldRadiusKm);
            ours.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            outPoints = land.Points.size() + outlines.Points.size();
        };
        auto runProj = [&] {
            std::copy(lon.begin(), lon.end(), x.begin());
            std::copy(lat.begin(), lat.end(), y.begin());
            const auto start = std::chrono::steady_clock::now();
            proj_trans_generic(aeqd, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(),
                               nullptr, 0, 0, nullptr, 0, 0);
            theirs.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        };
        // Taking turns at going first evens out what the caches and the
        // clock carry over from one side to the other.
        if (rep % 2 == 0) {
            runOurs();
            runProj();
        } else {
            runProj();
            runOurs();
        }
        ratios.push_back(ours.back() / theirs.back());
        proj_destroy(aeqd);
    }
    proj_context_destroy(context);

    const std::string points = std::to_string(map.points) + " points";
    gb::BudgetRow(figure + " (" + points + ", " + std::to_string(Repetitions) + " centres)",
                  gb::Fixed(gb::Median(ours), 2) + " ms", gb::Fixed(gb::Median(theirs), 2) + " ms PROJ",
                  gb::Median(ratios), gb::Limit::AtMost, RatioBudget);
    gb::InfoRow("re-centring at resolution low: points out, rim and bends included", std::to_string(outPoints),
                points + " in", gb::Fixed(double(outPoints) / double(map.points), 3));

    // A zoomed disc skips most shapes by their caps.
    std::vector<double> zoomed;
    for (int rep = 0; rep < Repetitions; ++rep) {
        const projection::AzimuthalEquidistant projected(Centres[rep % std::size(Centres)]);
        const auto start = std::chrono::steady_clock::now();
        projection::ProjectRings(rings, projected, 1000);
        projection::ProjectLines(lines, projected, 1000);
        zoomed.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    gb::InfoRow("re-centring at resolution low, disc of 1000 km", gb::Fixed(gb::Median(zoomed), 2) + " ms",
                gb::Fixed(gb::Median(theirs), 2) + " ms PROJ, whole map",
                gb::Fixed(gb::Median(zoomed) / gb::Median(theirs), 3) + "×");

    // What the prepared data holds at the intermediate resolution, beside
    // the map's memory budget of 30 MiB.
    const coast::Coastlines intermediate = coast::LoadCoastlines(coast::Resolution::Intermediate);
    if (intermediate.problem.empty()) {
        const Map fine = MapOf(intermediate);
        const projection::PreparedShapes fineRings(fine.rings), fineLines(fine.lines);
        const double mib = PreparedMiB(fineRings) + PreparedMiB(fineLines);
        gb::InfoRow("prepared unit vectors and caps, resolution i (" + std::to_string(fine.points) + " points)",
                    gb::Fixed(mib, 2) + " MiB", "30 MiB map budget", gb::Fixed(mib / 30, 3));
    }
    return 0;
}
