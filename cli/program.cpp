#include "cli/program.h"

#include "cli/batch.h"
#include "cli/command.h"

#include <string>

namespace gridmark::cli {

const char *const UsageText =
    "Usage: gridmark-calc COMMAND ARGUMENTS...\n"
    "\n"
    "Commands:\n"
    "  locator LATDEG LATMIN LATSEC N|S LONGDEG LONGMIN LONGSEC E|W\n"
    "      Print the six-character grid locator of the position.\n"
    "  corner LOCATOR\n"
    "      Print the longitude and the latitude of the south-west corner of the\n"
    "      locator's subsquare, separated by a tab.\n"
    "  distance HLATDEG HLATMIN N|S HLONGDEG HLONGMIN E|W\n"
    "           TLATDEG TLATMIN N|S TLONGDEG TLONGMIN E|W\n"
    "      Print the great-circle distance in kilometres and in statute miles and\n"
    "      the initial bearing in degrees, from the home point (H) to the target (T).\n"
    "  batch\n"
    "      Read commands as above, without the program name, one per line from\n"
    "      standard input; print one result line per input line, or \"error: \"\n"
    "      and the reason for a bad line.\n"
    "\n"
    "Values:\n"
    "  Degrees of latitude 0 to 89, of longitude 0 to 179; minutes and seconds\n"
    "  0 to 59; plain decimal digits, no sign or decimal point. Hemispheres\n"
    "  N, S, E, W and locator letters in either case. A locator has six\n"
    "  characters: A-R, A-R, 0-9, 0-9, A-X, A-X.\n"
    "\n"
    "Exit status:\n"
    "  0 done, 1 a batch had bad lines, 2 bad command or value,\n"
    "  3 the input could not be read or the output written.\n"
    "\n"
    "  -h, --help  print this text\n";

namespace {

constexpr const char *HelpHint = "Try 'gridmark-calc --help'.\n";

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

} // namespace

int RunProgram(std::span<const std::string_view> args, std::FILE *in, std::FILE *out, std::FILE *err)
{
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        if (args.size() > 1)
            return badUsage(std::string(args[0]) + " takes no arguments", err);
        std::fputs(UsageText, out);
        return finishOutput(out, err);
    }
    if (args[0] == "batch") {
        if (args.size() > 1)
            return badUsage("batch takes no arguments; it reads its commands from standard input", err);
        return RunBatch(in, out, err);
    }

    std::string result;
    std::string error;
    switch (RunCommand(args, result, error)) {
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
