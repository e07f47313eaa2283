// Any bytes as the standard input of `gridmark-calc batch`, run in-process.
// Input: the first byte chooses how the rest is cut into chunks; the rest is
// the batch.
//
// Beyond not crashing: one output line per input line whatever the chunks,
// the same output as in one piece and as through RunBatch, every line a
// result or "error: " and a printable reason, and the exit status agreeing.

#include "cli/batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace gridmark;

[[noreturn]] void fail(const char *what, std::string_view batch, const std::string &detail = {})
{
    std::fprintf(stderr, "calc batch: %s (%zu input bytes) %s\n", what, batch.size(), detail.c_str());
    std::abort();
}

struct Run {
    std::string output;
    bool allGood = true;
};

// Chunks of 1 to `seed` + 1 bytes, varying; seed 255 feeds everything at once.
Run feedInChunks(std::string_view batch, std::uint8_t seed)
{
    Run run;
    cli::BatchRunner runner([&run](std::string_view bytes) { run.output += bytes; });
    if (seed == 255) {
        runner.feed(batch);
    } else {
        std::uint32_t state = seed * 2654435761u + 1;
        while (!batch.empty()) {
            state = state * 1664525u + 1013904223u;
            const std::size_t n = std::min<std::size_t>(batch.size(), 1 + (state >> 16) % (seed + 1u));
            runner.feed(batch.substr(0, n));
            batch.remove_prefix(n);
        }
    }
    runner.finish();
    run.allGood = runner.allGood();
    return run;
}

std::size_t inputLines(std::string_view batch)
{
    std::size_t lines = 0;
    for (const char ch : batch)
        lines += ch == '\n';
    if (!batch.empty() && batch.back() != '\n')
        ++lines;
    return lines;
}

// Results hold digits, letters, blanks, a tab and the UTF-8 degree sign.
bool lineCharactersAllowed(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\t' || (byte >= 0x20 && byte <= 0x7E))
            continue;
        if (byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0xB0) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t seed = data[0];
    const std::string_view batch(reinterpret_cast<const char *>(data + 1), size - 1);

    const Run chunked = feedInChunks(batch, seed);
    const Run whole = feedInChunks(batch, 255);
    if (chunked.output != whole.output || chunked.allGood != whole.allGood)
        fail("output depends on how the input is cut", batch);

    std::size_t lines = 0;
    bool anyError = false;
    std::string_view rest = chunked.output;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            fail("output does not end with a line end", batch);
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        ++lines;
        if (line.empty() || !lineCharactersAllowed(line))
            fail("output line empty or with a stray byte", batch, std::to_string(lines));
        if (line.starts_with("error: ")) {
            anyError = true;
            if (line.find('\t') != std::string_view::npos || line.find('\xC2') != std::string_view::npos)
                fail("reason not printable", batch, std::string(line));
        }
    }
    if (lines != inputLines(batch))
        fail("not one output line per input line", batch,
             std::to_string(lines) + " for " + std::to_string(inputLines(batch)));
    if (anyError == chunked.allGood)
        fail("good/bad verdict disagrees with the error lines", batch);

    // The same through the program's own loop over a stream. Its zeroed
    // megabyte of read buffer costs more than the rest of the run, so only
    // one input in eight takes this way.
    if (seed % 8 != 0)
        return 0;
    std::string copy(batch);
    std::FILE *in = copy.empty() ? std::fopen("/dev/null", "r") : fmemopen(copy.data(), copy.size(), "r");
    char *outText = nullptr;
    std::size_t outSize = 0;
    std::FILE *out = open_memstream(&outText, &outSize);
    std::FILE *err = std::fopen("/dev/null", "w");
    if (!in || !out || !err)
        fail("no streams", batch);
    const int status = cli::RunBatch(in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    const std::string streamed(outText, outSize);
    std::free(outText);
    if (streamed != whole.output)
        fail("RunBatch output differs from the runner's", batch);
    if (status != (whole.allGood ? 0 : 1))
        fail("exit status disagrees with the lines", batch, std::to_string(status));
    return 0;
}
