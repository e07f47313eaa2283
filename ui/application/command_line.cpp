// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/command_line.h"

#include "core/program_version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

namespace gridmark {
namespace {

constexpr const char *UsageLine = "Usage: gridmark [--help | --version]\n";

void print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

bool isSet(const char *name) { return !qEnvironmentVariableIsEmpty(name); }

} // namespace

std::optional<int> answerCommandLine(int argc, const char *const argv[], std::FILE *out, std::FILE *err)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // "-platform" names one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Shows the grid locator of the position set on its dials, and distance and\n"
        "bearing from a home point. It starts from the position saved by File, Save +\n"
        "Exit in ~/.config/gridmark/init.loc, or else from the one beside the program."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    if (!parser.parse(arguments)) {
        print(err, QStringLiteral("gridmark: %1\n%2").arg(parser.errorText(), QLatin1String(UsageLine)));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(err, QStringLiteral("gridmark: Unexpected argument '%1'.\n%2")
                       .arg(parser.positionalArguments().constFirst(), QLatin1String(UsageLine)));
        return 2;
    }
    if (parser.isSet(help)) {
        // Qt names the program in its usage line only once an application
        // object exists, which --help must not need.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: gridmark [options]"));
        print(out, text);
        return 0;
    }
    if (parser.isSet(version)) {
        print(out, QStringLiteral("gridmark %1\n").arg(QLatin1String(ProgramVersion.data(), ProgramVersion.size())));
        return 0;
    }
    return std::nullopt;
}

bool graphicalSessionAvailable(std::FILE *err)
{
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"))
        return true;
    print(err, QStringLiteral(
                   "gridmark: no graphical session here: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                   "Start it from a desktop session (or over ssh -X). QT_QPA_PLATFORM=offscreen runs it\n"
                   "with a window nobody sees; gridmark-calc does the same sums on the command line.\n"));
    return false;
}

std::optional<int> answerBeforeAnyWindow(int argc, const char *const argv[])
{
    if (const std::optional<int> status = answerCommandLine(argc, argv, stdout, stderr))
        return status;
    if (!graphicalSessionAvailable(stderr))
        return 1;
    return std::nullopt;
}

} // namespace gridmark
