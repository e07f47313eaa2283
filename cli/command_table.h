// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/command_line.h"
#include "core/position_ranges.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace gridmark::cli {

// The calculator's options and commands, each once: the parser, the usage
// text, the reasons and the bash completion are all read from here.

// Which of the options that change a result a command takes, as bits.
using OptionSet = unsigned;
constexpr OptionSet OptionBit(OptionId id) { return 1u << static_cast<unsigned>(id); }

struct OptionEntry {
    OptionId id;
    std::string_view name;      // as typed
    std::string_view shortName; // "-h", or empty
    bool takesValue;
    // The --help text under it; "@DEFAULT@" and "@POINTS@"/"@DEGREES@" stand
    // for the defaults, filled in by the usage text.
    std::string_view help;
};

inline constexpr std::array<OptionEntry, 7> Options{{
    {OptionId::Format, FormatOption, {}, true,
     "How results are written: as above, tab-separated values, or one\n"
     "JSON object a line (default @DEFAULT@)."},
    {OptionId::Method, MethodOption, {}, true,
     "How distance is summed: the window's great circle, the IARU Region 1\n"
     "VHF contest rule, or the WGS84 ellipsoid (default @POINTS@ for FROM TO,\n"
     "@DEGREES@ for the form with degrees and minutes)."},
    {OptionId::LongPath, LongPathOption, {}, false, "Add the distance and bearings the other way round."},
    {OptionId::Precision, PrecisionOption, {}, true, "The length of the locator that locator prints."},
    {OptionId::End, EndOfOptions, {}, false, "End the options; what follows is arguments only."},
    {OptionId::Help, HelpOption, ShortHelpOption, false, "Print this text."},
    {OptionId::Version, VersionOption, {}, false, "Print the program's version."},
}};

// The values an option takes, "text, tsv or json" and the like; empty for a
// flag.
std::string OptionValues(OptionId id, std::string_view separator = ", ", std::string_view last = " or ");

// What one argument of a command's form is.
enum class ArgumentKind {
    Whole,          // a magnitude of a DmsPosition: `part` says which
    LatHemisphere,  // N or S
    LongHemisphere, // E or W
    Position,       // LATITUDE,LONGITUDE in decimal degrees
    Point,          // a locator, for its centre, or a position
    Locator,
};

struct ArgumentEntry {
    std::string_view usage; // as the usage line writes it
    std::string_view name;  // as a reason names it
    ArgumentKind kind;
    int point = 0;          // 0 the first position of the form, 1 the second
    PositionPart part = LatDegPart;
    bool newLine = false;   // the usage line goes on under the first argument
};

struct FormEntry {
    std::span<const ArgumentEntry> arguments;
    Method method = Method::Window; // how distance sums by default in this form
};

enum class CommandId { Locator, Corner, Centre, Distance, Batch };

struct CommandEntry {
    CommandId id;
    std::string_view name;
    std::span<const FormEntry> forms;
    OptionSet options;
    // The --help text under the usage lines; "@PRECISION@" stands for the
    // default locator length.
    std::string_view help;
};

namespace table {

constexpr ArgumentEntry whole(std::string_view usage, int point, PositionPart part, bool newLine = false)
{
    return {usage, usage, ArgumentKind::Whole, point, part, newLine};
}

inline constexpr std::array<ArgumentEntry, 1> PositionArguments{{{"POSITION", "POSITION", ArgumentKind::Position}}};
inline constexpr std::array<ArgumentEntry, 8> DialArguments{{
    whole("LATDEG", 0, LatDegPart),
    whole("LATMIN", 0, LatMinPart),
    whole("LATSEC", 0, LatSecPart),
    {"N|S", "N|S", ArgumentKind::LatHemisphere},
    whole("LONGDEG", 0, LongDegPart),
    whole("LONGMIN", 0, LongMinPart),
    whole("LONGSEC", 0, LongSecPart),
    {"E|W", "E|W", ArgumentKind::LongHemisphere},
}};
inline constexpr std::array<ArgumentEntry, 1> LocatorArguments{{{"LOCATOR", "LOCATOR", ArgumentKind::Locator}}};
inline constexpr std::array<ArgumentEntry, 2> PointArguments{{
    {"FROM", "FROM", ArgumentKind::Point, 0},
    {"TO", "TO", ArgumentKind::Point, 1},
}};
// The window's distance mode takes both points in degrees and minutes.
inline constexpr std::array<ArgumentEntry, 12> DegreesMinutesArguments{{
    whole("HLATDEG", 0, LatDegPart),
    whole("HLATMIN", 0, LatMinPart),
    {"N|S", "home N|S", ArgumentKind::LatHemisphere, 0},
    whole("HLONGDEG", 0, LongDegPart),
    whole("HLONGMIN", 0, LongMinPart),
    {"E|W", "home E|W", ArgumentKind::LongHemisphere, 0},
    whole("TLATDEG", 1, LatDegPart, true),
    whole("TLATMIN", 1, LatMinPart),
    {"N|S", "target N|S", ArgumentKind::LatHemisphere, 1},
    whole("TLONGDEG", 1, LongDegPart),
    whole("TLONGMIN", 1, LongMinPart),
    {"E|W", "target E|W", ArgumentKind::LongHemisphere, 1},
}};

inline constexpr std::array<FormEntry, 2> LocatorForms{{{DialArguments}, {PositionArguments}}};
inline constexpr std::array<FormEntry, 1> CellForms{{{LocatorArguments}}};
inline constexpr std::array<FormEntry, 2> DistanceForms{{
    {PointArguments, Method::Wgs84},
    {DegreesMinutesArguments, Method::Window},
}};
inline constexpr std::array<FormEntry, 1> BatchForms{{{}}};

inline constexpr OptionSet Format = OptionBit(OptionId::Format);
inline constexpr OptionSet Distance = OptionBit(OptionId::Method) | OptionBit(OptionId::LongPath);
inline constexpr OptionSet Locator = OptionBit(OptionId::Precision);

} // namespace table

inline constexpr std::array<CommandEntry, 5> Commands{{
    {CommandId::Locator, "locator", table::LocatorForms, table::Format | table::Locator,
     "Print the grid locator of the position: @PRECISION@ characters, or as many as\n"
     "--precision asks for."},
    {CommandId::Corner, "corner", table::CellForms, table::Format,
     "Print the longitude and the latitude of the south-west corner of the\n"
     "locator's cell, separated by a tab."},
    {CommandId::Centre, "centre", table::CellForms, table::Format,
     "Print the longitude and the latitude of the centre of the locator's\n"
     "cell, separated by a tab."},
    {CommandId::Distance, "distance", table::DistanceForms, table::Format | table::Distance,
     "Print the distance and the initial bearing from the home point\n"
     "(FROM, H) to the target (TO, T). FROM and TO are each a locator, taken\n"
     "at its centre, or a POSITION. By the window's sums: kilometres,\n"
     "statute miles and degrees; by the contest rule: kilometres, points\n"
     "and degrees; on the ellipsoid: kilometres, the bearing and the\n"
     "bearing back from the target."},
    {CommandId::Batch, "batch", table::BatchForms, table::Format | table::Distance | table::Locator,
     "Read commands as above, without the program name, one per line from\n"
     "standard input; print one line per input line: the result, or\n"
     "\"error: line N: \" and the reason. Blank lines and lines starting\n"
     "with # are copied as they are. Options given before batch apply to\n"
     "every line."},
}};

// The command of that name, or null.
const CommandEntry *FindCommand(std::string_view name);
const CommandEntry &CommandOf(CommandId id);

// The form of `command` with that many arguments, or null.
const FormEntry *FindForm(const CommandEntry &command, std::size_t arguments);

// The most arguments any form takes.
constexpr std::size_t MostArguments()
{
    std::size_t most = 0;
    for (const CommandEntry &command : Commands) {
        for (const FormEntry &form : command.forms)
            most = form.arguments.size() > most ? form.arguments.size() : most;
    }
    return most;
}
static_assert(MostArguments() + 1 == CommandLine::MaxWords);

// The form's usage: the command's name and its arguments' usage names,
// "\n" and blanks where the line goes on under the first argument.
std::string FormUsage(const CommandEntry &command, const FormEntry &form);

// The commands that take `id`, batch aside: "distance" for --method.
std::string CommandsTaking(OptionId id);

// Every "@NAME@" `placeholder` in `text` replaced by `value`: how the help
// texts above, and the completion script, get their words.
void ReplacePlaceholder(std::string &text, std::string_view placeholder, std::string_view value);

} // namespace gridmark::cli
