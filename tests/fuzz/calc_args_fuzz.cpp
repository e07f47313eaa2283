// Any command line for gridmark-calc, run in-process. Input: the words,
// separated by NUL bytes (which a real command line cannot hold); the bytes
// after a word "batch" are also what standard input holds.
//
// Beyond not crashing: a command either appends one well-formed result line
// or leaves the output alone and gives a one-line, printable reason; a bad
// call writes nothing to standard output.

#include "cli/command.h"
#include "cli/program.h"
#include "core/locator.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace gridmark;

[[noreturn]] void fail(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "calc args: %s\n  %s\n", what, detail.c_str());
    std::abort();
}

std::string shown(std::span<const std::string_view> words)
{
    std::string text;
    for (const std::string_view w : words) {
        cli::AppendQuoted(text, w);
        text += ' ';
    }
    return text;
}

bool printable(std::string_view text)
{
    for (const char ch : text) {
        if (ch < 0x20 || ch > 0x7E)
            return false;
    }
    return true;
}

bool isDigits(std::string_view text)
{
    if (text.empty() || text.size() > 5 || (text.size() > 1 && text[0] == '0'))
        return false;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
    }
    return true;
}

// One corner text: " <deg>° <min>'<letter>".
bool cornerTextWellFormed(std::string_view text, std::string_view letters)
{
    constexpr std::string_view degreeSign = "\u00B0";
    if (text.size() < 2 || text[0] != ' ')
        return false;
    const std::size_t sign = text.find(degreeSign);
    if (sign == std::string_view::npos || !isDigits(text.substr(1, sign - 1)))
        return false;
    text.remove_prefix(sign + degreeSign.size());
    if (text.size() < 4 || text[0] != ' ' || text[text.size() - 2] != '\'' ||
        letters.find(text.back()) == std::string_view::npos)
        return false;
    return isDigits(text.substr(1, text.size() - 3));
}

bool resultWellFormed(std::string_view command, std::string_view line)
{
    if (command == "locator") {
        if (line.size() != LocatorLength)
            return false;
        for (int i = 0; i < LocatorLength; ++i) {
            if (line[i] < LocatorMinChar.at(i) || line[i] > LocatorMaxChar.at(i))
                return false;
        }
        return true;
    }
    if (command == "corner") {
        const std::size_t tab = line.find('\t');
        return tab != std::string_view::npos && cornerTextWellFormed(line.substr(0, tab), "EW") &&
               cornerTextWellFormed(line.substr(tab + 1), "NS");
    }
    if (command == "distance") {
        // km miles bearing
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        for (std::size_t end; (end = line.find(' ', start)) != std::string_view::npos; start = end + 1)
            parts.push_back(line.substr(start, end - start));
        parts.push_back(line.substr(start));
        if (parts.size() != 3)
            return false;
        for (const std::string_view part : parts) {
            if (!isDigits(part))
                return false;
        }
        const auto value = [&parts](int i) { return std::atoi(std::string(parts.at(i)).c_str()); };
        return value(0) <= 20013 && value(1) <= 12436 && value(2) <= 360;
    }
    return false;
}

void checkCommand(std::span<const std::string_view> words)
{
    const std::string before = "kept\n";
    std::string out = before;
    std::string error;
    const cli::Outcome outcome = cli::RunCommand(words, out, error);
    if (outcome == cli::Outcome::Done) {
        if (out.size() <= before.size() || out.compare(0, before.size(), before) != 0 || out.back() != '\n')
            fail("result not appended as one line", shown(words));
        const std::string_view line = std::string_view(out).substr(before.size(), out.size() - before.size() - 1);
        if (line.find('\n') != std::string_view::npos || !resultWellFormed(words[0], line))
            fail("result line malformed", shown(words) + "-> " + out);
    } else {
        if (out != before)
            fail("a failed command changed the output", shown(words));
        if (error.empty() || !printable(error))
            fail("reason empty or not one printable line", shown(words));
    }
}

void checkProgram(std::span<const std::string_view> args, std::string_view input)
{
    // Memory streams keep the run in-process and off the disk.
    std::string inputCopy(input);
    std::FILE *in = inputCopy.empty() ? std::fopen("/dev/null", "r")
                                      : fmemopen(inputCopy.data(), inputCopy.size(), "r");
    char *outText = nullptr;
    char *errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    std::FILE *out = open_memstream(&outText, &outSize);
    std::FILE *err = open_memstream(&errText, &errSize);
    if (!in || !out || !err)
        fail("no memory streams", {});

    const int status = cli::RunProgram(args, in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    const std::string written(outText, outSize);
    const std::string messages(errText, errSize);
    std::free(outText);
    std::free(errText);

    if (status < cli::ExitOk || status > cli::ExitIoFailure)
        fail("exit status out of range", shown(args) + std::to_string(status));
    if (status == cli::ExitBadUsage && (!written.empty() || messages.empty()))
        fail("a bad call wrote output or no message", shown(args));
    if (status == cli::ExitIoFailure)
        fail("memory streams failed", shown(args) + messages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string_view> words;
    std::string_view input;
    std::size_t start = 0;
    while (!bytes.empty() && start <= bytes.size() && words.size() < 16) {
        const std::size_t end = bytes.find('\0', start);
        const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
        words.push_back(bytes.substr(start, stop - start));
        start = stop + 1;
        if (words.back() == "batch") {
            input = start < bytes.size() ? bytes.substr(start) : std::string_view();
            break;
        }
    }

    if (!words.empty() && words[0] != "batch")
        checkCommand(words);
    checkProgram(words, input);
    return 0;
}
