// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "projection/azimuthal_equidistant.h"
#include "sun/solar_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

using gridmark::GeoPoint;
namespace sun = gridmark::sun;
namespace projection = gridmark::projection;

constexpr double Deg = projection::Pi / 180;

double AngleDeg(GeoPoint a, GeoPoint b)
{
    const double ax = std::cos(a.Lat * Deg) * std::cos(a.Lon * Deg), ay = std::cos(a.Lat * Deg) * std::sin(a.Lon * Deg);
    const double bx = std::cos(b.Lat * Deg) * std::cos(b.Lon * Deg), by = std::cos(b.Lat * Deg) * std::sin(b.Lon * Deg);
    const double az = std::sin(a.Lat * Deg), bz = std::sin(b.Lat * Deg);
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) / Deg;
}

struct CalendarDay {
    int Year, Month, Day;
};

class UnixDays : public ::testing::TestWithParam<CalendarDay> {};

// The libc's timegm is the reference for the calendar, leap days and
// centuries included.
TEST_P(UnixDays, AgreeWithTheLibc)
{
    const CalendarDay d = GetParam();
    std::tm tm{};
    tm.tm_year = d.Year - 1900;
    tm.tm_mon = d.Month - 1;
    tm.tm_mday = d.Day;
    EXPECT_EQ(sun::UnixDay(d.Year, d.Month, d.Day), static_cast<std::int64_t>(::timegm(&tm)));
}

INSTANTIATE_TEST_SUITE_P(Calendar, UnixDays,
                         ::testing::Values(CalendarDay{1950, 1, 1}, CalendarDay{1969, 12, 31}, CalendarDay{1970, 1, 1},
                                           CalendarDay{1972, 2, 29}, CalendarDay{1999, 3, 1}, CalendarDay{2000, 2, 29},
                                           CalendarDay{2038, 1, 19}, CalendarDay{2099, 12, 31}, CalendarDay{2100, 2, 28},
                                           CalendarDay{2100, 3, 1}, CalendarDay{1900, 3, 1}));

// The terminator lies a quarter circle from the sub-solar point, and its
// inside is the night: a map centred on the antisolar point shows a night
// disc of half the world's radius, one centred on the sub-solar point the
// ring of night around the day.
TEST(Terminator, RingOfNightAQuarterCircleFromTheSun)
{
    for (const std::int64_t when : {sun::UnixDay(2024, 6, 21) + 36000, sun::UnixDay(1987, 3, 20) + 3600,
                                    sun::UnixDay(2077, 12, 22) + 80000}) {
        const GeoPoint subsolar = sun::SubsolarPoint(when);
        const auto ring = sun::Terminator(subsolar, 360);
        ASSERT_EQ(ring.size(), 360u);
        for (const GeoPoint &p : ring)
            ASSERT_NEAR(AngleDeg(p, subsolar), 90, 1e-9);

        projection::Shapes shapes;
        shapes.Add(ring);
        const projection::PreparedShapes prepared(shapes);
        auto area = [&](GeoPoint centre) {
            const auto out = projection::ProjectRings(prepared, projection::AzimuthalEquidistant(centre),
                                                      projection::WorldRadiusKm);
            double sum = 0;
            for (std::size_t s = 0; s < out.Count(); ++s)
                for (std::uint32_t k = out.Starts[s]; k < out.Starts[s + 1]; ++k) {
                    const auto &a = out.Points[k];
                    const auto &b = out.Points[k + 1 < out.Starts[s + 1] ? k + 1 : out.Starts[s]];
                    sum += (a.X * b.Y - b.X * a.Y) / 2;
                }
            return sum;
        };
        const double world = projection::Pi * projection::WorldRadiusKm * projection::WorldRadiusKm;
        EXPECT_NEAR(area({-subsolar.Lat, subsolar.Lon + 180}), world / 4, world * 1e-3);
        EXPECT_NEAR(area(subsolar), world * 3 / 4, world * 1e-3);
    }
}

// Where the sun stands at noon: the sub-solar longitude runs west at 15
// degrees an hour, and the declination stays within the tropics.
TEST(Subsolar, MovesWestAtFifteenDegreesAnHour)
{
    const std::int64_t start = sun::UnixDay(2030, 5, 1);
    for (int hour = 0; hour < 24; ++hour) {
        const GeoPoint a = sun::SubsolarPoint(start + hour * 3600);
        const GeoPoint b = sun::SubsolarPoint(start + hour * 3600 + 3600);
        EXPECT_NEAR(std::remainder(a.Lon - b.Lon, 360), 15, 0.01);
        EXPECT_LT(std::abs(a.Lat), 23.45);
    }
}

} // namespace
