// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include "cli/command.h"
#include "cli/message.h"
#include "cli/program.h"
#include "cli/record.h"
#include "cli/request.h"
#include "core/characters.h"
#include "core/number_text.h"

#include <memory>

namespace gridmark::cli {
namespace {

constexpr std::size_t ReadSize = 1 << 20; // bytes per read from the input
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

const std::string &overlongReason()
{
    static const std::string reason = [] {
        std::string text;
        Message(text) << "line longer than " << BatchRunner::MaxLineLength << " characters";
        return text;
    }();
    return reason;
}

// Blank, or a comment: copied, not run.
bool isPassedThrough(std::string_view line)
{
    for (const char ch : line) {
        if (!IsBlank(ch))
            return ch == '#';
    }
    return true;
}

} // namespace

BatchRunner::BatchRunner(std::function<void(std::string_view)> sink, const Settings &defaults)
    : sink_(std::move(sink)), defaults_(defaults)
{
    output_.reserve(FlushSize + 2 * MaxLineLength);
    pending_.reserve(MaxLineLength + 1);
}

void BatchRunner::feed(std::string_view bytes)
{
    // The mark may arrive a byte at a time; what turns out not to be one is
    // the first line's own.
    if (!markDone_) {
        while (!bytes.empty() && markMatched_ < ByteOrderMark.size() && bytes[0] == ByteOrderMark[markMatched_]) {
            ++markMatched_;
            bytes.remove_prefix(1);
        }
        if (markMatched_ < ByteOrderMark.size() && bytes.empty())
            return;
        markDone_ = true;
        if (markMatched_ < ByteOrderMark.size())
            feedLines(ByteOrderMark.substr(0, markMatched_));
    }
    feedLines(bytes);
}

void BatchRunner::feedLines(std::string_view bytes)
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
    if (!markDone_) {
        markDone_ = true;
        feedLines(ByteOrderMark.substr(0, markMatched_));
    }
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
        ++lineNumber_;
        writeError(overlongReason(), defaults_.format);
    } else {
        runLine(pending_);
    }
    pending_.clear();
}

void BatchRunner::runLine(std::string_view line)
{
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > MaxLineLength) {
        writeError(overlongReason(), defaults_.format);
    } else if (isPassedThrough(line)) {
        output_ += line;
        output_ += '\n';
    } else {
        CommandLine command(defaults_);
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            const std::size_t start = i;
            while (i < line.size() && !IsBlank(line[i]))
                ++i;
            if (i > start)
                command.add(line.substr(start, i - start));
        }
        command.finish();

        // An error line takes the line's own format where it says one.
        const Format format = command.settings().format;
        if (ReadRequest(command, Source::BatchLine, error_) != Request::Command ||
            RunCommand(command, output_, error_) != Outcome::Done)
            writeError(error_, format);
    }

    if (output_.size() >= FlushSize) {
        sink_(output_);
        output_.clear();
    }
}

void BatchRunner::writeError(std::string_view reason, Format format)
{
    allGood_ = false;
    if (format == Format::Json) {
        RecordWriter record(output_, format);
        record.whole("line", lineNumber_);
        record.text("error", reason);
        record.end();
        return;
    }
    output_ += "error: line ";
    AppendDigits(output_, lineNumber_);
    output_ += ": ";
    output_ += reason;
    output_ += '\n';
}

int RunBatch(std::FILE *in, std::FILE *out, std::FILE *err, const Settings &defaults)
{
    bool writeFailed = false;
    BatchRunner runner(
        [&](std::string_view bytes) {
            if (!writeFailed && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
                writeFailed = true;
        },
        defaults);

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
        return ExitIoFailure;
    }
    if (writeFailed) {
        std::fputs("gridmark-calc: cannot write standard output\n", err);
        return ExitIoFailure;
    }
    return runner.allGood() ? ExitOk : ExitBadLine;
}

} // namespace gridmark::cli
