// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/command_line.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace gridmark::cli {

// Runs calculator commands, one per input line, and writes one output line
// per input line, so the output stays aligned with the input: the command's
// result, or "error: line N: " and the reason (in json an object with
// "line" and "error"). A blank line, or one whose first non-blank character
// is "#", is copied as it is. Input arrives in chunks of any size; a line
// may span chunks. LF and CR LF both end a line, and a last line without a
// line end still counts. A UTF-8 byte-order mark before the first line,
// which some editors write, is skipped. Each line may carry its own options; those given
// to the runner are where they start from.
class BatchRunner {
public:
    // Longer lines (not counting the line end) are reported, not run; this
    // keeps memory bounded whatever arrives on the input.
    static constexpr std::size_t MaxLineLength = 4096;
    // Output is collected up to about this many bytes before it goes to the sink.
    static constexpr std::size_t FlushSize = 1 << 20;

    // `sink` receives the output in large pieces, in order.
    explicit BatchRunner(std::function<void(std::string_view)> sink, const Settings &defaults = {});

    void feed(std::string_view bytes);
    // Runs an unfinished last line and hands the rest of the output to the sink.
    void finish();
    bool allGood() const { return allGood_; }

private:
    void feedLines(std::string_view bytes);
    void appendPending(std::string_view piece);
    void endPendingLine();
    void runLine(std::string_view line);
    void writeError(std::string_view reason, Format format);

    std::function<void(std::string_view)> sink_;
    Settings defaults_;
    std::string output_;
    std::string pending_;
    std::string error_;
    long long lineNumber_ = 0;
    std::size_t markMatched_ = 0; // bytes of the byte-order mark seen at the start
    bool markDone_ = false;
    bool overlong_ = false;
    bool allGood_ = true;
};

// Runs a batch from `in` to `out`. Returns ExitOk when every line was good,
// ExitBadLine when some line was bad, ExitIoFailure when reading or writing
// failed (with a message on `err`).
int RunBatch(std::FILE *in, std::FILE *out, std::FILE *err, const Settings &defaults = {});

} // namespace gridmark::cli
