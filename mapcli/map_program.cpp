// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "mapcli/map_program.h"

#include "cli/command_line.h"
#include "cli/quoted.h"
#include "cli/where.h"
#include "core/program_version.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>

namespace gridmark::mapcli {
namespace {

namespace map = gridmark::maprender;

constexpr const char *ProgramName = "gridmark-map";

enum class Option {
    Centre, Target, Radius, Resolution, Grid, NoBorders, Time, NoGreyLine, Beam, Size, Paper, Output, Help, Version
};

struct OptionInfo {
    Option option;
    std::string_view name;
    std::string_view shortName; // empty for most
    std::string_view value;     // how the value is written in the help, empty for a flag
    std::string_view help;      // lines of the help, each ending in a line end
};

constexpr std::array<std::string_view, 3> ResolutionNames{"crude", "low", "intermediate"};
constexpr std::array<std::string_view, 2> PaperNames{"a4", "letter"};
constexpr double DefaultBeamWidthDeg = 30;

constexpr std::array<OptionInfo, 14> Options{{
    {Option::Centre, "--centre", "", "WHERE", "The map's centre, the home station (needed).\n"},
    {Option::Target, "--target", "", "WHERE",
     "A station to draw the short and the long path to, with its distance and\nbearing.\n"},
    {Option::Radius, "--radius", "", "KM",
     "Kilometres from the centre to the rim, from 500 to the whole world\n(20015, the default).\n"},
    {Option::Resolution, "--resolution", "", "crude|low|intermediate",
     "The coastlines' detail (default low).\n"},
    {Option::Grid, "--grid", "", "", "Draw the 18 by 18 locator fields, AA to RR.\n"},
    {Option::NoBorders, "--no-borders", "", "", "Leave out the national borders.\n"},
    {Option::Time, "--time", "", "ISO-8601-UTC",
     "The moment of the grey line, as 2026-06-21T12:00Z (default now).\n"},
    {Option::NoGreyLine, "--no-grey-line", "", "", "Leave out the night side, the grey line and the sun.\n"},
    {Option::Beam, "--beam", "", "HEADING[,WIDTH]",
     "Draw the antenna's beam: its heading and width in degrees (width 30 if\nnot given).\n"},
    {Option::Size, "--size", "", "PIXELS", "A square map this many pixels wide, 200 to 10000 (default 1000).\n"},
    {Option::Paper, "--paper", "", "a4|letter", "A sheet of paper instead, portrait.\n"},
    {Option::Output, "--output", "-o", "FILE",
     "Where to write the map (needed); .png, .svg or .pdf at its end chooses\nthe format.\n"},
    {Option::Help, "--help", "-h", "", "Print this text.\n"},
    {Option::Version, "--version", "", "", "Print the program's version.\n"},
}};

const OptionInfo *findOption(std::string_view word)
{
    for (const OptionInfo &info : Options) {
        if (word == info.name || (!info.shortName.empty() && word == info.shortName))
            return &info;
    }
    return nullptr;
}

std::string quoted(std::string_view text)
{
    std::string out;
    cli::AppendQuoted(out, text);
    return out;
}

template <std::size_t N>
std::optional<std::size_t> choice(const std::array<std::string_view, N> &names, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text)
            return i;
    }
    return std::nullopt;
}

// A decimal number as written, a minus allowed and no plus.
bool readNumber(std::string_view text, double &value)
{
    if (text.empty() || text.front() == '+')
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

// Exactly `count` decimal digits (four at the most, as a date's fields).
bool readDigits(std::string_view text, std::size_t count, int &value)
{
    return text.size() == count && cli::ReadWholeNumber(text, 9999, value);
}

// YYYY-MM-DD, then optionally T (or a blank) and HH:MM[:SS], then
// optionally Z: always UTC.
std::optional<std::chrono::sys_seconds> readUtc(std::string_view text)
{
    using namespace std::chrono;
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z'))
        text.remove_suffix(1);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (text.size() < 10 || !readDigits(text.substr(0, 4), 4, y) || text[4] != '-' ||
        !readDigits(text.substr(5, 2), 2, mo) || text[7] != '-' || !readDigits(text.substr(8, 2), 2, d))
        return std::nullopt;
    std::string_view rest = text.substr(10);
    if (!rest.empty()) {
        if ((rest[0] != 'T' && rest[0] != 't' && rest[0] != ' ') || rest.size() < 6 ||
            !readDigits(rest.substr(1, 2), 2, h) || rest[3] != ':' || !readDigits(rest.substr(4, 2), 2, mi))
            return std::nullopt;
        rest.remove_prefix(6);
        if (!rest.empty() && (rest.size() != 3 || rest[0] != ':' || !readDigits(rest.substr(1), 2, s)))
            return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

class Parser {
public:
    explicit Parser(MapRequest &request) : request_(request) {}

    std::string run(std::span<const std::string_view> args, bool &usageProblem)
    {
        for (std::size_t i = 0; i < args.size() && error_.empty(); ++i) {
            std::string_view word = args[i];
            std::optional<std::string_view> value;
            if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
                value = word.substr(equals + 1);
                word = word.substr(0, equals);
            }
            const OptionInfo *info = findOption(word);
            if (!info) {
                usage(word.starts_with("-") ? "unknown option " + quoted(word)
                                            : "unexpected argument " + quoted(word) + "; every value follows its option");
                break;
            }
            if (info->value.empty()) {
                if (value) {
                    usage(std::string(info->name) + " takes no value");
                    break;
                }
            } else if (!value) {
                // A value never starts with "--"; a negative number has one "-".
                if (i + 1 == args.size() || args[i + 1].starts_with("--")) {
                    usage(std::string(info->name) + " needs a value: " + std::string(info->value));
                    break;
                }
                value = args[++i];
            }
            take(*info, value.value_or(std::string_view()));
        }
        if (error_.empty())
            finish();
        usageProblem = usageProblem_;
        return error_;
    }

private:
    void usage(std::string reason)
    {
        error_ = std::move(reason);
        usageProblem_ = true;
    }
    void bad(std::string reason) { error_ = std::move(reason); }

    void take(const OptionInfo &info, std::string_view value)
    {
        map::MapOptions &options = request_.options;
        switch (info.option) {
        case Option::Centre:
        case Option::Target: {
            cli::WherePoint where;
            std::string reason;
            const bool centre = info.option == Option::Centre;
            if (!cli::ReadWhere(value, centre ? "--centre" : "--target", where, reason)) {
                bad(reason);
                return;
            }
            const GeoPoint point = where.point;
            if (centre) {
                options.centre = point;
                centreGiven_ = true;
            } else {
                options.target = point;
            }
            return;
        }
        case Option::Radius: {
            // The whole world's 20015.1 km, as a user writes it.
            const double world = std::floor(map::WholeWorldKm);
            double km = 0;
            if (!readNumber(value, km) || km < map::SmallestRadiusKm || km > world)
                bad("--radius must be kilometres from " + std::to_string(static_cast<int>(map::SmallestRadiusKm)) +
                    " to " + std::to_string(static_cast<int>(world)) + ", got " + quoted(value));
            else
                options.radiusKm = km == world ? map::WholeWorldKm : km;
            return;
        }
        case Option::Resolution:
            if (const auto index = choice(ResolutionNames, value))
                options.resolution = static_cast<coastline::Resolution>(*index);
            else
                bad("--resolution must be " + cli::Alternatives(ResolutionNames) + ", got " + quoted(value));
            return;
        case Option::Grid:
            options.layers |= map::FieldGrid;
            return;
        case Option::NoBorders:
            options.layers &= ~static_cast<unsigned>(map::Borders);
            return;
        case Option::Time:
            if (const auto time = readUtc(value)) {
                options.time = *time;
                timeGiven_ = true;
            } else {
                bad("--time must be a UTC date and time as YYYY-MM-DDTHH:MM[:SS][Z], got " + quoted(value));
            }
            return;
        case Option::NoGreyLine:
            options.layers &= ~static_cast<unsigned>(map::Night);
            return;
        case Option::Beam: {
            const std::size_t comma = value.find(',');
            double heading = 0;
            double width = DefaultBeamWidthDeg;
            if (!readNumber(value.substr(0, comma), heading) || heading < 0 || heading >= 360 ||
                (comma != std::string_view::npos &&
                 (!readNumber(value.substr(comma + 1), width) || width < 1 || width > 360))) {
                bad("--beam must be HEADING[,WIDTH]: a heading of 0 to below 360 degrees and a width of 1 to 360, got " +
                    quoted(value));
                return;
            }
            options.beam = map::Beam{heading, width};
            return;
        }
        case Option::Size: {
            int pixels = 0;
            if (!cli::ReadWholeNumber(value, map::LargestPixels, pixels) || pixels < map::SmallestPixels) {
                bad("--size must be a whole number of pixels from " + std::to_string(map::SmallestPixels) + " to " +
                    std::to_string(map::LargestPixels) + ", got " + quoted(value));
                return;
            }
            request_.page.pixels = pixels;
            sizeGiven_ = true;
            return;
        }
        case Option::Paper:
            if (const auto index = choice(PaperNames, value))
                request_.page.paper = static_cast<map::Paper>(*index);
            else
                bad("--paper must be " + cli::Alternatives(PaperNames) + ", got " + quoted(value));
            return;
        case Option::Output:
            if (value.empty()) {
                bad("--output must name a file");
                return;
            }
            if (const auto format = map::FormatOfName(value)) {
                request_.output = std::string(value);
                request_.format = *format;
            } else {
                bad("--output must end in .png, .svg or .pdf, got " + quoted(value));
            }
            return;
        case Option::Help:
            request_.help = true;
            return;
        case Option::Version:
            request_.version = true;
            return;
        }
    }

    void finish()
    {
        if (request_.help || request_.version)
            return;
        if (sizeGiven_ && request_.page.paper)
            usage("--size and --paper do not go together");
        else if (!centreGiven_)
            usage("no --centre given");
        else if (request_.output.empty())
            usage("no --output given");
        else if (!timeGiven_)
            request_.options.time = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    }

    MapRequest &request_;
    std::string error_;
    bool usageProblem_ = false;
    bool centreGiven_ = false;
    bool timeGiven_ = false;
    bool sizeGiven_ = false;
};

std::string buildUsage()
{
    std::string t = "Usage: gridmark-map --centre WHERE --output FILE [OPTION]...\n"
                    "\n"
                    "Draw a great-circle map, the azimuthal equidistant projection centred on\n"
                    "a station: every straight line from the centre is a great circle, its\n"
                    "angle the bearing and its length the distance.\n"
                    "\n"
                    "Options:\n";
    for (const OptionInfo &info : Options) {
        t += "  ";
        if (!info.shortName.empty()) {
            t += info.shortName;
            t += ", ";
        }
        t += info.name;
        if (!info.value.empty()) {
            t += ' ';
            t += info.value;
        }
        t += '\n';
        std::string_view help = info.help;
        while (!help.empty()) {
            const std::size_t end = help.find('\n');
            t += "      ";
            t += help.substr(0, end + 1);
            help.remove_prefix(end + 1);
        }
    }
    t += "\n"
         "Values:\n"
         "  WHERE is a locator of 2 to 10 characters, taken at its centre, or\n"
         "  LATITUDE,LONGITUDE in decimal degrees as one word: 51.5125,-0.1333 or\n"
         "  51.5125N,0.1333W, as gridmark-calc takes them.\n"
         "\n"
         "The coastlines come from the package gmt-gshhg-low (the folder\n"
         "/usr/share/gmt-gshhg, or GRIDMARK_GSHHG_DIR); without them the map shows\n"
         "everything else.\n"
         "\n"
         "Exit status:\n"
         "  " + std::to_string(ExitOk) + " done, " + std::to_string(ExitBadUsage) + " bad option or value, " +
         std::to_string(ExitIoFailure) + " the map could not be written.\n";
    return t;
}

int finishOutput(std::FILE *out, std::FILE *err)
{
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "%s: cannot write standard output\n", ProgramName);
        return ExitIoFailure;
    }
    return ExitOk;
}

// Fonts and painting on images need a Gui application; the program never
// shows a window, so it has one on the offscreen platform, whatever the
// display. A caller that already has one (a test) keeps it.
//
// Split in two: the environment is set before other threads start, which
// may read it.
void prepareGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt notes on standard error that it made up a runtime folder when the
    // session has none (cron, ssh): nothing this program uses, and a
    // script would take the line for a fault.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (!message.contains(QLatin1String("XDG_RUNTIME_DIR")))
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
    });
}

std::unique_ptr<QGuiApplication> guiApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "gridmark-map";
    static char *argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

std::string ParseMapArguments(std::span<const std::string_view> args, MapRequest &request, bool &usageProblem)
{
    return Parser(request).run(args, usageProblem);
}

const std::string &MapUsageText()
{
    static const std::string text = buildUsage();
    return text;
}

int RunMapProgram(std::span<const std::string_view> args, std::FILE *out, std::FILE *err, Ending ending)
{
    MapRequest request;
    bool usageProblem = false;
    const std::string problem = ParseMapArguments(args, request, usageProblem);
    if (!problem.empty()) {
        std::fprintf(err, "%s: %s\n", ProgramName, problem.c_str());
        if (usageProblem)
            std::fprintf(err, "Try '%s --help'.\n", ProgramName);
        return ExitBadUsage;
    }
    if (request.help) {
        const std::string &usage = MapUsageText();
        std::fwrite(usage.data(), 1, usage.size(), out);
        return finishOutput(out, err);
    }
    if (request.version) {
        std::fprintf(out, "%s %.*s\n", ProgramName, static_cast<int>(ProgramVersion.size()), ProgramVersion.data());
        return finishOutput(out, err);
    }

    prepareGuiApplication();
    maprender::MapRenderer renderer;
    // The coastlines need no Qt: they load on a thread of their own while
    // this one starts Qt and reads the fonts, which Qt would otherwise read
    // the first time text is drawn.
    std::future<std::string> coastlines = std::async(
        std::launch::async, [&renderer, &request] { return renderer.coastlineProblem(request.options.resolution); });
    const std::unique_ptr<QGuiApplication> application = guiApplication();
    const QString path = QString::fromStdString(request.output);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        coastlines.wait();
        std::fprintf(err, "%s: cannot write %s: %s\n", ProgramName, quoted(request.output).c_str(),
                     file.errorString().toLocal8Bit().constData());
        return ExitIoFailure;
    }
    maprender::ReadyFonts();
    coastlines.wait();
    const bool drawn = maprender::WriteMap(renderer, request.options, request.page, request.format, file);
    if (!drawn || !file.commit()) {
        file.cancelWriting();
        std::fprintf(err, "%s: cannot write %s: %s\n", ProgramName, quoted(request.output).c_str(),
                     drawn ? file.errorString().toLocal8Bit().constData() : "the map could not be drawn into it");
        return ExitIoFailure;
    }
    if (ending == Ending::AtOnce) {
        // The map is in place; what is left is freeing memory and stopping
        // Qt, which the system does faster by ending the process.
        const int status = finishOutput(out, err);
        std::fflush(err);
        std::_Exit(status);
    }
    return ExitOk;
}

} // namespace gridmark::mapcli
