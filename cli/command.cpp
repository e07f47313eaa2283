// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/command.h"

#include "cli/record.h"
#include "core/angle_text.h"
#include "core/bearing.h"
#include "core/characters.h"
#include "core/contest_distance.h"
#include "core/corner.h"
#include "core/great_circle.h"
#include "core/locator_cell.h"
#include "core/number_text.h"
#include "core/position.h"
#include "core/position_ranges.h"
#include "geodesic/wgs84_course.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace gridmark::cli {
namespace {

constexpr std::size_t LocatorWords = 9;       // command + 8 values
constexpr std::size_t PositionWords = 2;      // command + one decimal position
constexpr std::size_t CellWords = 2;          // command + locator
constexpr std::size_t PointWords = 3;         // command + two points
constexpr std::size_t DistanceWords = 13;     // command + 6 home values + 6 target values
static_assert(DistanceWords == CommandLine::MaxWords);

constexpr int DegreeDecimals = 6;  // about 0.1 m: well inside half the smallest cell
constexpr int BearingDecimals = 1;
constexpr int ContestKmDecimals = 2; // as the contest rule's own examples give them
constexpr int EllipsoidKmDecimals = 3; // to the metre

// Reads the words of one command in order; the first bad value stops it and
// leaves its reason in `error`.
class Reader {
public:
    Reader(std::span<const std::string_view> words, std::string &error) : words_(words), error_(error) {}

    bool ok() const { return ok_; }

    std::int16_t whole(const char *name, ValueRange range)
    {
        const std::string_view text = next();
        if (!ok_)
            return 0;
        int value = 0;
        if (!ReadWholeNumber(text, range.max, value) || !range.contains(value)) {
            fail(name);
            error_ += " must be a whole number from ";
            AppendDigits(error_, range.min);
            error_ += " to ";
            AppendDigits(error_, range.max);
            error_ += ", got ";
            AppendQuoted(error_, text);
            return 0;
        }
        return static_cast<std::int16_t>(value);
    }

    // True for the second letter (south or west).
    bool hemisphere(const char *name, char first, char second)
    {
        const std::string_view text = next();
        if (!ok_)
            return false;
        if (text.size() == 1) {
            const char upper = AsciiUpper(text[0]);
            if (upper == first)
                return false;
            if (upper == second)
                return true;
        }
        fail(name);
        error_ += " must be ";
        error_ += first;
        error_ += " or ";
        error_ += second;
        error_ += ", got ";
        AppendQuoted(error_, text);
        return false;
    }

    DmsPosition position(const char *const names[8])
    {
        DmsPosition p;
        p.LatDeg = whole(names[0], PositionRanges[LatDegPart]);
        p.LatMin = whole(names[1], PositionRanges[LatMinPart]);
        p.LatSec = names[2] ? whole(names[2], PositionRanges[LatSecPart]) : 0;
        p.South = hemisphere(names[3], 'N', 'S');
        p.LongDeg = whole(names[4], PositionRanges[LongDegPart]);
        p.LongMin = whole(names[5], PositionRanges[LongMinPart]);
        p.LongSec = names[6] ? whole(names[6], PositionRanges[LongSecPart]) : 0;
        p.West = hemisphere(names[7], 'E', 'W');
        return p;
    }

private:
    std::string_view next() { return ok_ ? words_[++index_] : std::string_view(); }

    void fail(const char *name)
    {
        ok_ = false;
        error_ = name;
    }

    std::span<const std::string_view> words_;
    std::string &error_;
    std::size_t index_ = 0;
    bool ok_ = true;
};

Outcome wrongCount(std::string_view command, std::string_view counts, bool one, std::size_t words,
                   std::string &error)
{
    error = command;
    error += " takes ";
    error += counts;
    error += one ? " argument, got " : " arguments, got ";
    AppendDigits(error, static_cast<long long>(words - 1));
    return Outcome::BadUsage;
}

// The options a command does not take are mistakes, not noise to ignore.
bool optionsFit(const CommandLine &line, bool distance, bool locator, std::string &error)
{
    if (!distance && (line.methodGiven() || line.longPathGiven())) {
        error = line.methodGiven() ? MethodOption : LongPathOption;
        error += " applies only to distance";
        return false;
    }
    if (!locator && line.precisionGiven()) {
        error = PrecisionOption;
        error += " applies only to locator";
        return false;
    }
    return true;
}

// One coordinate in decimal degrees: digits, a point and digits, and either
// a sign before them or a hemisphere letter after them.
bool readCoordinate(std::string_view text, int max, char positive, char negative, double &value)
{
    bool negate = false;
    bool signedValue = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negate = text[0] == '-';
        signedValue = true;
        text.remove_prefix(1);
    }
    if (!text.empty()) {
        const char letter = AsciiUpper(text.back());
        if (letter == positive || letter == negative) {
            if (signedValue)
                return false;
            negate = letter == negative;
            text.remove_suffix(1);
        }
    }
    const std::size_t point = text.find('.');
    const auto digits = [](std::string_view part) {
        if (part.empty())
            return false;
        for (const char ch : part) {
            if (!IsAsciiDigit(ch))
                return false;
        }
        return true;
    };
    if (!digits(text.substr(0, point)) || (point != std::string_view::npos && !digits(text.substr(point + 1))))
        return false;
    double magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !(magnitude <= max))
        return false;
    value = negate ? -magnitude : magnitude;
    return true;
}

// One coordinate read into `value`, or the rule it broke in `error`.
bool readAxis(const char *name, std::string_view what, std::string_view text, int max, char positive, char negative,
              double &value, std::string &error)
{
    if (readCoordinate(text, max, positive, negative, value))
        return true;
    error = name;
    error += what;
    error += " must be decimal degrees from -";
    AppendDigits(error, max);
    error += " to ";
    AppendDigits(error, max);
    error += ", or up to ";
    AppendDigits(error, max);
    error += " with ";
    error += positive;
    error += " or ";
    error += negative;
    error += ", got ";
    AppendQuoted(error, text);
    return false;
}

struct Point {
    double lat = 0;
    double lon = 0;
};

// LATITUDE,LONGITUDE as one word.
bool readPosition(const char *name, std::string_view text, Point &point, std::string &error)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        error = name;
        error += " must be LATITUDE,LONGITUDE in decimal degrees, got ";
        AppendQuoted(error, text);
        return false;
    }
    return readAxis(name, " latitude", text.substr(0, comma), MaxLatitude, 'N', 'S', point.lat, error) &&
           readAxis(name, " longitude", text.substr(comma + 1), MaxLongitude, 'E', 'W', point.lon, error);
}

bool readLocator(const char *name, std::string_view text, LocatorCell &cell, std::string &error)
{
    const LocatorParse parse = ParseLocator(text);
    if (parse.ok()) {
        cell = parse.cell;
        return true;
    }
    error = name;
    error += ' ';
    error += DescribeLocatorProblem(parse.problem).view();
    error += ", got ";
    if (parse.problem.fault == LocatorProblem::Fault::Character) {
        AppendQuoted(error, text.substr(static_cast<std::size_t>(parse.problem.position - 1), 1));
        error += " in ";
    }
    AppendQuoted(error, text);
    return false;
}

// A locator, for its centre, or a position.
bool readPoint(const char *name, std::string_view text, Point &point, std::string &error)
{
    if (text.find(',') != std::string_view::npos)
        return readPosition(name, text, point, error);
    if (!text.empty() && (IsAsciiDigit(text[0]) || text[0] == '-' || text[0] == '+' || text[0] == '.')) {
        error = name;
        error += " must be a locator or LATITUDE,LONGITUDE in decimal degrees, got ";
        AppendQuoted(error, text);
        return false;
    }
    LocatorCell cell;
    if (!readLocator(name, text, cell, error))
        return false;
    const GridPoint centre = cell.centre();
    point = {centre.latDegrees(), centre.longDegrees()};
    return true;
}

Outcome runLocator(const CommandLine &line, std::string &out, std::string &error)
{
    const std::span<const std::string_view> words = line.words();
    if (!optionsFit(line, false, true, error))
        return Outcome::BadUsage;
    const int precision = line.settings().precision;
    LocatorText text;
    if (line.wordCount() == PositionWords) {
        Point p;
        if (!readPosition("POSITION", words[1], p, error))
            return Outcome::BadValue;
        text = EncodeLocatorAt(p.lat, p.lon, precision);
    } else if (line.wordCount() == LocatorWords) {
        static constexpr const char *names[8] = {"LATDEG", "LATMIN", "LATSEC", "N|S",
                                                 "LONGDEG", "LONGMIN", "LONGSEC", "E|W"};
        Reader reader(words, error);
        const DmsPosition p = reader.position(names);
        if (!reader.ok())
            return Outcome::BadValue;
        text = EncodeLocatorAt(p, precision);
    } else {
        return wrongCount(words[0], "1 or 8", false, line.wordCount(), error);
    }
    RecordWriter record(out, line.settings().format);
    record.text("locator", text.view());
    record.end();
    return Outcome::Done;
}

void appendAngle(std::string &out, std::int32_t ticks, char positive, char negative)
{
    out += FormatAngle(AngleOfTicks(ticks, positive, negative), CellStyle).view();
}

Outcome runCell(const CommandLine &line, bool centre, std::string &out, std::string &error)
{
    const std::span<const std::string_view> words = line.words();
    if (!optionsFit(line, false, false, error))
        return Outcome::BadUsage;
    if (line.wordCount() != CellWords)
        return wrongCount(words[0], "1", true, line.wordCount(), error);
    LocatorCell cell;
    if (!readLocator("LOCATOR", words[1], cell, error))
        return Outcome::BadValue;

    const GridPoint point = centre ? cell.centre() : cell.corner;
    const Format format = line.settings().format;
    if (format == Format::Text) {
        if (!centre && cell.text.size() == LocatorLength) {
            // The six-character corner as the finder shows it.
            const LocatorText &c = cell.text;
            const CornerTexts texts = DecodeCorner(c[0], c[1], c[2], c[3], c[4], c[5]);
            out += texts.longitude;
            out += '\t';
            out += texts.latitude;
        } else {
            appendAngle(out, point.longTicks, 'E', 'W');
            out += '\t';
            appendAngle(out, point.latTicks, 'N', 'S');
        }
        out += '\n';
        return Outcome::Done;
    }
    RecordWriter record(out, format);
    record.text("locator", cell.text.view());
    record.fixed("lat", point.latDegrees(), DegreeDecimals);
    record.fixed("lon", point.longDegrees(), DegreeDecimals);
    record.end();
    return Outcome::Done;
}

// Tenths of a degree, where 359.96 is north again.
void bearing(RecordWriter &record, std::string_view key, double degrees)
{
    record.fixed(key, BearingInCircle(std::round(degrees * 10) / 10), BearingDecimals);
}

void writeDistance(const Settings &settings, const Point &from, const Point &to, std::string &out)
{
    RecordWriter record(out, settings.format);
    switch (settings.method) {
    case Method::Window: {
        const GreatCircleCourse course = GreatCircleBetween(from.lat, from.lon, to.lat, to.lon);
        record.whole("km", course.result.km);
        record.whole("miles", static_cast<long long>(course.result.miles));
        record.whole("bearing", course.result.bearing);
        if (settings.longPath) {
            const GreatCircleLongPath path = LongPathOf(course);
            record.whole("long_km", path.km);
            record.whole("long_miles", static_cast<long long>(path.miles));
            record.whole("long_bearing", path.bearing);
        }
        break;
    }
    case Method::Iaru: {
        const ContestDistance d = IaruDistance(from.lat, from.lon, to.lat, to.lon);
        record.fixed("km", d.km, ContestKmDecimals);
        record.whole("points", d.points);
        bearing(record, "bearing", d.bearing);
        if (settings.longPath) {
            record.fixed("long_km", d.longKm, ContestKmDecimals);
            bearing(record, "long_bearing", d.longBearing);
        }
        break;
    }
    case Method::Wgs84: {
        const EllipsoidCourse c = Wgs84Course(from.lat, from.lon, to.lat, to.lon);
        record.fixed("km", c.metres / 1000, EllipsoidKmDecimals);
        bearing(record, "bearing", c.bearing);
        bearing(record, "back_bearing", c.backBearing);
        if (settings.longPath) {
            record.fixed("long_km", c.longMetres / 1000, EllipsoidKmDecimals);
            bearing(record, "long_bearing", c.longBearing);
            bearing(record, "long_back_bearing", c.longBackBearing);
        }
        break;
    }
    }
    record.end();
}

Outcome runDistance(const CommandLine &line, std::string &out, std::string &error)
{
    const std::span<const std::string_view> words = line.words();
    if (!optionsFit(line, true, false, error))
        return Outcome::BadUsage;
    Point from, to;
    if (line.wordCount() == PointWords) {
        if (!readPoint("FROM", words[1], from, error) || !readPoint("TO", words[2], to, error))
            return Outcome::BadValue;
    } else if (line.wordCount() == DistanceWords) {
        static constexpr const char *homeNames[8] = {"HLATDEG", "HLATMIN", nullptr, "home N|S",
                                                     "HLONGDEG", "HLONGMIN", nullptr, "home E|W"};
        static constexpr const char *targetNames[8] = {"TLATDEG", "TLATMIN", nullptr, "target N|S",
                                                       "TLONGDEG", "TLONGMIN", nullptr, "target E|W"};
        Reader reader(words, error);
        const DmsPosition home = reader.position(homeNames);
        const DmsPosition target = reader.position(targetNames);
        if (!reader.ok())
            return Outcome::BadValue;
        // Both points as distance mode takes them: degrees and minutes only.
        from = {WholeMinuteDegrees(home.LatDeg, home.LatMin, home.South),
                WholeMinuteDegrees(home.LongDeg, home.LongMin, home.West)};
        to = {WholeMinuteDegrees(target.LatDeg, target.LatMin, target.South),
              WholeMinuteDegrees(target.LongDeg, target.LongMin, target.West)};
    } else {
        return wrongCount(words[0], "2 or 12", false, line.wordCount(), error);
    }
    writeDistance(line.settings(), from, to, out);
    return Outcome::Done;
}

} // namespace

Outcome RunCommand(const CommandLine &line, std::string &out, std::string &error)
{
    if (!line.optionError().empty()) {
        error = line.optionError();
        return Outcome::BadUsage;
    }
    if (line.helpAsked()) {
        error = line.helpSpelling();
        error += " takes no arguments";
        return Outcome::BadUsage;
    }
    if (line.versionAsked()) {
        error = VersionOption;
        error += " takes no arguments";
        return Outcome::BadUsage;
    }
    if (line.wordCount() == 0) {
        error = "no command given";
        return Outcome::BadUsage;
    }
    const std::string_view command = line.words()[0];
    if (command == "locator")
        return runLocator(line, out, error);
    if (command == "corner")
        return runCell(line, false, out, error);
    if (command == "centre")
        return runCell(line, true, out, error);
    if (command == "distance")
        return runDistance(line, out, error);
    error = "unknown command ";
    AppendQuoted(error, command);
    return Outcome::BadUsage;
}

Outcome RunCommand(std::span<const std::string_view> words, std::string &out, std::string &error)
{
    CommandLine line;
    for (const std::string_view word : words)
        line.add(word);
    line.finish();
    return RunCommand(line, out, error);
}

} // namespace gridmark::cli
