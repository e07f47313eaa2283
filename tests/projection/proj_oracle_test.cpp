// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The projection against PROJ's own aeqd on the same sphere, run as the
// proj and invproj programs: one table of centres, each with points all
// over the globe and points close to its centre and to its antipode.

#include "projection/azimuthal_equidistant.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gridmark::GeoPoint;
using gridmark::projection::AzimuthalEquidistant;
using gridmark::projection::MapPoint;
using gridmark::projection::MeanEarthRadiusKm;
using gridmark::projection::Pi;

constexpr double MillimetreKm = 1e-6;

struct Centre {
    const char *Name;
    GeoPoint Point;
};

const Centre Centres[] = {
    {"home-jo62qm", {52.52, 13.375}},
    {"near-north-pole", {89.5, 30.0}},
    {"near-south-pole", {-89.7, -120.0}},
    {"north-pole", {90.0, 0.0}},
    {"south-pole", {-90.0, 45.0}},
    {"date-line-east", {35.0, 180.0}},
    {"date-line-west", {-20.0, -180.0}},
    {"equator", {0.0, -75.0}},
};

// Points the same for every centre: the poles, the date line from both
// sides, longitudes written 0..360, every quarter of the globe.
const GeoPoint GlobalPoints[] = {
    {0, 0},       {0, 180},     {0, -179.999}, {45, 90},    {-45, -90},     {60, 350},    {-33.9, 18.4},
    {35.7, 139.7}, {-36.85, 174.76}, {64.1, -21.9}, {-77.85, 166.67}, {21.3, 202.2}, {89.9999, 10}, {-89.9999, -10},
    {90, 0},      {-90, 0},     {10, -10},     {-60, 60},
};

// Points placed for one centre: next to it, at a few hundred km, and on the
// far side towards the antipode, where the map is most stretched. PROJ
// takes the distance as an arc cosine, which loses a millimetre within
// about 5 km of the antipode, so the nearest is kept some 50 km away.
std::vector<GeoPoint> PointsFor(GeoPoint c)
{
    const double antipodeLon = c.Lon + 180;
    std::vector<GeoPoint> points(std::begin(GlobalPoints), std::end(GlobalPoints));
    auto addIfNotPole = [&](double lat, double lon) {
        if (std::abs(lat) <= 90)
            points.push_back({lat, lon});
    };
    addIfNotPole(c.Lat - 0.00001, c.Lon + 0.00002);
    addIfNotPole(c.Lat - 3, c.Lon + 4);
    addIfNotPole(-c.Lat + 0.5, antipodeLon + 0.3);
    addIfNotPole(-c.Lat + 2, antipodeLon - 3);
    addIfNotPole(-c.Lat - 0.45, antipodeLon);
    // Drop the antipode itself, where PROJ has no answer.
    std::erase_if(points, [&](GeoPoint p) {
        const double dLat = p.Lat + c.Lat;
        const double dLon = std::remainder(p.Lon - antipodeLon, 360);
        return std::abs(dLat) < 1e-9 && (std::abs(dLon) < 1e-9 || std::abs(p.Lat) == 90);
    });
    return points;
}

std::string ProjArguments(GeoPoint c)
{
    char text[160];
    std::snprintf(text, sizeof text, " +proj=aeqd +R=6371008.8 +lat_0=%.17g +lon_0=%.17g", c.Lat, c.Lon);
    return text;
}

// Pairs of numbers from proj's or invproj's output, one line each.
std::vector<std::pair<double, double>> ReadPairs(const std::string &text)
{
    std::vector<std::pair<double, double>> pairs;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        double a = NAN, b = NAN;
        fields >> a >> b;
        pairs.emplace_back(a, b);
    }
    return pairs;
}

// Ground distance on the projection's sphere in km.
double GroundKm(GeoPoint a, GeoPoint b)
{
    const double r = Pi / 180;
    const double sLat = std::sin((b.Lat - a.Lat) * r / 2), sLon = std::sin((b.Lon - a.Lon) * r / 2);
    const double h = sLat * sLat + std::cos(a.Lat * r) * std::cos(b.Lat * r) * sLon * sLon;
    return 2 * MeanEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

class ProjOracle : public ::testing::TestWithParam<Centre> {
protected:
    void SetUp() override
    {
        proj_ = gridmark::test::FindProgram("proj");
        invproj_ = gridmark::test::FindProgram("invproj");
        if (!proj_ || !invproj_)
            GTEST_SKIP() << "proj and invproj are missing (Debian package proj-bin)";
    }
    std::optional<std::string> proj_, invproj_;
};

TEST_P(ProjOracle, ForwardInverseAndRoundTripAgreeToAMillimetre)
{
    const GeoPoint centre = GetParam().Point;
    const AzimuthalEquidistant aeqd(centre);
    const std::vector<GeoPoint> points = PointsFor(centre);

    std::string input;
    for (const GeoPoint &p : points) {
        char line[96];
        std::snprintf(line, sizeof line, "%.17g %.17g\n", p.Lon, p.Lat);
        input += line;
    }
    const auto forward = gridmark::test::RunWithInput(*proj_ + ProjArguments(centre) + " -f %.7f", input);
    ASSERT_EQ(forward.Status, 0);
    const auto expected = ReadPairs(forward.Output);
    ASSERT_EQ(expected.size(), points.size());
    double worstForward = 0, worstInverse = 0;

    for (std::size_t i = 0; i < points.size(); ++i) {
        const GeoPoint p = points[i];
        SCOPED_TRACE(testing::Message() << "point " << p.Lat << " " << p.Lon);
        const MapPoint ours = aeqd.Forward(p);
        EXPECT_NEAR(ours.X, expected[i].first / 1000, MillimetreKm);
        EXPECT_NEAR(ours.Y, expected[i].second / 1000, MillimetreKm);
        worstForward = std::max({worstForward, std::abs(ours.X - expected[i].first / 1000),
                                 std::abs(ours.Y - expected[i].second / 1000)});

        const auto back = aeqd.Inverse(ours);
        ASSERT_TRUE(back.has_value());
        EXPECT_LT(GroundKm(*back, p), MillimetreKm) << "round trip";
    }

    // A spread of distances and bearings out to just inside the rim, each
    // inverted by both. PROJ's inverse takes the latitude as an arc sine,
    // which loses centimetres metres from a pole, so the points above are
    // only taken round trip.
    std::vector<MapPoint> mapPoints;
    std::string mapInput;
    for (double km : {0.0, 0.5, 1000.0, 10007.5, 15000.0, 19999.0, 20015.0}) {
        for (double bearing : {0.0, 37.0, 90.0, 181.0, 270.0, 333.3}) {
            mapPoints.push_back({km * std::sin(bearing * Pi / 180), km * std::cos(bearing * Pi / 180)});
            char line[96];
            std::snprintf(line, sizeof line, "%.7f %.7f\n", mapPoints.back().X * 1000, mapPoints.back().Y * 1000);
            mapInput += line;
        }
    }
    const auto inverse = gridmark::test::RunWithInput(*invproj_ + ProjArguments(centre) + " -f %.13f", mapInput);
    ASSERT_EQ(inverse.Status, 0);
    const auto geographic = ReadPairs(inverse.Output);
    ASSERT_EQ(geographic.size(), mapPoints.size());
    for (std::size_t i = 0; i < mapPoints.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "map point " << mapPoints[i].X << " " << mapPoints[i].Y);
        const auto ours = aeqd.Inverse(mapPoints[i]);
        ASSERT_TRUE(ours.has_value());
        const double apart = GroundKm(*ours, {geographic[i].second, geographic[i].first});
        EXPECT_LT(apart, MillimetreKm);
        worstInverse = std::max(worstInverse, apart);
    }
    std::printf("worst difference from PROJ: forward %.3g mm, inverse %.3g mm\n", worstForward * 1e6,
                worstInverse * 1e6);
}

INSTANTIATE_TEST_SUITE_P(Centres, ProjOracle, ::testing::ValuesIn(Centres),
                         [](const ::testing::TestParamInfo<Centre> &row) {
                             std::string name = row.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
