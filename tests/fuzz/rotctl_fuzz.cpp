// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Any bytes as rotctld's reply to each request. Beyond not crashing: a
// complete reply ends at a line end within the bytes looked at, reads the
// same alone and with more bytes after it, and is incomplete one byte short;
// values read are finite and in range; and the azimuth chosen for a bearing
// lies inside the limits read, points the same way, and is the nearest one.

#include "station/network/rotctl_protocol.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace gridmark::rotctl;

[[noreturn]] void fail(const char *what, std::string_view bytes, const std::string &detail = {})
{
    std::fprintf(stderr, "rotctl: %s (%zu bytes) %s\n", what, bytes.size(), detail.c_str());
    std::abort();
}

void require(bool ok, const char *what, std::string_view bytes, const std::string &detail = {})
{
    if (!ok)
        fail(what, bytes, detail);
}

template <typename T, typename Parse> Reply<T> checkFraming(std::string_view bytes, Parse parse)
{
    const Reply<T> reply = parse(bytes);
    switch (reply.status) {
    case ReplyStatus::Incomplete:
        require(reply.consumed == 0, "incomplete reply consumed bytes", bytes);
        require(bytes.size() < MaxReplyBytes, "incomplete beyond the reply limit", bytes);
        return reply;
    case ReplyStatus::Malformed:
        require(reply.consumed == 0, "malformed reply consumed bytes", bytes);
        require(!reply.reason.empty(), "malformed reply without a reason", bytes);
        return reply;
    case ReplyStatus::DaemonError: require(reply.code != 0, "daemon error with code 0", bytes); break;
    case ReplyStatus::Ok: require(reply.code == 0, "success with a code", bytes); break;
    }
    require(reply.consumed > 0 && reply.consumed <= bytes.size() && reply.consumed <= MaxReplyBytes,
            "reply ends outside the bytes looked at", bytes, std::to_string(reply.consumed));
    require(bytes[reply.consumed - 1] == '\n', "reply does not end at a line end", bytes);
    const std::string_view alone = bytes.substr(0, reply.consumed);
    require(parse(alone) == reply, "reply reads differently alone", bytes);
    require(parse(std::string(alone) + "RPRT -1\n") == reply, "reply reads differently with more after it",
            bytes);
    require(parse(alone.substr(0, alone.size() - 1)).status == ReplyStatus::Incomplete,
            "reply complete one byte short", bytes);
    return reply;
}

bool inRange(double value)
{
    return std::isfinite(value) && std::fabs(value) <= MaxDegrees;
}

void checkAzimuth(std::string_view bytes, double bearing, const Limits &limits, double current)
{
    const std::optional<double> azimuth = AzimuthWithin(bearing, limits, current);
    const std::string detail = "bearing " + std::to_string(bearing) + " limits " +
                               std::to_string(limits.minAzimuth) + ".." + std::to_string(limits.maxAzimuth) +
                               " current " + std::to_string(current);
    // The lowest azimuth at or above the lower limit that points that way.
    const double compass = CompassBearing(bearing);
    const double lowest = compass + 360 * std::ceil((limits.minAzimuth - compass) / 360);
    if (!azimuth) {
        require(lowest > limits.maxAzimuth - 1e-6, "no azimuth chosen where one fits", bytes, detail);
        return;
    }
    require(*azimuth >= limits.minAzimuth && *azimuth <= limits.maxAzimuth, "azimuth outside the limits", bytes,
            detail);
    require(BearingDifference(*azimuth, bearing) < 1e-6, "azimuth points elsewhere", bytes, detail);
    if (std::isfinite(current)) {
        for (const double other : {*azimuth - 360, *azimuth + 360}) {
            if (other >= limits.minAzimuth && other <= limits.maxAzimuth)
                require(std::fabs(*azimuth - current) <= std::fabs(other - current) + 1e-6,
                        "a nearer azimuth was left", bytes, detail);
        }
    }
    // The request says the azimuth to the hundredth.
    const std::string request = SetPositionRequest(*azimuth, LevelElevation(limits));
    require(request.rfind("+\\set_pos ", 0) == 0 && request.back() == '\n', "request not a set_pos line", bytes,
            request);
    double sent = 0;
    const char *begin = request.data() + 10;
    const auto [end, error] = std::from_chars(begin, request.data() + request.size(), sent);
    require(error == std::errc() && *end == ' ' && std::fabs(sent - *azimuth) <= 0.005 + 1e-9,
            "request does not say the azimuth", bytes, request);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const Reply<Limits> limits = checkFraming<Limits>(bytes, ParseLimitsReply);
    const Reply<Position> position = checkFraming<Position>(bytes, ParsePositionReply);
    checkFraming<Accepted>(bytes, ParseSetPositionReply);
    (void)ErrorCodeText(limits.code);

    if (limits.status == ReplyStatus::Ok) {
        const Limits &l = limits.value;
        require(inRange(l.minAzimuth) && inRange(l.maxAzimuth) && inRange(l.minElevation) &&
                    inRange(l.maxElevation),
                "limits out of range", bytes);
        require(l.minAzimuth <= l.maxAzimuth && l.minElevation <= l.maxElevation, "limits backwards", bytes);
        const double level = LevelElevation(l);
        require(level >= l.minElevation && level <= l.maxElevation, "level elevation outside the limits", bytes);
        for (const double bearing : {0.0, 90.5, 180.0, 269.99, 359.999, -45.0})
            for (const double current : {l.minAzimuth, l.maxAzimuth, (l.minAzimuth + l.maxAzimuth) / 2,
                                         std::numeric_limits<double>::quiet_NaN()})
                checkAzimuth(bytes, bearing, l, current);
    }
    if (position.status == ReplyStatus::Ok) {
        const Position &p = position.value;
        require(inRange(p.azimuth) && inRange(p.elevation), "position out of range", bytes);
        const double compass = CompassBearing(p.azimuth);
        require(compass >= 0 && compass < 360, "compass bearing off the compass", bytes, std::to_string(compass));
        for (const Limits &l : {Limits{0, 360, 0, 90}, Limits{-180, 180, 0, 90}, Limits{-180, 450, 0, 0},
                                Limits{-90, 90, 0, 0}, Limits{90, 270, 0, 0}})
            checkAzimuth(bytes, p.azimuth, l, p.elevation);
    }
    return 0;
}
