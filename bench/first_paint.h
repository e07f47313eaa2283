#pragma once

namespace gridmark::bench {

// Once the first paint pass of any widget has finished, prints
// "paint <CLOCK_MONOTONIC nanoseconds>" on standard output and leaves the
// event loop. The start-up bench reads the line; the clock is the same in
// every process, so the parent can subtract the moment it started us.
void ReportFirstPaintAndQuit();

} // namespace gridmark::bench
