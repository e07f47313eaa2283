// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The sun against PyEphem (Debian's python3-ephem), run as a script beside
// this test: the sub-solar point on a table of moments from 1950 to 2100,
// sunrise and sunset on a table of places and dates.

#include "sun/solar_position.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using gridmark::GeoPoint;
namespace sun = gridmark::sun;

const std::string Python = "/usr/bin/python3";

// The libc's own count of seconds for a UTC moment written YYYY-MM-DD hh:mm:ss.
std::int64_t UnixOf(const char *text)
{
    std::tm tm{};
    std::sscanf(text, "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<std::int64_t>(::timegm(&tm));
}

class PyEphem : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::access(Python.c_str(), X_OK) != 0)
            GTEST_SKIP() << Python << " is missing";
        if (gridmark::test::RunWithInput(Python + " -c 'import ephem'", "").Status != 0)
            GTEST_SKIP() << "PyEphem is missing (Debian package python3-ephem)";
    }

    static std::string Ask(const std::string &questions)
    {
        const auto run = gridmark::test::RunWithInput(Python + " " GRIDMARK_PYEPHEM_SCRIPT, questions);
        EXPECT_EQ(run.Status, 0);
        return run.Output;
    }
};

struct Moment {
    const char *Name;
    const char *Utc;
};


const Moment Moments[] = {
    {"first-day-of-1950", "1950-01-01 00:00:00"},
    {"june-solstice-1956", "1956-06-21 05:24:00"},
    {"equinox-1969", "1969-03-20 19:08:00"},
    {"perihelion-1983", "1983-01-03 11:00:00"},
    {"september-equinox-1992", "1992-09-22 18:43:00"},
    {"j2000", "2000-01-01 12:00:00"},
    {"december-solstice-2012", "2012-12-21 11:12:00"},
    {"eclipse-2024", "2024-04-08 18:17:00"},
    {"beyond-32-bits-2038", "2038-01-19 03:14:08"},
    {"aphelion-2051", "2051-07-05 23:59:59"},
    {"late-autumn-2077", "2077-11-03 07:30:00"},
    {"february-2100", "2100-02-28 16:45:30"},
    {"last-day-of-2100", "2100-12-31 23:59:59"},
};

TEST_F(PyEphem, SubsolarPointWithinFiveHundredthsOfADegree)
{
    std::string questions;
    for (const Moment &m : Moments)
        questions += "subsolar " + std::to_string(UnixOf(m.Utc)) + "\n";
    std::istringstream answers(Ask(questions));
    double worst = 0;
    for (const Moment &m : Moments) {
        double lat = NAN, lon = NAN;
        answers >> lat >> lon;
        const GeoPoint ours = sun::SubsolarPoint(UnixOf(m.Utc));
        const double dLon = std::remainder(ours.Lon - lon, 360);
        EXPECT_NEAR(ours.Lat, lat, 0.05) << m.Name;
        EXPECT_NEAR(dLon, 0, 0.05) << m.Name;
        worst = std::max({worst, std::abs(ours.Lat - lat), std::abs(dLon)});
    }
    std::printf("worst difference from PyEphem: %.5f degrees\n", worst);
}

struct Day {
    const char *Name;
    GeoPoint Place;
    int Year, Month, DayOfMonth;
};


const Day Days[] = {
    {"berlin-midsummer-2024", {52.52, 13.405}, 2024, 6, 21},
    {"berlin-midwinter-1950", {52.52, 13.405}, 1950, 12, 22},
    {"sydney-equinox-1987", {-33.87, 151.21}, 1987, 3, 21},
    {"quito-2100", {-0.18, -78.47}, 2100, 8, 15},
    {"anchorage-1964", {61.22, -149.9}, 1964, 3, 27},
    {"honolulu-2038", {21.31, -157.86}, 2038, 1, 19},
    {"reykjavik-autumn-2063", {64.15, -21.94}, 2063, 10, 1},
    {"cape-town-1999", {-33.92, 18.42}, 1999, 12, 31},
    {"tokyo-2011", {35.68, 139.69}, 2011, 3, 11},
    {"fiji-east-of-date-line-2081", {-17.71, 178.07}, 2081, 5, 5},
    {"samoa-west-of-date-line-1970", {-13.83, -171.76}, 1970, 1, 1},
    {"tromso-midnight-sun-2024", {69.65, 18.96}, 2024, 6, 21},
    {"tromso-polar-night-1975", {69.65, 18.96}, 1975, 12, 21},
    {"mcmurdo-polar-day-2042", {-77.85, 166.67}, 2042, 12, 25},
    {"ushuaia-2095", {-54.8, -68.3}, 2095, 9, 9},
};

TEST_F(PyEphem, SunriseAndSunsetWithinAMinute)
{
    std::string questions;
    for (const Day &d : Days) {
        const std::int64_t meanNoon = sun::UnixDay(d.Year, d.Month, d.DayOfMonth) + 43200 -
                                      static_cast<std::int64_t>(std::llround(d.Place.Lon / 15 * 3600));
        char line[128];
        std::snprintf(line, sizeof line, "riseset %.6f %.6f %lld\n", d.Place.Lat, d.Place.Lon,
                      static_cast<long long>(meanNoon));
        questions += line;
    }
    std::istringstream answers(Ask(questions));
    double worst = 0;
    for (const Day &d : Days) {
        std::string line;
        std::getline(answers, line);
        const sun::RiseSet ours = sun::SunriseSunset(d.Place, d.Year, d.Month, d.DayOfMonth);
        if (line == "up") {
            EXPECT_EQ(ours.Day, sun::RiseSet::Kind::AlwaysUp) << d.Name;
            continue;
        }
        if (line == "never") {
            EXPECT_EQ(ours.Day, sun::RiseSet::Kind::NeverUp) << d.Name;
            continue;
        }
        double rise = NAN, set = NAN;
        std::istringstream(line) >> rise >> set;
        ASSERT_EQ(ours.Day, sun::RiseSet::Kind::Both) << d.Name;
        ASSERT_TRUE(ours.Rise && ours.Set) << d.Name;
        EXPECT_NEAR(static_cast<double>(*ours.Rise), rise, 60) << d.Name << " sunrise";
        EXPECT_NEAR(static_cast<double>(*ours.Set), set, 60) << d.Name << " sunset";
        worst = std::max({worst, std::abs(*ours.Rise - rise), std::abs(*ours.Set - set)});
    }
    std::printf("worst difference from PyEphem: %.1f seconds\n", worst);
}

} // namespace
