// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/command.h"

#include "cli/command_table.h"
#include "cli/message.h"
#include "cli/record.h"
#include "cli/request.h"
#include "cli/where.h"
#include "core/angle_text.h"
#include "core/bearing.h"
#include "core/characters.h"
#include "core/contest_distance.h"
#include "core/decimal_angle.h"
#include "core/great_circle.h"
#include "core/locator_cell.h"
#include "core/number_text.h"
#include "core/position.h"
#include "core/position_ranges.h"
#include "geodesic/wgs84_course.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gridmark::cli {
namespace {

constexpr int DegreeDecimals = 6;  // about 0.1 m: well inside half the smallest cell
constexpr int BearingDecimals = 1;
constexpr int ContestKmDecimals = 2; // as the contest rule's own examples give them
constexpr int EllipsoidKmDecimals = 3; // to the metre

// The values of one form's arguments, each where its entry in the table says.
struct Arguments {
    // Index 0 is the form's first position and index 1 its second, as ArgumentEntry::point counts
    // them. A form with a single position fills only index 0.
    std::array<DmsPosition, 2> dms{};
    std::array<GeoPoint, 2> points{};
    ExactPosition position;
    LocatorCell cell;
};

// The caller has checked `value` against the part's range, so nothing is checked again here.
void setPart(DmsPosition &p, PositionPart part, std::int16_t value)
{
    switch (part) {
    case LatDegPart:
        p.LatDeg = value;
        break;
    case LatMinPart:
        p.LatMin = value;
        break;
    case LatSecPart:
        p.LatSec = value;
        break;
    case LongDegPart:
        p.LongDeg = value;
        break;
    case LongMinPart:
        p.LongMin = value;
        break;
    case LongSecPart:
        p.LongSec = value;
        break;
    }
}

// True for the second letter (south or west) in `negative`.
bool readHemisphere(std::string_view name, std::string_view text, char first, char second, bool &negative,
                    std::string &error)
{
    // AsciiUpper folds the case, so "s" counts as S. The word must be exactly one character, so
    // "South" is refused, and `negative` keeps its old value then.
    if (text.size() == 1) {
        const char upper = AsciiUpper(text[0]);
        if (upper == first || upper == second) {
            negative = upper == second;
            return true;
        }
    }
    Message(error) << name << " must be " << first << " or " << second << Got{text};
    return false;
}

// Reads one word by the kind of its table entry and stores it in the member of `args` that this
// kind uses. The run functions later pick the same member by looking at the form, so a new kind
// needs a change in both places.
bool readArgument(const ArgumentEntry &entry, std::string_view text, Arguments &args, std::string &error)
{
    // Bound for each kind, also those that don't use it, so `point` must be 0 or 1 in every table
    // entry.
    DmsPosition &dms = args.dms[static_cast<std::size_t>(entry.point)];
    switch (entry.kind) {
    case ArgumentKind::Whole: {
        const ValueRange range = PositionRanges[entry.part];
        int value = 0;
        // ReadWholeNumber refuses anything but digits and stops once past the maximum: with a
        // maximum of 59, "600" ends at 60. It sets `value` only on success, and contains() then
        // checks the lower bound too.
        if (!ReadWholeNumber(text, range.max, value) || !range.contains(value)) {
            Message(error) << entry.name << " must be a whole number from " << range.min << " to " << range.max
                           << Got{text};
            return false;
        }
        // The range check above has to come before this narrowing cast.
        setPart(dms, entry.part, static_cast<std::int16_t>(value));
        return true;
    }
    case ArgumentKind::LatHemisphere:
        return readHemisphere(entry.name, text, 'N', 'S', dms.South, error);
    case ArgumentKind::LongHemisphere:
        return readHemisphere(entry.name, text, 'E', 'W', dms.West, error);
    case ArgumentKind::Position:
        return ReadPosition(text, entry.name, args.position, error);
    case ArgumentKind::Point: {
        WherePoint where;
        if (!ReadWhere(text, entry.name, where, error))
            return false;
        args.points[static_cast<std::size_t>(entry.point)] = where.point;
        return true;
    }
    case ArgumentKind::Locator:
        return ReadLocator(text, entry.name, args.cell, error);
    }
    return false;
}

// Only the options that some commands refuse are looked up. Format falls to the default and so
// never counts as misplaced; every command in the table takes it.
bool given(const CommandLine &line, OptionId id)
{
    switch (id) {
    case OptionId::Method:
        return line.methodGiven();
    case OptionId::LongPath:
        return line.longPathGiven();
    case OptionId::Precision:
        return line.precisionGiven();
    default:
        return false;
    }
}

// The options a command does not take are mistakes, not noise to ignore.
bool optionsFit(const CommandLine &line, const CommandEntry &command, std::string &error)
{
    // The walk follows the table, not the typed order: "corner --long-path --method iaru" is told
    // that --method applies only to distance, since Method stands before LongPath in Options.
    for (const OptionEntry &option : Options) {
        if (given(line, option.id) && !(command.options & OptionBit(option.id))) {
            Message(error) << option.name << " applies only to " << CommandsTaking(option.id);
            return false;
        }
    }
    return true;
}

// `words` counts the command's name as well, hence the 1 taken off for the message. For three
// arguments to locator it reads "locator takes 1 or 8 arguments, got 3".
Outcome wrongCount(const CommandEntry &command, std::size_t words, std::string &error)
{
    std::vector<std::size_t> counts;
    for (const FormEntry &form : command.forms)
        counts.push_back(form.arguments.size());
    // The table need not list its forms by size: locator has the form with eight arguments before
    // the one with a single argument.
    std::sort(counts.begin(), counts.end());
    const std::size_t forms = counts.size();
    Message message(error);
    message << command.name << " takes ";
    for (std::size_t i = 0; i < forms; ++i)
        message << (i == 0 ? "" : i + 1 == forms ? " or " : ", ") << counts[i];
    // The singular is right only when the sole form takes one argument, as for corner; "1 or 8"
    // needs the plural.
    message << (forms == 1 && counts[0] == 1 ? " argument, got " : " arguments, got ") << words - 1;
    return Outcome::BadUsage;
}

void runLocator(const CommandLine &line, const FormEntry &form, const Arguments &args, std::string &out)
{
    const int precision = line.settings().precision;
    // The kind of the first argument tells which form was read, and so which member of `args` was
    // filled: the decimal position goes to the encoder as ticks, the dial's parts as a
    // DmsPosition.
    const LocatorText text = form.arguments[0].kind == ArgumentKind::Position
                                 ? EncodeLocatorAtTicks(args.position.lat.tick, args.position.lon.tick, precision)
                                 : EncodeLocatorAt(args.dms[0], precision);
    RecordWriter record(out, line.settings().format);
    record.text("locator", text.view());
    record.end();
}

void runCell(const CommandLine &line, bool centre, const LocatorCell &cell, std::string &out)
{
    const GridPoint point = centre ? cell.centre() : cell.corner;
    const Format format = line.settings().format;
    // Text output skips RecordWriter and puts the longitude first, while the records below start
    // with the locator and give the latitude before the longitude.
    if (format == Format::Text) {
        // The six-character corner as the finder shows it.
        const AngleStyle style = !centre && cell.text.size() == LocatorLength ? CornerStyle : CellStyle;
        out += FormatAngle(AngleOfTicks(point.longTicks, 'E', 'W'), style).view();
        out += '\t';
        out += FormatAngle(AngleOfTicks(point.latTicks, 'N', 'S'), style).view();
        out += '\n';
        return;
    }
    RecordWriter record(out, format);
    record.text("locator", cell.text.view());
    record.fixed("lat", point.latDegrees(), DegreeDecimals);
    record.fixed("lon", point.longDegrees(), DegreeDecimals);
    record.end();
}

// Tenths of a degree, where 359.96 is north again.
void bearing(RecordWriter &record, std::string_view key, double degrees)
{
    // Rounding comes before the wrap: 359.96 becomes 3599.6, then 3600, then 360.0, which
    // BearingInCircle can turn into 0. Wrapped first, 359.96 would stay as it is and come out as
    // 360.0 at one decimal.
    record.fixed(key, BearingInCircle(std::round(degrees * 10) / 10), BearingDecimals);
}

// Each method writes its own set of keys. The long-path fields come after the short ones, so
// asking for them leaves the order of the earlier fields unchanged.
void writeDistance(const Settings &settings, Method method, const GeoPoint &from, const GeoPoint &to,
                   std::string &out)
{
    RecordWriter record(out, settings.format);
    switch (method) {
    case Method::Window: {
        const GreatCircleCourse course = GreatCircleBetween(from.Lat, from.Lon, to.Lat, to.Lon);
        record.whole("km", course.result.km);
        record.whole("miles", static_cast<long long>(course.result.miles));
        record.whole("bearing", course.result.bearing);
        if (settings.longPath) {
            // The long way is derived from the whole course, not from the printed result alone, so
            // `course` is kept.
            const GreatCircleLongPath path = LongPathOf(course);
            record.whole("long_km", path.km);
            record.whole("long_miles", static_cast<long long>(path.miles));
            record.whole("long_bearing", path.bearing);
        }
        break;
    }
    case Method::Iaru: {
        const ContestDistance d = IaruDistance(from.Lat, from.Lon, to.Lat, to.Lon);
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
        // The long course is asked for under the same flag that guards reading its fields below;
        // keep the two conditions alike.
        const EllipsoidCourse c = Wgs84Course(from.Lat, from.Lon, to.Lat, to.Lon,
                                              settings.longPath ? CoursePaths::ShortAndLong : CoursePaths::Short);
        // Metres become kilometres with three decimals, so 12345.6 m is written as 12.346.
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

void runDistance(const CommandLine &line, const FormEntry &form, const Arguments &args, std::string &out)
{
    // A copy, because `args` is const and the degrees-and-minutes form has to fill in the points.
    // For FROM and TO, readArgument has already set them.
    std::array<GeoPoint, 2> points = args.points;
    if (form.arguments[0].kind == ArgumentKind::Whole) {
        // Both points as distance mode takes them: degrees and minutes only.
        for (std::size_t i = 0; i < points.size(); ++i) {
            const DmsPosition &p = args.dms[i];
            // This form has no arguments for seconds, so LatSec and LongSec are not used. The
            // hemisphere flags go along because the parts are magnitudes without a sign.
            points[i] = {WholeMinuteDegrees(p.LatDeg, p.LatMin, p.South),
                         WholeMinuteDegrees(p.LongDeg, p.LongMin, p.West)};
        }
    }
    writeDistance(line.settings(), line.settings().method.value_or(form.method), points[0], points[1], out);
}

} // namespace

Method DistanceMethod(const CommandLine &line)
{
    // An argument count that fits no form gives null, and the method is then Window unless one was
    // asked for. An empty line ends there too: 0 - 1 wraps to a huge unsigned count that no form
    // has.
    const FormEntry *form = FindForm(CommandOf(CommandId::Distance), line.wordCount() - 1);
    return line.settings().method.value_or(form ? form->method : Method::Window);
}

Outcome RunCommand(const CommandLine &line, std::string &out, std::string &error)
{
    // This must come first, since words[0] is read right after it and needs a line that holds a
    // command.
    if (ReadRequest(line, Source::Command, error) != Request::Command)
        return Outcome::BadUsage;
    const std::span<const std::string_view> words = line.words();
    const CommandEntry *command = FindCommand(words[0]);
    // Batch is in the table for the usage text and the options, but it is not a calculation, so
    // here it gets the same answer as a misspelt name.
    if (!command || command->id == CommandId::Batch) {
        Message(error) << "unknown command " << Quoted{words[0]};
        return Outcome::BadUsage;
    }
    // Options are checked before the argument count, so a line with both mistakes is told about
    // the option.
    if (!optionsFit(line, *command, error))
        return Outcome::BadUsage;
    // The count alone selects the form. wordCount() also counts words past MaxWords, which are not
    // stored, but no form has that many arguments, so a match means that every index used below is
    // within `words`.
    const FormEntry *form = FindForm(*command, line.wordCount() - 1);
    if (!form)
        return wrongCount(*command, line.wordCount(), error);

    Arguments args;
    // Index 0 holds the command, so argument i is word i + 1. Reading stops at the first bad
    // value, before anything has been added to `out`.
    for (std::size_t i = 0; i < form->arguments.size(); ++i) {
        if (!readArgument(form->arguments[i], words[i + 1], args, error))
            return Outcome::BadValue;
    }
    switch (command->id) {
    case CommandId::Locator:
        runLocator(line, *form, args, out);
        break;
    case CommandId::Corner:
    case CommandId::Centre:
        runCell(line, command->id == CommandId::Centre, args.cell, out);
        break;
    case CommandId::Distance:
        runDistance(line, *form, args, out);
        break;
    // Turned away above; the case only completes the switch.
    case CommandId::Batch:
        break;
    }
    return Outcome::Done;
}

Outcome RunCommand(std::span<const std::string_view> words, std::string &out, std::string &error)
{
    CommandLine line;
    for (const std::string_view word : words)
        line.add(word);
    // Without this, an option at the very end that lacks its value would go unnoticed. `line`
    // holds views, so the texts behind `words` must last until the call returns.
    line.finish();
    return RunCommand(line, out, error);
}

} // namespace gridmark::cli
