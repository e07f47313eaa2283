// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>

namespace gridmark::bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so the
// start-up bench can subtract the moment it started a program from the
// moment that program reports.
inline long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace gridmark::bench
