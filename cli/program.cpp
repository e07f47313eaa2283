// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/program.h"

#include "cli/batch.h"
#include "cli/command.h"
#include "core/locator_cell.h"
#include "core/position_ranges.h"
#include "core/program_version.h"

#include <string>

namespace gridmark::cli {
namespace {

constexpr const char *HelpHint = "Try 'gridmark-calc --help'.\n";

std::string number(long long value) { return std::to_string(value); }

std::string range(ValueRange r) { return number(r.min) + " to " + number(r.max); }

// "A-R, A-R, 0-9, 0-9, A-X, A-X, 0-9, 0-9, A-X, A-X"
std::string locatorCharacters()
{
    std::string text;
    for (const LocatorPair &pair : LocatorPairs) {
        for (int axis = 0; axis < 2; ++axis) {
            if (!text.empty())
                text += ", ";
            text += pair.first;
            text += '-';
            text += pair.last;
        }
    }
    return text;
}

std::string buildUsage()
{
    const std::string formats = Alternatives(FormatNames, "|", "|");
    const std::string methods = Alternatives(MethodNames, "|", "|");
    const std::string precisions = PrecisionAlternatives("|", "|");
    const std::string lat = number(MaxLatitude);
    const std::string lon = number(MaxLongitude);
    const Settings defaults;

    std::string t;
    t += "Usage: gridmark-calc [OPTION]... COMMAND ARGUMENT...\n"
         "\n"
         "Commands:\n"
         "  locator LATDEG LATMIN LATSEC N|S LONGDEG LONGMIN LONGSEC E|W\n"
         "  locator POSITION\n"
         "      Print the grid locator of the position: " +
         number(defaults.precision) +
         " characters, or as many as\n"
         "      --precision asks for.\n"
         "  corner LOCATOR\n"
         "      Print the longitude and the latitude of the south-west corner of the\n"
         "      locator's cell, separated by a tab.\n"
         "  centre LOCATOR\n"
         "      Print the longitude and the latitude of the centre of the locator's\n"
         "      cell, separated by a tab.\n"
         "  distance FROM TO\n"
         "  distance HLATDEG HLATMIN N|S HLONGDEG HLONGMIN E|W\n"
         "           TLATDEG TLATMIN N|S TLONGDEG TLONGMIN E|W\n"
         "      Print the distance and the initial bearing from the home point\n"
         "      (FROM, H) to the target (TO, T). FROM and TO are each a locator, taken\n"
         "      at its centre, or a POSITION. By the window's sums: kilometres,\n"
         "      statute miles and degrees; by the contest rule: kilometres, points\n"
         "      and degrees; on the ellipsoid: kilometres, the bearing and the\n"
         "      bearing back from the target.\n"
         "  batch\n"
         "      Read commands as above, without the program name, one per line from\n"
         "      standard input; print one line per input line: the result, or\n"
         "      \"error: line N: \" and the reason. Blank lines and lines starting\n"
         "      with # are copied as they are. Options given before batch apply to\n"
         "      every line.\n"
         "\n"
         "Options:\n"
         "  --format " + formats + "\n"
         "      How results are written: as above, tab-separated values, or one\n"
         "      JSON object a line (default " + std::string(FormatNames[static_cast<int>(defaults.format)]) + ").\n"
         "  --method " + methods + "\n"
         "      How distance is summed: the window's great circle, the IARU Region 1\n"
         "      VHF contest rule, or the WGS84 ellipsoid (default " +
         std::string(MethodNames[static_cast<int>(PointsMethod)]) + " for FROM TO,\n"
         "      " + std::string(MethodNames[static_cast<int>(DegreesMinutesMethod)]) +
         " for the form with degrees and minutes).\n"
         "  --long-path\n"
         "      Add the distance and bearings the other way round.\n"
         "  --precision " + precisions + "\n"
         "      The length of the locator that locator prints.\n"
         "  --  End the options; what follows is arguments only.\n"
         "  -h, --help\n"
         "      Print this text.\n"
         "  " + std::string(VersionOption) + "\n"
         "      Print the program's version.\n"
         "\n"
         "Values:\n"
         "  Degrees of latitude " + range(LatDegRange) + ", of longitude " + range(LongDegRange) +
         "; minutes and seconds\n"
         "  " + range(MinSecRange) +
         "; plain decimal digits, no sign or decimal point. Hemispheres\n"
         "  N, S, E, W and locator letters in either case. A locator has " + PrecisionAlternatives() +
         "\n"
         "  characters, in pairs of longitude and latitude:\n"
         "  " + locatorCharacters() + ".\n"
         "  A POSITION is LATITUDE,LONGITUDE in decimal degrees as one word,\n"
         "  latitude -" + lat + " to " + lat + " and longitude -" + lon + " to " + lon +
         ", or their sizes followed\n"
         "  by N, S, E or W: 51.5125,-0.1333 or 51.5125N,0.1333W.\n"
         "\n"
         "Exit status:\n"
         "  " + number(ExitOk) + " done, " + number(ExitBadLine) + " a batch had bad lines, " + number(ExitBadUsage) +
         " bad command, option or value,\n"
         "  " + number(ExitIoFailure) + " the input could not be read or the output written.\n";
    return t;
}

int finishOutput(std::FILE *out, std::FILE *err)
{
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("gridmark-calc: cannot write standard output\n", err);
        return ExitIoFailure;
    }
    return ExitOk;
}

int badUsage(const std::string &reason, std::FILE *err)
{
    std::fprintf(err, "gridmark-calc: %s\n%s", reason.c_str(), HelpHint);
    return ExitBadUsage;
}

int printUsage(std::FILE *out, std::FILE *err)
{
    const std::string &usage = UsageText();
    std::fwrite(usage.data(), 1, usage.size(), out);
    return finishOutput(out, err);
}

int printVersion(std::FILE *out, std::FILE *err)
{
    const std::string line = "gridmark-calc " + std::string(ProgramVersion) + "\n";
    std::fwrite(line.data(), 1, line.size(), out);
    return finishOutput(out, err);
}

} // namespace

const std::string &UsageText()
{
    static const std::string text = buildUsage();
    return text;
}

int RunProgram(std::span<const std::string_view> args, std::FILE *in, std::FILE *out, std::FILE *err)
{
    if (args.empty())
        return printUsage(out, err);

    CommandLine line;
    for (const std::string_view arg : args)
        line.add(arg);
    line.finish();
    if (!line.optionError().empty())
        return badUsage(line.optionError(), err);
    if (line.helpAsked()) {
        if (line.wordCount() > 0 || line.anyOptionGiven() || line.versionAsked())
            return badUsage(std::string(line.helpSpelling()) + " takes no arguments", err);
        return printUsage(out, err);
    }
    if (line.versionAsked()) {
        if (line.wordCount() > 0 || line.anyOptionGiven())
            return badUsage(std::string(VersionOption) + " takes no arguments", err);
        return printVersion(out, err);
    }
    if (line.wordCount() > 0 && line.words()[0] == "batch") {
        if (line.wordCount() > 1)
            return badUsage("batch takes no arguments; it reads its commands from standard input", err);
        return RunBatch(in, out, err, line.settings());
    }

    std::string result;
    std::string error;
    switch (RunCommand(line, result, error)) {
    case Outcome::Done:
        std::fwrite(result.data(), 1, result.size(), out);
        return finishOutput(out, err);
    case Outcome::BadValue:
        std::fprintf(err, "gridmark-calc: %s\n", error.c_str());
        return ExitBadUsage;
    case Outcome::BadUsage:
        break;
    }
    return badUsage(error, err);
}

} // namespace gridmark::cli
