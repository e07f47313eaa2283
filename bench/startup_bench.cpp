// Start-up of the program beside a bare Qt window: time from exec to the end
// of the first paint, and peak resident memory, on the offscreen platform.
// The two are started alternately, each --starts times; medians compared.
//
// startup_bench --ours PATH --bare PATH [--starts N] [--cwd DIR]
#include "bench/table.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace gb = gridmark::bench;

struct Start {
    double ms = -1;    // exec to the end of the first paint
    double peakMb = 0; // peak resident set of the whole run
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Start startOnce(const std::string &program)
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

    const long long started = monotonicNs();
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
    const std::size_t at = text.find("paint ");
    if (at == std::string::npos)
        return {};
    s.ms = static_cast<double>(std::atoll(text.c_str() + at + 6) - started) / 1e6;
    s.peakMb = static_cast<double>(usage.ru_maxrss) / 1024; // ru_maxrss is in KiB
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    std::string ours, bare, cwd;
    int starts = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--ours")
            ours = argv[i + 1];
        else if (key == "--bare")
            bare = argv[i + 1];
        else if (key == "--starts")
            starts = std::atoi(argv[i + 1]);
        else if (key == "--cwd")
            cwd = argv[i + 1];
    }
    if (ours.empty() || bare.empty() || starts < 1) {
        std::fputs("usage: startup_bench --ours PATH --bare PATH [--starts N] [--cwd DIR]\n", stderr);
        return 2;
    }
    // The dial pictures load from the working directory, as for a user who
    // starts the program from its folder.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
        std::perror("startup_bench: cwd");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // One start each to warm the file cache, then alternate, swapping which
    // goes first each round.
    if (startOnce(ours).ms < 0 || startOnce(bare).ms < 0) {
        std::fputs("startup_bench: a window did not report its first paint\n", stderr);
        return 1;
    }
    std::vector<double> oursMs, bareMs, oursMb, bareMb;
    for (int round = 0; round < starts; ++round) {
        for (int k = 0; k < 2; ++k) {
            const bool isOurs = (round + k) % 2 == 0;
            const Start s = startOnce(isOurs ? ours : bare);
            if (s.ms < 0) {
                std::fputs("startup_bench: a window did not report its first paint\n", stderr);
                return 1;
            }
            (isOurs ? oursMs : bareMs).push_back(s.ms);
            (isOurs ? oursMb : bareMb).push_back(s.peakMb);
        }
    }

    const double tOurs = gb::Median(oursMs), tBare = gb::Median(bareMs);
    const double mOurs = gb::Median(oursMb), mBare = gb::Median(bareMb);
    const std::string n = std::to_string(starts) + " starts";
    gb::BudgetRow("start-up, exec to first paint (" + n + ")", gb::Fixed(tOurs, 1) + " ms",
                  gb::Fixed(tBare, 1) + " ms bare window", tOurs / tBare, gb::Limit::AtMost, 1.15);
    gb::BudgetRow("start-up, peak resident memory (" + n + ")", gb::Fixed(mOurs, 1) + " MiB",
                  gb::Fixed(mBare, 1) + " MiB bare window", mOurs / mBare, gb::Limit::AtMost, 1.10);
    return 0;
}
