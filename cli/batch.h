#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace gridmark::cli {

// Runs calculator commands, one per input line, and writes one result line
// per input line: the command's result, or "error: " and the reason. Input
// arrives in chunks of any size; a line may span chunks. LF and CR LF both
// end a line, and a last line without a line end still counts. An empty or
// blank line is an error line, so the outputs stay aligned with the inputs.
class BatchRunner {
public:
    // Longer lines (not counting the line end) are reported, not run; this
    // keeps memory bounded whatever arrives on the input.
    static constexpr std::size_t MaxLineLength = 4096;
    // Output is collected up to about this many bytes before it goes to the sink.
    static constexpr std::size_t FlushSize = 1 << 20;

    // `sink` receives the output in large pieces, in order.
    explicit BatchRunner(std::function<void(std::string_view)> sink);

    void feed(std::string_view bytes);
    // Runs an unfinished last line and hands the rest of the output to the sink.
    void finish();
    bool allGood() const { return allGood_; }

private:
    void appendPending(std::string_view piece);
    void endPendingLine();
    void runLine(std::string_view line);
    void writeError(std::string_view reason);

    std::function<void(std::string_view)> sink_;
    std::string output_;
    std::string pending_;
    std::string error_;
    bool overlong_ = false;
    bool allGood_ = true;
};

// Runs a batch from `in` to `out`. Returns 0 when every line was good, 1 when
// some line was bad, 3 when reading or writing failed (with a message on `err`).
int RunBatch(std::FILE *in, std::FILE *out, std::FILE *err);

} // namespace gridmark::cli
