#include "cli/batch.h"

#include "cli/command.h"

#include <array>
#include <memory>

namespace gridmark::cli {
namespace {

constexpr std::size_t MaxWords = 13;      // the longest command, distance, has 13
constexpr std::size_t ReadSize = 1 << 20; // bytes per read from the input

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

} // namespace

BatchRunner::BatchRunner(std::function<void(std::string_view)> sink) : sink_(std::move(sink))
{
    output_.reserve(FlushSize + 2 * MaxLineLength);
    pending_.reserve(MaxLineLength + 1);
}

void BatchRunner::feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            appendPending(bytes);
            return;
        }
        const std::string_view piece = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        // Lines wholly inside the chunk run in place, without a copy.
        if (pending_.empty() && !overlong_) {
            runLine(piece);
        } else {
            appendPending(piece);
            endPendingLine();
        }
    }
}

void BatchRunner::finish()
{
    if (overlong_ || !pending_.empty())
        endPendingLine();
    if (!output_.empty()) {
        sink_(output_);
        output_.clear();
    }
}

void BatchRunner::appendPending(std::string_view piece)
{
    if (overlong_)
        return;
    // One byte more than the limit leaves room for the CR of a CR LF.
    if (pending_.size() + piece.size() > MaxLineLength + 1) {
        overlong_ = true;
        pending_.clear();
        return;
    }
    pending_ += piece;
}

void BatchRunner::endPendingLine()
{
    if (overlong_) {
        overlong_ = false;
        writeError("line longer than 4096 characters");
    } else {
        runLine(pending_);
    }
    pending_.clear();
}

void BatchRunner::runLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > MaxLineLength) {
        writeError("line longer than 4096 characters");
        return;
    }

    std::array<std::string_view, MaxWords> words;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start) {
            if (count < words.size())
                words[count] = line.substr(start, i - start);
            ++count;
        }
    }

    if (count == 0) {
        writeError("empty line");
    } else if (words[0] == "batch") {
        writeError("batch cannot be used inside a batch");
    } else if (count > MaxWords) {
        error_ = "too many words (";
        error_ += std::to_string(count);
        error_ += "), no command takes more than 12 arguments";
        writeError(error_);
    } else if (RunCommand(std::span(words.data(), count), output_, error_) != Outcome::Done) {
        writeError(error_);
    }

    if (output_.size() >= FlushSize) {
        sink_(output_);
        output_.clear();
    }
}

void BatchRunner::writeError(std::string_view reason)
{
    allGood_ = false;
    output_ += "error: ";
    output_ += reason;
    output_ += '\n';
}

int RunBatch(std::FILE *in, std::FILE *out, std::FILE *err)
{
    bool writeFailed = false;
    BatchRunner runner([&](std::string_view bytes) {
        if (!writeFailed && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
            writeFailed = true;
    });

    const auto buffer = std::make_unique_for_overwrite<char[]>(ReadSize);
    bool readFailed = false;
    while (!writeFailed) {
        const std::size_t n = std::fread(buffer.get(), 1, ReadSize, in);
        runner.feed(std::string_view(buffer.get(), n));
        if (n < ReadSize) {
            readFailed = std::ferror(in) != 0;
            break;
        }
    }
    runner.finish();
    if (std::fflush(out) != 0)
        writeFailed = true;

    if (readFailed) {
        std::fputs("gridmark-calc: cannot read standard input\n", err);
        return 3;
    }
    if (writeFailed) {
        std::fputs("gridmark-calc: cannot write standard output\n", err);
        return 3;
    }
    return runner.allGood() ? 0 : 1;
}

} // namespace gridmark::cli
