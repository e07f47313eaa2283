// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/program.h"

#include "cli/batch.h"
#include "cli/command.h"
#include "cli/command_table.h"
#include "cli/request.h"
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

// Each line of `text` after `indent`.
void appendIndented(std::string &out, std::string_view text, std::string_view indent)
{
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out += indent;
        out += text.substr(0, end);
        out += '\n';
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

std::string commandsSection()
{
    const Settings defaults;
    std::string t = "Commands:\n";
    for (const CommandEntry &command : Commands) {
        for (const FormEntry &form : command.forms)
            appendIndented(t, FormUsage(command, form), "  ");
        std::string help(command.help);
        ReplacePlaceholder(help, "@PRECISION@", number(defaults.precision));
        appendIndented(t, help, "      ");
    }
    return t;
}

std::string optionsSection()
{
    const Settings defaults;
    const auto methodOf = [](CommandId id, std::size_t arguments) {
        return std::string(MethodNames[static_cast<std::size_t>(FindForm(CommandOf(id), arguments)->method)]);
    };
    std::string t = "Options:\n";
    for (const OptionEntry &option : Options) {
        if (option.id == OptionId::End) {
            t += "  " + std::string(option.name) + "  " + std::string(option.help) + "\n";
            continue;
        }
        t += "  ";
        if (!option.shortName.empty())
            t += std::string(option.shortName) + ", ";
        t += option.name;
        if (option.takesValue)
            t += " " + OptionValues(option.id, "|", "|");
        t += '\n';
        std::string help(option.help);
        ReplacePlaceholder(help, "@DEFAULT@", FormatNames[static_cast<std::size_t>(defaults.format)]);
        ReplacePlaceholder(help, "@POINTS@", methodOf(CommandId::Distance, 2));
        ReplacePlaceholder(help, "@DEGREES@", methodOf(CommandId::Distance, CommandLine::MaxWords - 1));
        appendIndented(t, help, "      ");
    }
    return t;
}

std::string buildUsage()
{
    const std::string lat = number(MaxLatitude);
    const std::string lon = number(MaxLongitude);

    std::string t;
    t += "Usage: gridmark-calc [OPTION]... COMMAND ARGUMENT...\n"
         "\n";
    t += commandsSection();
    t += "\n";
    t += optionsSection();
    t += "\n"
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
    CommandLine line;
    for (const std::string_view arg : args)
        line.add(arg);
    line.finish();

    std::string error;
    switch (ReadRequest(line, Source::Program, error)) {
    case Request::Help:
        return printUsage(out, err);
    case Request::Version:
        return printVersion(out, err);
    case Request::Batch:
        return RunBatch(in, out, err, line.settings());
    case Request::Invalid:
        return badUsage(error, err);
    case Request::Command:
        break;
    }

    std::string result;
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
