// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridmark::bench {

// How a figure compares with its reference: ratio = ours / reference.
enum class Limit { AtMost, AtLeast };

// Each row is tab-separated (figure, ours, reference, ratio, budget, verdict)
// and appended to the file GRIDMARK_BENCH_TABLE names, so that the bench
// script can gather the rows of every program into one table; without that
// variable it is printed.
// A budget row passes when the ratio is within `bound`.
void BudgetRow(std::string_view figure, std::string_view ours, std::string_view reference, double ratio,
               Limit limit, double bound);
// A figure shown for context, without a budget.
void InfoRow(std::string_view figure, std::string_view ours, std::string_view reference, std::string_view ratio);
// A figure that could not be measured, with the reason in place of a verdict.
void SkippedRow(std::string_view figure, std::string_view ours, std::string_view reason);

// The middle of `values` (the mean of the middle two for an even count);
// `values` must not be empty.
double Median(std::vector<double> values);

// Fixed-point text of `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals);

} // namespace gridmark::bench
