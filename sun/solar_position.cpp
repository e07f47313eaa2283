// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "sun/solar_position.h"

#include <algorithm>
#include <cmath>

namespace gridmark::sun {
namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radians = Pi / 180;
constexpr double SecondsPerDay = 86400;
constexpr double UnixEpochJulianDay = 2440587.5;
constexpr double J2000JulianDay = 2451545.0;
constexpr double DaysPerCentury = 36525;
// Each event is found again at the moment last found: three rounds move it
// by well under a second.
constexpr int Refinements = 4;

double Wrap360(double deg) { return deg - 360 * std::floor(deg / 360); }
double Wrap180(double deg) { return Wrap360(deg + 180) - 180; }

struct Sun {
    double DeclinationDeg;
    double EquationOfTimeMin; // true solar time less mean solar time, minutes
};

Sun SunAt(double unixSeconds)
{
    // Julian centuries from J2000; the series take UT for TT, a difference
    // of about a minute of time that moves the sun by 0.001 degrees.
    const double t = (unixSeconds / SecondsPerDay + UnixEpochJulianDay - J2000JulianDay) / DaysPerCentury;
    const double meanLong = Wrap360(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double m = meanAnomaly * Radians;
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    const double trueLong = meanLong + centre;
    const double node = (125.04 - 1934.136 * t) * Radians; // the Moon's ascending node, for nutation
    const double apparentLong = trueLong - 0.00569 - 0.00478 * std::sin(node);
    const double meanObliquity = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    const double obliquity = (meanObliquity + 0.00256 * std::cos(node)) * Radians;
    const double declination = std::asin(std::sin(obliquity) * std::sin(apparentLong * Radians));
    const double y = std::pow(std::tan(obliquity / 2), 2);
    const double l0 = meanLong * Radians;
    const double e = eccentricity;
    const double eot = y * std::sin(2 * l0) - 2 * e * std::sin(m) + 4 * e * y * std::sin(m) * std::cos(2 * l0) -
                       0.5 * y * y * std::sin(4 * l0) - 1.25 * e * e * std::sin(2 * m);
    return {declination / Radians, 4 * eot / Radians};
}

// The hour angle (degrees, 0-180) of the sun at the rise/set zenith, or
// nullopt with the reason when it never reaches it that day.
std::optional<double> RiseSetHourAngle(double latDeg, double declinationDeg, RiseSet::Kind &why)
{
    const double phi = latDeg * Radians, delta = declinationDeg * Radians;
    const double c = (std::cos(RiseSetZenithDeg * Radians) - std::sin(phi) * std::sin(delta)) /
                     (std::cos(phi) * std::cos(delta));
    if (c < -1) {
        why = RiseSet::Kind::AlwaysUp;
        return std::nullopt;
    }
    if (c > 1) {
        why = RiseSet::Kind::NeverUp;
        return std::nullopt;
    }
    return std::acos(c) / Radians;
}

} // namespace

std::int64_t UnixDay(int year, int month, int day)
{
    // Days from 1970-01-01 by whole 400-year eras starting in March.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return (era * 146097 + dayOfEra - 719468) * 86400;
}

GeoPoint SubsolarPoint(std::int64_t unixSeconds)
{
    const Sun sun = SunAt(static_cast<double>(unixSeconds));
    // The sun culminates where true solar time is noon.
    const double minutesOfDay = static_cast<double>(unixSeconds - UnixDay(1970, 1, 1)) / 60;
    const double utcMinutes = minutesOfDay - 1440 * std::floor(minutesOfDay / 1440);
    return {sun.DeclinationDeg, Wrap180(-(utcMinutes - 720 + sun.EquationOfTimeMin) / 4)};
}

std::vector<GeoPoint> Terminator(GeoPoint subsolar, int count)
{
    count = std::max(count, 3);
    // The east and north directions at the antisolar point; the ring is the
    // great circle they span, walked anticlockwise as seen from outside.
    const double phi = -subsolar.Lat * Radians, lambda = (subsolar.Lon + 180) * Radians;
    const double east[3] = {-std::sin(lambda), std::cos(lambda), 0};
    const double north[3] = {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)};
    std::vector<GeoPoint> ring;
    ring.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const double a = 2 * Pi * k / count;
        const double v[3] = {std::cos(a) * east[0] + std::sin(a) * north[0], std::cos(a) * east[1] + std::sin(a) * north[1],
                             std::cos(a) * east[2] + std::sin(a) * north[2]};
        ring.push_back({std::atan2(v[2], std::hypot(v[0], v[1])) / Radians, std::atan2(v[1], v[0]) / Radians});
    }
    return ring;
}

RiseSet SunriseSunset(GeoPoint place, int year, int month, int day)
{
    const double meanNoon = static_cast<double>(UnixDay(year, month, day)) + SecondsPerDay / 2 - place.Lon / 15 * 3600;
    RiseSet result;
    // Polar day or night is judged with the sun at local noon.
    RiseSet::Kind why = RiseSet::Kind::Both;
    if (!RiseSetHourAngle(place.Lat, SunAt(meanNoon).DeclinationDeg, why)) {
        result.Day = why;
        return result;
    }
    auto event = [&](double sign) -> std::optional<std::int64_t> {
        double t = meanNoon;
        for (int round = 0; round < Refinements; ++round) {
            const Sun sun = SunAt(t);
            RiseSet::Kind ignored = RiseSet::Kind::Both;
            // Near a polar day's edge the sun may graze the zenith at noon
            // but not by the event's moment: the last angle found stands.
            const auto hourAngle = RiseSetHourAngle(place.Lat, sun.DeclinationDeg, ignored);
            const double angle = hourAngle ? *hourAngle : (ignored == RiseSet::Kind::AlwaysUp ? 180.0 : 0.0);
            // Minutes of true solar noon after 00:00 UTC, then the event.
            const double noonMinutes = 720 - 4 * place.Lon - sun.EquationOfTimeMin;
            const double minutes = noonMinutes + sign * 4 * angle;
            t = static_cast<double>(UnixDay(year, month, day)) + minutes * 60;
            // Kept on the side of mean noon its name says.
            if (sign < 0 && t > meanNoon)
                t -= SecondsPerDay;
            if (sign > 0 && t < meanNoon)
                t += SecondsPerDay;
        }
        return static_cast<std::int64_t>(std::llround(t));
    };
    result.Rise = event(-1);
    result.Set = event(+1);
    return result;
}

} // namespace gridmark::sun
