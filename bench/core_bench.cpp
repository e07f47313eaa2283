// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Throughput of the geodesy core beside the peer library (Hamlib) and beside
// a floor made of the prescribed arithmetic alone. The locator figures are
// medians over repetitions that run interleaved. GreatCircle is timed in
// pairs: each repetition times ours and its reference back to back, in
// turns, and the figure is the median of those repetitions' ratios, so a
// slow moment of a shared machine falls on both sides of one ratio.
#include "bench/table.h"
#include "core/corner.h"
#include "core/great_circle.h"
#include "core/locator.h"
#include "core/position.h"

#include <benchmark/benchmark.h>

#ifdef GRIDMARK_HAVE_HAMLIB
#include <hamlib/rig.h>
#include <hamlib/rotator.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using gridmark::DmsPosition;
namespace gb = gridmark::bench;

constexpr int InputCount = 4096;
constexpr unsigned Seed = 20240611; // mt19937's sequence is fixed by the standard

struct Input {
    DmsPosition target;
    double lat = 0; // the target with its seconds, as EncodeLocator reads it
    double lon = 0;
    double homeLat = 0; // degrees and minutes only, as distance mode holds the home point
    double homeLong = 0;
    double targetLat = 0; // degrees and minutes only, as GreatCircle reads the target
    double targetLong = 0;
    std::array<char, 7> locator{};
};

DmsPosition randomPosition(std::mt19937 &rng)
{
    auto pick = [&rng](int n) { return static_cast<std::int16_t>(rng() % static_cast<unsigned>(n)); };
    DmsPosition p;
    p.LatDeg = pick(90);
    p.LatMin = pick(60);
    p.LatSec = pick(60);
    p.South = pick(2) != 0;
    p.LongDeg = pick(180);
    p.LongMin = pick(60);
    p.LongSec = pick(60);
    p.West = pick(2) != 0;
    return p;
}

double degreesAndMinutes(int degrees, int minutes, bool negative)
{
    const double v = degrees + minutes / 60.0;
    return negative ? -v : v;
}

const std::vector<Input> &inputs()
{
    static const std::vector<Input> all = [] {
        std::mt19937 rng(Seed);
        std::vector<Input> v(InputCount);
        for (Input &in : v) {
            in.target = randomPosition(rng);
            const DmsPosition home = randomPosition(rng);
            const DmsPosition &t = in.target;
            in.lat = gridmark::ToDecimalDegrees(t.LatDeg, t.LatMin, t.LatSec, t.South);
            in.lon = gridmark::ToDecimalDegrees(t.LongDeg, t.LongMin, t.LongSec, t.West);
            in.homeLat = degreesAndMinutes(home.LatDeg, home.LatMin, home.South);
            in.homeLong = degreesAndMinutes(home.LongDeg, home.LongMin, home.West);
            in.targetLat = degreesAndMinutes(t.LatDeg, t.LatMin, t.South);
            in.targetLong = degreesAndMinutes(t.LongDeg, t.LongMin, t.West);
            // An independent locator, so the decoder does not see the encoder's cells.
            in.locator[0] = static_cast<char>('A' + rng() % 18);
            in.locator[1] = static_cast<char>('A' + rng() % 18);
            in.locator[2] = static_cast<char>('0' + rng() % 10);
            in.locator[3] = static_cast<char>('0' + rng() % 10);
            in.locator[4] = static_cast<char>('A' + rng() % 24);
            in.locator[5] = static_cast<char>('A' + rng() % 24);
        }
        return v;
    }();
    return all;
}

void encodeLocator(benchmark::State &state)
{
    const auto &in = inputs();
    for (auto _ : state) {
        for (const Input &i : in) {
            std::string text = gridmark::EncodeLocator(i.target);
            benchmark::DoNotOptimize(text);
        }
    }
}

void decodeCorner(benchmark::State &state)
{
    const auto &in = inputs();
    for (auto _ : state) {
        for (const Input &i : in) {
            const auto &l = i.locator;
            gridmark::CornerTexts texts = gridmark::DecodeCorner(l[0], l[1], l[2], l[3], l[4], l[5]);
            benchmark::DoNotOptimize(texts);
        }
    }
}

// The arithmetic GreatCircle is prescribed, done the cheapest way: the
// target's degrees and minutes turned into degrees, the difference of
// longitude brought within ±180, every conversion with pi as 3.14159 and a
// real division by 180, the arc past a quarter circle corrected, the miles
// held in single precision and the km from them, the arcsine of the
// bearing, the comparison point and the quadrant always, each choice made
// by arithmetic rather than a branch. Left out are only the guards for degenerate values (the
// replacements of exact zeros, the sine's clamp) and the early ends, which
// only save work. What GreatCircle spends beyond this is all that could
// still be saved.
struct FloorResult {
    float miles;
    double km;
    int bearing;
};

FloorResult floorOf(const Input &i)
{
    constexpr double Pi = 3.14159;
    const DmsPosition &t = i.target;
    const double targetLat = degreesAndMinutes(t.LatDeg, t.LatMin, t.South);
    const double targetLong = degreesAndMinutes(t.LongDeg, t.LongMin, t.West);
    const double rawDelta = targetLong - i.homeLong;
    const double deltaDegrees = rawDelta - 360 * ((rawDelta > 180) - (rawDelta < -180));
    const bool east = deltaDegrees >= 0;
    const double lat1 = i.homeLat * Pi / 180;
    const double lat2 = targetLat * Pi / 180;
    const double delta = deltaDegrees * Pi / 180;
    const double cosDelta = std::cos(delta), sinDelta = std::sin(delta);
    const double cosLat1 = std::cos(lat1), sinLat1 = std::sin(lat1);
    const double cosLat2 = std::cos(lat2), sinLat2 = std::sin(lat2);
    const double c = cosDelta * cosLat1 * cosLat2 + sinLat1 * sinLat2;
    const double d = std::atan(std::sqrt(1 - c * c) / c);
    const double signedArc = d * 180 / Pi;
    const double arc = signedArc + 180 * (signedArc < 0);
    const float miles = static_cast<float>(std::floor(arc * 60 * 1.15152 + 0.5));
    const double km = std::floor(static_cast<double>(miles) * 1.6093 + 0.5);
    const double s = cosLat2 * sinDelta / std::sin(d);
    const double x = std::atan(s / std::sqrt(1 - s * s));
    const int b = static_cast<int>(std::fabs(std::floor(x * 180 / Pi + 0.5)));
    const double p = (targetLat + 0.1) * Pi / 180;
    const double cosP = std::cos(p), sinP = std::sin(p);
    const double c2 = cosDelta * cosLat1 * cosP + sinP * sinLat1;
    const double d2 = std::atan(std::sqrt(1 - c2 * c2) / c2);
    const double s2 = cosP * sinDelta / std::sin(d2);
    const double absS = std::fabs(s), absS2 = std::fabs(s2);
    const int bearing = east ? (absS2 < absS ? b : 180 - b) : (absS2 > absS ? 180 + b : 360 - b);
    return {miles, km, bearing};
}

#ifdef GRIDMARK_HAVE_HAMLIB
void hamlibLonglat2locator(benchmark::State &state)
{
    const auto &in = inputs();
    for (auto _ : state) {
        for (const Input &i : in) {
            char text[16];
            longlat2locator(i.lon, i.lat, text, 3);
            benchmark::DoNotOptimize(text);
        }
    }
}

void hamlibLocator2longlat(benchmark::State &state)
{
    const auto &in = inputs();
    for (auto _ : state) {
        for (const Input &i : in) {
            double lon = 0, lat = 0;
            locator2longlat(&lon, &lat, i.locator.data());
            benchmark::DoNotOptimize(lon);
            benchmark::DoNotOptimize(lat);
        }
    }
}

#endif

// Nanoseconds per call of one pass of `call` over every input, repeated
// `passes` times.
template <typename Call>
double nsPerCall(Call call, int passes)
{
    const auto &in = inputs();
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < passes; ++pass) {
        for (const Input &i : in) {
            auto result = call(i);
            benchmark::DoNotOptimize(result);
        }
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / (static_cast<double>(passes) * InputCount);
}

struct Paired {
    double oursNs;      // median per call
    double referenceNs; // median per call
    double ratio;       // median of the repetitions' ratios
};

constexpr int PairRepetitions = 101;
constexpr double SliceNs = 2e6; // each side's turn in one repetition: short, so both see the same load

// Ours and the reference back to back in every repetition, which goes first
// taking turns, so each ratio compares the two under the same load.
template <typename Ours, typename Reference>
Paired timePair(Ours ours, Reference reference)
{
    // A first pass warms the caches and tells how many passes fill a slice.
    const int passes = std::max(1, static_cast<int>(SliceNs / (nsPerCall(ours, 1) * InputCount)));
    nsPerCall(reference, passes);
    std::vector<double> oursNs, referenceNs, ratios;
    for (int rep = 0; rep < PairRepetitions; ++rep) {
        double a = 0, b = 0;
        if (rep % 2 == 0) {
            a = nsPerCall(ours, passes);
            b = nsPerCall(reference, passes);
        } else {
            b = nsPerCall(reference, passes);
            a = nsPerCall(ours, passes);
        }
        oursNs.push_back(a);
        referenceNs.push_back(b);
        ratios.push_back(a / b);
    }
    return {gb::Median(oursNs), gb::Median(referenceNs), gb::Median(ratios)};
}

gridmark::GreatCircleResult greatCircleOf(const Input &i) { return gridmark::GreatCircle(i.homeLat, i.homeLong, i.target); }

// Keeps the median time per iteration of every benchmark (or the single run
// when there are no repetitions) while the console shows the usual report.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                medians_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Nanoseconds per call: each iteration makes one call per input.
    double nsPerCall(const std::string &name) const
    {
        const auto it = medians_.find(name);
        return it == medians_.end() ? std::nan("") : it->second / InputCount;
    }

private:
    std::map<std::string, double> medians_;
};

std::string ns(double v) { return gb::Fixed(v, 1) + " ns"; }

} // namespace

int main(int argc, char **argv)
{
#ifdef GRIDMARK_HAVE_HAMLIB
    rig_set_debug(RIG_DEBUG_NONE);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    benchmark::RegisterBenchmark("EncodeLocator", encodeLocator)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("DecodeCorner", decodeCorner)->Unit(benchmark::kNanosecond);
#ifdef GRIDMARK_HAVE_HAMLIB
    benchmark::RegisterBenchmark("longlat2locator", hamlibLonglat2locator)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("locator2longlat", hamlibLocator2longlat)->Unit(benchmark::kNanosecond);
#endif

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double encode = reporter.nsPerCall("EncodeLocator");
    const double decode = reporter.nsPerCall("DecodeCorner");
    const Paired floor = timePair(greatCircleOf, floorOf);

    std::printf("\nper call, median of the repetitions, %d inputs:\n", InputCount);
#ifdef GRIDMARK_HAVE_HAMLIB
    const Paired qrbPair = timePair(greatCircleOf, [](const Input &i) {
        double distance = 0, azimuth = 0;
        qrb(i.homeLong, i.homeLat, i.targetLong, i.targetLat, &distance, &azimuth);
        return distance + azimuth;
    });
    const double peerEncode = reporter.nsPerCall("longlat2locator");
    const double peerDecode = reporter.nsPerCall("locator2longlat");
    gb::BudgetRow("EncodeLocator vs Hamlib longlat2locator", ns(encode), ns(peerEncode), encode / peerEncode,
                  gb::Limit::AtMost, 0.03);
    gb::BudgetRow("DecodeCorner vs Hamlib locator2longlat", ns(decode), ns(peerDecode), decode / peerDecode,
                  gb::Limit::AtMost, 0.1);
    gb::BudgetRow("GreatCircle vs Hamlib qrb, median of paired ratios", ns(qrbPair.oursNs), ns(qrbPair.referenceNs),
                  qrbPair.ratio, gb::Limit::AtMost, 0.3);
#else
    std::puts("skipped: Hamlib not installed");
    gb::SkippedRow("EncodeLocator vs Hamlib longlat2locator", ns(encode), "Hamlib not installed");
    gb::SkippedRow("DecodeCorner vs Hamlib locator2longlat", ns(decode), "Hamlib not installed");
    gb::SkippedRow("GreatCircle vs Hamlib qrb, median of paired ratios", ns(floor.oursNs), "Hamlib not installed");
#endif
    gb::BudgetRow("GreatCircle vs its prescribed arithmetic, median of paired ratios", ns(floor.oursNs),
                  ns(floor.referenceNs), floor.ratio, gb::Limit::AtMost, 1.15);
    return 0;
}
