// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// The same 2000-pixel PNG of the whole world centred on JO62QM at the low
// resolution (land, sea and coastlines) by GMT's `gmt coast ... -png` and by
// gridmark-map, each as a program from its start to its file, turn about,
// and the medians compared.
//
// map_bench --map PATH --dir DIR [--runs N]
#include "bench/table.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace gb = gridmark::bench;

constexpr double Budget = 0.10;
// JO62QM's centre, as GMT takes it (longitude first).
constexpr const char *Centre = "JO62QM";
constexpr const char *GmtCentre = "13.375/52.520833";
// GMT's one-liner writes its PNG at 300 dots an inch: 6.6667 inches is 2000 pixels.
constexpr const char *GmtWidth = "6.6667i";

struct Options {
    std::string map;
    std::string dir;
    int runs = 7;
};

// Runs argv in `cwd` with its output to /dev/null; the seconds it took, or
// a negative value when it could not run or failed.
double timedRun(const std::vector<std::string> &args, const std::string &cwd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const std::string here = cwd;
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(here.c_str()) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool ended = spawned == 0 && waitpid(pid, &status, 0) == pid;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (chdir(previous) != 0 || !ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return seconds;
}

bool fileMade(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

bool onPath(const char *program)
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    while (at <= folders.size()) {
        const std::size_t end = folders.find(':', at);
        const std::string folder = folders.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (::access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return false;
}

bool parse(int argc, char **argv, Options &o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--map")
            o.map = argv[i + 1];
        else if (key == "--dir")
            o.dir = argv[i + 1];
        else if (key == "--runs")
            o.runs = std::atoi(argv[i + 1]);
        else
            return false;
    }
    return argc % 2 == 1 && !o.map.empty() && !o.dir.empty() && o.runs > 0;
}

std::string millis(double seconds) { return gb::Fixed(seconds * 1000, 1) + " ms"; }

} // namespace

int main(int argc, char **argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs("usage: map_bench --map PATH --dir DIR [--runs N]\n", stderr);
        return 2;
    }
    const std::string figure = "map PNG 2000 px, JO62QM, world, low (" + std::to_string(o.runs) + " runs each)";
    if (!onPath("gmt") || !onPath("gs")) {
        gb::SkippedRow(figure, "–", "skipped: gmt or gs not found (Debian packages gmt and ghostscript)");
        return 0;
    }
    // GMT keeps its session in these folders and would open its picture
    // in a viewer unless told not to.
    setenv("GMT_TMPDIR", o.dir.c_str(), 1);
    setenv("GMT_USERDIR", o.dir.c_str(), 1);
    setenv("GMT_END_SHOW", "off", 1);
    const std::string ours = o.dir + "/map-ours.png";
    const std::vector<std::string> oursArgs{o.map, "--centre", Centre, "--resolution", "low", "--size", "2000",
                                            "--no-grey-line", "--no-borders", "--output", ours};
    const std::vector<std::string> gmtArgs{"gmt", "coast", std::string("-JE") + GmtCentre + "/" + GmtWidth, "-Rg",
                                           "-Dl", "-G241/230/196", "-S198/223/238", "-W0.25p", "-png", "map-gmt"};

    std::vector<double> mine, theirs;
    // One of each first, unmeasured, so both start from a warm disk cache.
    if (timedRun(oursArgs, o.dir) < 0 || timedRun(gmtArgs, o.dir) < 0 || !fileMade(ours) ||
        !fileMade(o.dir + "/map-gmt.png")) {
        std::fputs("map_bench: a program failed or wrote no map\n", stderr);
        return 1;
    }
    for (int run = 0; run < o.runs; ++run) {
        const double a = timedRun(oursArgs, o.dir);
        const double b = timedRun(gmtArgs, o.dir);
        if (a < 0 || b < 0) {
            std::fputs("map_bench: a program failed\n", stderr);
            return 1;
        }
        mine.push_back(a);
        theirs.push_back(b);
    }
    const double ourMedian = gb::Median(mine);
    const double gmtMedian = gb::Median(theirs);
    gb::BudgetRow(figure + " vs gmt coast -png", millis(ourMedian), millis(gmtMedian) + " GMT", ourMedian / gmtMedian,
                  gb::Limit::AtMost, Budget);
    return 0;
}
