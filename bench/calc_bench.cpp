// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Lines per second of `gridmark-calc batch` beside Hamlib's rotctl doing the
// same work, each reading its commands from a file on standard input and
// writing to /dev/null: locator conversions (rotctl's L), and distances on
// the ellipsoid beside rotctl's spherical distance and azimuth (B). The runs
// alternate between the two; the figure is the median of each run pair's
// ratio of rates.
//
// calc_bench --calc PATH --dir DIR [--rotctl PATH] [--lines N] [--peer-lines N]
//            [--distance-lines N] [--runs N]
#include "bench/table.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char **environ;

namespace {

namespace gb = gridmark::bench;

struct Options {
    std::string calc;
    std::string rotctl = "rotctl";
    std::string dir;
    long lines = 1000000;
    long peerLines = 0; // 0: as many as ours
    long distanceLines = 200000;
    int runs = 5;
};

struct Position {
    int latDeg, latMin, latSec;
    bool south;
    int longDeg, longMin, longSec;
    bool west;
};

// The same pseudo-random positions for both programs, in each one's syntax.
void writeInputs(const std::string &ours, const std::string &peer, long lines, long peerLines)
{
    std::mt19937 rng(20240611);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::ofstream a(ours), b(peer);
    char line[128];
    for (long i = 0; i < std::max(lines, peerLines); ++i) {
        const Position p{pick(90), pick(60), pick(60), pick(2) != 0, pick(180), pick(60), pick(60), pick(2) != 0};
        if (i < lines) {
            std::snprintf(line, sizeof line, "locator %d %d %d %c %d %d %d %c\n", p.latDeg, p.latMin, p.latSec,
                          p.south ? 'S' : 'N', p.longDeg, p.longMin, p.longSec, p.west ? 'W' : 'E');
            a << line;
        }
        if (i < peerLines) {
            double lat = p.latDeg + p.latMin / 60.0 + p.latSec / 3600.0;
            double lon = p.longDeg + p.longMin / 60.0 + p.longSec / 3600.0;
            lat = p.south ? -lat : lat;
            lon = p.west ? -lon : lon;
            // Longitude first; 6 asks for a six-character locator.
            std::snprintf(line, sizeof line, "L %.6f %.6f 6\n", lon, lat);
            b << line;
        }
    }
}

// Pseudo-random pairs of points to six places, ours as a distance between
// two positions, rotctl's as B with longitude first.
void writeDistanceInputs(const std::string &ours, const std::string &peer, long lines)
{
    std::mt19937 rng(20240612);
    auto coordinate = [&rng](int max) {
        return (static_cast<double>(rng() % (2000000u * static_cast<unsigned>(max))) - 1e6 * max) / 1e6;
    };
    std::ofstream a(ours), b(peer);
    char line[160];
    for (long i = 0; i < lines; ++i) {
        const double lat1 = coordinate(89), lon1 = coordinate(179), lat2 = coordinate(89), lon2 = coordinate(179);
        std::snprintf(line, sizeof line, "distance %.6f,%.6f %.6f,%.6f\n", lat1, lon1, lat2, lon2);
        a << line;
        std::snprintf(line, sizeof line, "B %.6f %.6f %.6f %.6f\n", lon1, lat1, lon2, lat2);
        b << line;
    }
}

// Runs argv with stdin from `input` and stdout to `output`; returns the
// seconds it took, or a negative value when it could not run or failed.
double timedRun(const std::vector<std::string> &args, const std::string &input, const std::string &output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long countLines(const std::string &path, const std::string &mustContain)
{
    std::ifstream in(path);
    std::string line;
    long n = 0;
    while (std::getline(in, line))
        if (line.find(mustContain) != std::string::npos || mustContain.empty())
            ++n;
    return n;
}

bool parse(int argc, char **argv, Options &o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const char *value = argv[i + 1];
        if (key == "--calc")
            o.calc = value;
        else if (key == "--rotctl")
            o.rotctl = value;
        else if (key == "--dir")
            o.dir = value;
        else if (key == "--lines")
            o.lines = std::atol(value);
        else if (key == "--peer-lines")
            o.peerLines = std::atol(value);
        else if (key == "--distance-lines")
            o.distanceLines = std::atol(value);
        else if (key == "--runs")
            o.runs = std::atoi(value);
        else
            return false;
    }
    if (o.peerLines == 0)
        o.peerLines = o.lines;
    return (argc % 2) == 1 && !o.calc.empty() && !o.dir.empty() && o.lines > 0 && o.distanceLines > 0 && o.runs > 0;
}

std::string rate(double linesPerSecond) { return gb::Fixed(linesPerSecond / 1e6, 3) + " M lines/s"; }

// One figure: ours and rotctl on inputs of the same work.
struct Comparison {
    std::string figure;
    std::vector<std::string> calcArgs;
    std::string oursInput;
    std::string peerInput;
    long lines;
    long peerLines;
    std::string peerMark; // what each of rotctl's answers starts with
    double budget;        // ours at least this many times as fast
};

// Returns the exit status: 0 also when rotctl is missing (the row says so).
int compare(const Options &o, const Comparison &c)
{
    const std::string oursOut = o.dir + "/calc-output.txt";
    const std::string peerOut = o.dir + "/rotctl-output.txt";
    const std::vector<std::string> peerArgs{o.rotctl, "-m", "1", "-"}; // model 1: the dummy rotator

    // One untimed run of each checks that every line was answered.
    if (timedRun(c.calcArgs, c.oursInput, oursOut) < 0 || countLines(oursOut, "") != c.lines ||
        countLines(oursOut, "error") != 0) {
        std::fprintf(stderr, "calc_bench: %s batch did not answer every line of %s\n", o.calc.c_str(),
                     c.oursInput.c_str());
        return 1;
    }
    const bool havePeer = timedRun(peerArgs, c.peerInput, peerOut) >= 0;
    if (havePeer && countLines(peerOut, c.peerMark) != c.peerLines) {
        std::fprintf(stderr, "calc_bench: rotctl did not answer every line of %s\n", c.peerInput.c_str());
        return 1;
    }

    std::vector<double> oursRates, peerRates, ratios;
    for (int run = 0; run < o.runs; ++run) {
        const double t = timedRun(c.calcArgs, c.oursInput, "/dev/null");
        if (t < 0) {
            std::fputs("calc_bench: gridmark-calc failed\n", stderr);
            return 1;
        }
        oursRates.push_back(static_cast<double>(c.lines) / t);
        if (havePeer) {
            const double p = timedRun(peerArgs, c.peerInput, "/dev/null");
            if (p < 0) {
                std::fputs("calc_bench: rotctl failed\n", stderr);
                return 1;
            }
            peerRates.push_back(static_cast<double>(c.peerLines) / p);
            ratios.push_back(oursRates.back() / peerRates.back());
        }
    }

    const double oursRate = gb::Median(oursRates);
    if (!havePeer) {
        std::puts("skipped: Hamlib not installed (rotctl did not run)");
        gb::SkippedRow(c.figure, rate(oursRate), "Hamlib not installed");
        return 0;
    }
    std::string reference = rate(gb::Median(peerRates));
    if (c.peerLines != c.lines)
        reference += " (" + std::to_string(c.peerLines) + " lines, as a rate)";
    gb::BudgetRow(c.figure, rate(oursRate), reference, gb::Median(ratios), gb::Limit::AtLeast, c.budget);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs("usage: calc_bench --calc PATH --dir DIR [--rotctl PATH] [--lines N] [--peer-lines N] "
                   "[--distance-lines N] [--runs N]\n",
                   stderr);
        return 2;
    }
    const std::string oursLocators = o.dir + "/calc-locator-lines.txt";
    const std::string peerLocators = o.dir + "/rotctl-locator-lines.txt";
    writeInputs(oursLocators, peerLocators, o.lines, o.peerLines);
    const std::string oursDistances = o.dir + "/calc-distance-lines.txt";
    const std::string peerDistances = o.dir + "/rotctl-distance-lines.txt";
    writeDistanceInputs(oursDistances, peerDistances, o.distanceLines);

    const Comparison locators{"gridmark-calc batch vs rotctl L, " + std::to_string(o.lines) + " lines",
                              {o.calc, "batch"},
                              oursLocators,
                              peerLocators,
                              o.lines,
                              o.peerLines,
                              "L ",
                              10};
    const Comparison distances{"gridmark-calc batch distance --method wgs84 vs rotctl B, " +
                                   std::to_string(o.distanceLines) + " lines",
                               {o.calc, "--method", "wgs84", "batch"},
                               oursDistances,
                               peerDistances,
                               o.distanceLines,
                               o.distanceLines,
                               "B ",
                               1};
    for (const Comparison &c : {locators, distances}) {
        if (const int status = compare(o, c); status != 0)
            return status;
    }
    return 0;
}
