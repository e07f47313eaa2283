// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Any bytes as the standard input of `gridmark-calc batch`, run in-process.
// Input: the first byte chooses how the rest is cut into chunks and which
// format the batch starts from; the rest is the batch.
//
// Beyond not crashing: one output line per input line whatever the chunks,
// the same output as in one piece and as through RunBatch; a blank or
// comment line comes out as it went in, every other line is a result or an
// error naming its own line number with a printable reason, and the exit
// status agrees.

#include "cli/batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

// Chunks of 1 to `seed` + 1 bytes, varying; seed 127 feeds everything at once.
Run feedInChunks(std::string_view batch, std::uint8_t seed, const cli::Settings &defaults)
{
    Run run;
    cli::BatchRunner runner([&run](std::string_view bytes) { run.output += bytes; }, defaults);
    if (seed == 127) {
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

// The input's lines as the batch reads them: LF ends one, a CR before it is
// part of the line end, and a last line without an end still counts.
std::vector<std::string_view> inputLines(std::string_view batch)
{
    std::vector<std::string_view> lines;
    while (!batch.empty()) {
        const std::size_t end = batch.find('\n');
        std::string_view line = batch.substr(0, end);
        batch.remove_prefix(end == std::string_view::npos ? batch.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

bool passedThrough(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// Results hold digits, letters, blanks, a tab, JSON's punctuation and the
// UTF-8 degree sign.
bool resultCharactersAllowed(std::string_view line)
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

bool printable(std::string_view text)
{
    for (const char ch : text) {
        if (ch < 0x20 || ch > 0x7E)
            return false;
    }
    return !text.empty();
}

bool isErrorLine(std::string_view line, std::size_t number)
{
    const std::string textStart = "error: line " + std::to_string(number) + ": ";
    if (line.starts_with(textStart))
        return printable(line.substr(textStart.size()));
    const std::string jsonStart = "{\"line\":" + std::to_string(number) + ",\"error\":\"";
    return line.starts_with(jsonStart) && line.ends_with("\"}") &&
           printable(line.substr(jsonStart.size(), line.size() - jsonStart.size() - 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t seed = data[0] & 0x7F;
    cli::Settings defaults;
    defaults.format = (data[0] & 0x80) != 0 ? cli::Format::Json : cli::Format::Text;
    const std::string_view batch(reinterpret_cast<const char *>(data + 1), size - 1);

    const Run chunked = feedInChunks(batch, seed, defaults);
    const Run whole = feedInChunks(batch, 127, defaults);
    if (chunked.output != whole.output || chunked.allGood != whole.allGood)
        fail("output depends on how the input is cut", batch);

    const std::vector<std::string_view> in = inputLines(batch);
    std::size_t lines = 0;
    bool anyError = false;
    std::string_view rest = chunked.output;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            fail("output does not end with a line end", batch);
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (lines >= in.size())
            fail("more output lines than input lines", batch);
        const std::string_view source = in[lines++];
        const std::string where = "line " + std::to_string(lines);
        if (source.size() <= cli::BatchRunner::MaxLineLength && passedThrough(source)) {
            if (line != source)
                fail("blank or comment line not copied as it is", batch, where);
            continue;
        }
        if (line.starts_with("error: ") || line.starts_with("{\"line\":")) {
            anyError = true;
            if (!isErrorLine(line, lines))
                fail("error line without its number or with an unprintable reason", batch, where);
            continue;
        }
        if (source.size() > cli::BatchRunner::MaxLineLength)
            fail("an overlong line ran", batch, where);
        if (line.empty() || !resultCharactersAllowed(line))
            fail("result line empty or with a stray byte", batch, where);
    }
    if (lines != in.size())
        fail("not one output line per input line", batch, std::to_string(lines) + " for " + std::to_string(in.size()));
    if (anyError == chunked.allGood)
        fail("good/bad verdict disagrees with the error lines", batch);

    // The same through the program's own loop over a stream. Its zeroed
    // megabyte of read buffer costs more than the rest of the run, so only
    // one input in eight takes this way.
    if (seed % 8 != 0)
        return 0;
    std::string copy(batch);
    std::FILE *inFile = copy.empty() ? std::fopen("/dev/null", "r") : fmemopen(copy.data(), copy.size(), "r");
    char *outText = nullptr;
    std::size_t outSize = 0;
    std::FILE *out = open_memstream(&outText, &outSize);
    std::FILE *err = std::fopen("/dev/null", "w");
    if (!inFile || !out || !err)
        fail("no streams", batch);
    const int status = cli::RunBatch(inFile, out, err, defaults);
    std::fclose(inFile);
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
