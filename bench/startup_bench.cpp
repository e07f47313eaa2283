// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Start-up of the program beside two floors: a bare Qt window, and the same
// window with the program's start-up typography (one label per face and
// size it shows). Time from exec to the end of the first paint, or to the
// window being mapped, and peak resident memory. The three are started in
// turn, each --starts times; medians compared.
//
// startup_bench --ours PATH --bare PATH --typography PATH [--starts N] [--cwd DIR]
//               [--platform NAME] [--until paint|mapped]
//
// On the offscreen platform (the default) the figures carry budgets; on
// another (an X server, --platform xcb) they are reported beside them.
#include "bench/clock.h"
#include "bench/table.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace gb = gridmark::bench;

struct Start {
    double ms = -1;    // exec to the moment asked for
    double peakMb = 0; // peak resident set of the whole run
};

Start startOnce(const std::string &program, const std::string &moment)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

    const long long started = gb::MonotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }

    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};

    Start s;
    const std::string key = moment + " ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return {};
    s.ms = static_cast<double>(std::atoll(text.c_str() + at + key.size()) - started) / 1e6;
    s.peakMb = static_cast<double>(usage.ru_maxrss) / 1024; // ru_maxrss is in KiB
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    std::string ours, bare, typography, cwd, platform = "offscreen", moment = "paint";
    int starts = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--ours")
            ours = argv[i + 1];
        else if (key == "--bare")
            bare = argv[i + 1];
        else if (key == "--typography")
            typography = argv[i + 1];
        else if (key == "--starts")
            starts = std::atoi(argv[i + 1]);
        else if (key == "--cwd")
            cwd = argv[i + 1];
        else if (key == "--platform")
            platform = argv[i + 1];
        else if (key == "--until")
            moment = argv[i + 1];
    }
    if (ours.empty() || bare.empty() || typography.empty() || starts < 1 || (moment != "paint" && moment != "mapped")) {
        std::fputs("usage: startup_bench --ours PATH --bare PATH --typography PATH [--starts N] [--cwd DIR]\n"
                   "                     [--platform NAME] [--until paint|mapped]\n",
                   stderr);
        return 2;
    }
    // The dial pictures load from the working directory, as for a user who
    // starts the program from its folder.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
        std::perror("startup_bench: cwd");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const bool budgeted = platform == "offscreen";

    // One start each to warm the file cache, then in turn, the first of the
    // three moving on by one each round.
    const std::vector<std::string> programs{ours, bare, typography};
    for (const std::string &program : programs) {
        if (startOnce(program, moment).ms < 0) {
            std::fprintf(stderr, "startup_bench: %s did not report its %s\n", program.c_str(), moment.c_str());
            return 1;
        }
    }
    std::vector<std::vector<double>> ms(programs.size()), mb(programs.size());
    for (int round = 0; round < starts; ++round) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t which = (round + k) % programs.size();
            const Start s = startOnce(programs[which], moment);
            if (s.ms < 0) {
                std::fprintf(stderr, "startup_bench: %s did not report its %s\n", programs[which].c_str(),
                             moment.c_str());
                return 1;
            }
            ms[which].push_back(s.ms);
            mb[which].push_back(s.peakMb);
        }
    }

    const double tOurs = gb::Median(ms[0]), tBare = gb::Median(ms[1]), tTypography = gb::Median(ms[2]);
    const double mOurs = gb::Median(mb[0]), mBare = gb::Median(mb[1]);
    const std::string n = std::to_string(starts) + " starts";
    const std::string what = budgeted ? "start-up, exec to first " + moment
                                      : "start-up on " + platform + ", exec to window " + moment;
    const auto row = [&](const std::string &figure, double value, double reference, const std::string &floor,
                         double bound) {
        const std::string shown = gb::Fixed(value, 1) + " ms";
        const std::string beside = gb::Fixed(reference, 1) + " ms " + floor;
        if (budgeted)
            gb::BudgetRow(figure, shown, beside, value / reference, gb::Limit::AtMost, bound);
        else
            gb::InfoRow(figure, shown, beside, gb::Fixed(value / reference, 3) + "×");
    };
    row(what + " vs bare window (" + n + ")", tOurs, tBare, "bare window", 1.25);
    row(what + " vs typography floor (" + n + ")", tOurs, tTypography, "typography floor", 1.10);
    gb::InfoRow(what + ", typography floor vs bare window (" + n + ")", gb::Fixed(tTypography, 1) + " ms",
                gb::Fixed(tBare, 1) + " ms bare window", gb::Fixed(tTypography / tBare, 3) + "×");
    if (budgeted)
        gb::BudgetRow("start-up, peak resident memory (" + n + ")", gb::Fixed(mOurs, 1) + " MiB",
                      gb::Fixed(mBare, 1) + " MiB bare window", mOurs / mBare, gb::Limit::AtMost, 1.10);
    return 0;
}
