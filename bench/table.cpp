// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "bench/table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gridmark::bench {
namespace {

void emit(std::string_view figure, std::string_view ours, std::string_view reference, std::string_view ratio,
          std::string_view budget, std::string_view verdict)
{
    std::string line;
    for (std::string_view cell : {figure, ours, reference, ratio, budget, verdict}) {
        if (!line.empty())
            line += '\t';
        line += cell;
    }
    line += '\n';
    // With a table file the script prints the rows once, gathered; without
    // one they go to the console.
    const char *path = std::getenv("GRIDMARK_BENCH_TABLE");
    if (!path || !*path) {
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    if (std::FILE *f = std::fopen(path, "a")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
    } else {
        std::fprintf(stderr, "bench: cannot append to %s\n", path);
    }
}

} // namespace

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

void BudgetRow(std::string_view figure, std::string_view ours, std::string_view reference, double ratio,
               Limit limit, double bound)
{
    const bool pass = limit == Limit::AtMost ? ratio <= bound : ratio >= bound;
    const std::string budget = (limit == Limit::AtMost ? "≤ " : "≥ ") + Fixed(bound, 2) + "×";
    emit(figure, ours, reference, Fixed(ratio, 3) + "×", budget, pass ? "PASS" : "FAIL");
}

void InfoRow(std::string_view figure, std::string_view ours, std::string_view reference, std::string_view ratio)
{
    emit(figure, ours, reference, ratio, "–", "info");
}

void SkippedRow(std::string_view figure, std::string_view ours, std::string_view reason)
{
    emit(figure, ours, "–", "–", "–", std::string("skipped: ") + std::string(reason));
}

} // namespace gridmark::bench
