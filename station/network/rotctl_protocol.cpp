// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/rotctl_protocol.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace gridmark::rotctl {

namespace {

constexpr std::string_view EndMarker = "RPRT";
constexpr double FullCircle = 360;

std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The whole of `text`, blanks around it apart, as one number.
template <typename T> std::optional<T> number(std::string_view text)
{
    text = trimmed(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> degrees(std::string_view text)
{
    const std::optional<double> value = number<double>(text);
    // from_chars takes "inf" and "nan" too.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > MaxDegrees)
        return std::nullopt;
    return value;
}

// One reply cut out of the buffer: the lines between the echo and the end
// marker, and the end marker's code.
struct Block {
    ReplyStatus status = ReplyStatus::Incomplete;
    std::vector<std::string_view> records;
    int code = 0;
    std::string reason;
    std::size_t consumed = 0;
};

Block malformed(std::string reason)
{
    Block block;
    block.status = ReplyStatus::Malformed;
    block.reason = std::move(reason);
    return block;
}

bool isEcho(std::string_view line, std::string_view command)
{
    if (line.size() <= command.size() || line.substr(0, command.size()) != command || line[command.size()] != ':')
        return false;
    const std::string_view rest = line.substr(command.size() + 1);
    return rest.empty() || rest.front() == ' ';
}

Block cutBlock(std::string_view buffer, std::string_view command)
{
    const std::string_view window = buffer.substr(0, MaxReplyBytes);
    Block block;
    std::size_t start = 0;
    bool echoSeen = false;
    for (;;) {
        const std::size_t end = window.find('\n', start);
        if (end == std::string_view::npos)
            return buffer.size() >= MaxReplyBytes ? malformed("it is far too long") : Block{};
        const std::string_view line = trimmed(window.substr(start, end - start));
        start = end + 1;
        if (line.substr(0, EndMarker.size()) == EndMarker) {
            const std::optional<int> code = line.size() > EndMarker.size() && line[EndMarker.size()] == ' '
                                                ? number<int>(line.substr(EndMarker.size() + 1))
                                                : std::nullopt;
            if (!code)
                return malformed("its end marker is unreadable");
            block.status = *code == 0 ? ReplyStatus::Ok : ReplyStatus::DaemonError;
            block.code = *code;
            block.consumed = start;
            return block;
        }
        // An error may come as the end marker alone, but anything else
        // begins with the echo of the command it answers.
        if (!echoSeen) {
            if (!isEcho(line, command))
                return malformed("it does not answer the command sent");
            echoSeen = true;
            continue;
        }
        block.records.push_back(line);
    }
}

// The value of the first "Key: value" record with that key.
std::optional<std::string_view> record(const Block &block, std::string_view key)
{
    for (std::string_view line : block.records) {
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':')
            return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

// A record that must be there and be a number, or one that may be missing
// (then `fallback`) but must be a number when it is there.
enum class Need { Required, Optional };

struct Reading {
    bool ok = true;
    double value = 0;
};

Reading degreesRecord(const Block &block, std::string_view key, Need need, double fallback = 0)
{
    const std::optional<std::string_view> text = record(block, key);
    if (!text)
        return {need == Need::Optional, fallback};
    const std::optional<double> value = degrees(*text);
    return {value.has_value(), value.value_or(0)};
}

template <typename T> Reply<T> framedReply(const Block &block)
{
    Reply<T> reply;
    reply.status = block.status;
    reply.code = block.code;
    reply.reason = block.reason;
    reply.consumed = block.consumed;
    return reply;
}

template <typename T> Reply<T> malformedReply(std::string reason)
{
    Reply<T> reply;
    reply.status = ReplyStatus::Malformed;
    reply.reason = std::move(reason);
    return reply;
}

} // namespace

std::string SetPositionRequest(double azimuth, double elevation)
{
    std::string request = "+\\set_pos ";
    for (const double value : {azimuth, elevation}) {
        std::array<char, 32> digits{};
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(),
                                          std::clamp(value, -MaxDegrees, MaxDegrees), std::chars_format::fixed, 2);
        request.append(digits.data(), result.ptr);
        request += ' ';
    }
    request.back() = '\n';
    return request;
}

Reply<Limits> ParseLimitsReply(std::string_view buffer)
{
    const Block block = cutBlock(buffer, "dump_state");
    Reply<Limits> reply = framedReply<Limits>(block);
    if (block.status != ReplyStatus::Ok)
        return reply;
    const Reading minAz = degreesRecord(block, "Minimum Azimuth", Need::Required);
    const Reading maxAz = degreesRecord(block, "Maximum Azimuth", Need::Required);
    if (!minAz.ok || !maxAz.ok)
        return malformedReply<Limits>("the rotator's azimuth limits are missing or not numbers");
    // A rotator that only turns has no elevation to keep level.
    const Reading minEl = degreesRecord(block, "Minimum Elevation", Need::Optional);
    const Reading maxEl = degreesRecord(block, "Maximum Elevation", Need::Optional);
    if (!minEl.ok || !maxEl.ok)
        return malformedReply<Limits>("the rotator's elevation limits are not numbers");
    if (minAz.value > maxAz.value || minEl.value > maxEl.value)
        return malformedReply<Limits>("the rotator's limits run backwards");
    reply.value = {minAz.value, maxAz.value, minEl.value, maxEl.value};
    return reply;
}

Reply<Position> ParsePositionReply(std::string_view buffer)
{
    const Block block = cutBlock(buffer, "get_pos");
    Reply<Position> reply = framedReply<Position>(block);
    if (block.status != ReplyStatus::Ok)
        return reply;
    const Reading azimuth = degreesRecord(block, "Azimuth", Need::Required);
    if (!azimuth.ok)
        return malformedReply<Position>("the azimuth is missing or not a number");
    const Reading elevation = degreesRecord(block, "Elevation", Need::Optional);
    if (!elevation.ok)
        return malformedReply<Position>("the elevation is not a number");
    reply.value = {azimuth.value, elevation.value};
    return reply;
}

Reply<Accepted> ParseSetPositionReply(std::string_view buffer)
{
    return framedReply<Accepted>(cutBlock(buffer, "set_pos"));
}

Reply<Accepted> ParseStopReply(std::string_view buffer)
{
    return framedReply<Accepted>(cutBlock(buffer, "stop"));
}

std::string_view ErrorCodeText(int code)
{
    // Hamlib's error codes, 1 to 20, in order.
    static constexpr std::array<std::string_view, 20> Texts{
        "invalid parameter",   "invalid configuration", "out of memory",        "not implemented",
        "communication timed out", "input/output error", "internal error",     "protocol error",
        "command rejected by the rotator", "value truncated", "not available", "not targetable",
        "bus error",           "bus collision",         "invalid argument",     "invalid VFO",
        "value out of range",  "deprecated",            "security error",       "rotator not powered on"};
    if (code < 0 && code >= -static_cast<int>(Texts.size()))
        return Texts[static_cast<std::size_t>(-code - 1)];
    return "unknown error";
}

double CompassBearing(double azimuth)
{
    double bearing = std::fmod(azimuth, FullCircle);
    if (bearing < 0)
        bearing += FullCircle;
    // A tiny negative remainder plus a circle rounds to the circle itself.
    return bearing >= FullCircle ? 0 : bearing;
}

double BearingDifference(double a, double b)
{
    const double difference = std::fabs(CompassBearing(a) - CompassBearing(b));
    return std::min(difference, FullCircle - difference);
}

bool IsOnBearing(double azimuth, double bearing)
{
    return BearingDifference(azimuth, bearing) <= OnBearingTolerance;
}

std::optional<double> AzimuthWithin(double bearing, const Limits &limits, double current)
{
    if (!std::isfinite(bearing) || !(limits.minAzimuth <= limits.maxAzimuth))
        return std::nullopt;
    const double compass = CompassBearing(bearing);
    // Slack for rounding, so that a bearing on a limit counts as inside it.
    constexpr double Slack = 1e-9;
    const double lowestTurn = std::ceil((limits.minAzimuth - compass) / FullCircle - Slack);
    const double highestTurn = std::floor((limits.maxAzimuth - compass) / FullCircle + Slack);
    if (lowestTurn > highestTurn)
        return std::nullopt;
    const double nearestTurn = std::isfinite(current) ? std::round((current - compass) / FullCircle) : lowestTurn;
    const double turn = std::clamp(nearestTurn, lowestTurn, highestTurn);
    return std::clamp(compass + FullCircle * turn, limits.minAzimuth, limits.maxAzimuth);
}

double LevelElevation(const Limits &limits)
{
    return KeptElevation(limits, 0.0);
}

double KeptElevation(const Limits &limits, double current)
{
    // No reading to keep: level.
    const double kept = std::isfinite(current) ? current : 0.0;
    return std::clamp(kept, limits.minElevation, std::max(limits.minElevation, limits.maxElevation));
}

bool IsOnElevation(double elevation, double wanted)
{
    return std::fabs(elevation - wanted) <= OnBearingTolerance;
}

} // namespace gridmark::rotctl
