// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gridmark::bench {

// Prints "mapped <CLOCK_MONOTONIC nanoseconds>" on standard output when a
// window of the program is first exposed (on an X server, once it is
// mapped), then "paint <nanoseconds>" once the first paint pass of any
// widget has finished, and leaves the event loop. The start-up bench reads
// the lines; the clock is the same in every process, so the parent can
// subtract the moment it started us.
void ReportFirstPaintAndQuit();

} // namespace gridmark::bench
