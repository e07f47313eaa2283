// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

// Hamlib rotctld's text protocol, in its extended response form: every reply
// echoes the command on its first line and ends with "RPRT n", so one rule
// finds the end of any reply. Pure functions, bytes in, typed replies out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gridmark::rotctl {

inline constexpr std::string_view DumpStateRequest = "+\\dump_state\n";
inline constexpr std::string_view GetPositionRequest = "+\\get_pos\n";
inline constexpr std::string_view StopRequest = "+\\stop\n";

// "+\set_pos 350.00 0.00\n": degrees with two decimals, whatever the locale.
std::string SetPositionRequest(double azimuth, double elevation);

// Only this much of a buffer is looked at for one reply; the daemon's
// longest (dump_caps, never asked for) is about 2 KiB.
inline constexpr std::size_t MaxReplyBytes = 8 * 1024;

// Any azimuth, elevation or limit beyond this many degrees is not a reading.
inline constexpr double MaxDegrees = 100'000;

// What the rotator can reach, in degrees, as the daemon states it; an
// azimuth range may be wider than a circle (-180 to 450) or narrower.
struct Limits {
    double minAzimuth = 0;
    double maxAzimuth = 0;
    double minElevation = 0;
    double maxElevation = 0;

    friend bool operator==(const Limits &, const Limits &) = default;
};

// Where the antenna points, in the rotator's own degrees (may be negative
// or beyond 360).
struct Position {
    double azimuth = 0;
    double elevation = 0;

    friend bool operator==(const Position &, const Position &) = default;
};

// The value of a reply that carries none.
struct Accepted {
    friend bool operator==(const Accepted &, const Accepted &) = default;
};

enum class ReplyStatus {
    Incomplete,   // the reply has not ended yet: wait for more bytes
    Ok,           // RPRT 0 and the values asked for
    DaemonError,  // a non-zero RPRT code
    Malformed,    // not a reply to the command sent, or unreadable values
};

template <typename T> struct Reply {
    ReplyStatus status = ReplyStatus::Incomplete;
    T value{};                 // with Ok
    int code = 0;              // the RPRT code; negative with DaemonError
    std::string reason;        // with Malformed: what is wrong, in words for the user
    std::size_t consumed = 0;  // with Ok and DaemonError: the reply's bytes at the front of the buffer

    friend bool operator==(const Reply &, const Reply &) = default;
};

// Each reads the reply to its request from the front of `buffer`.
Reply<Limits> ParseLimitsReply(std::string_view buffer);
Reply<Position> ParsePositionReply(std::string_view buffer);
Reply<Accepted> ParseSetPositionReply(std::string_view buffer);
Reply<Accepted> ParseStopReply(std::string_view buffer);

// What Hamlib's error code means, e.g. "communication timed out" for -5;
// "unknown error" for a code Hamlib does not define.
std::string_view ErrorCodeText(int code);

// `azimuth` as a compass bearing, 0 to below 360 degrees.
double CompassBearing(double azimuth);

// The angle between two bearings, 0 to 180 degrees.
double BearingDifference(double a, double b);

// How near the antenna must point to count as on its bearing, in degrees.
inline constexpr double OnBearingTolerance = 2.0;

bool IsOnBearing(double azimuth, double bearing);

// The azimuth that points to `bearing` (degrees, any value) inside the
// rotator's azimuth limits; where several do (a range wider than a circle),
// the one nearest to `current`, the azimuth the antenna points at now.
// Empty when the bearing lies outside the limits.
std::optional<double> AzimuthWithin(double bearing, const Limits &limits, double current);

// The elevation to send with an azimuth: level, or the nearest limit when
// the rotator cannot point level.
double LevelElevation(const Limits &limits);

// The elevation to send with an azimuth when the antenna stands at
// `current`: kept as it is, or the nearest limit when it lies outside them.
// A rotator that states no elevation limits has none to keep.
double KeptElevation(const Limits &limits, double current);

// Whether the elevation has come within the tolerance of `wanted`.
bool IsOnElevation(double elevation, double wanted);

} // namespace gridmark::rotctl
