// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Any command line for gridmark-calc, run in-process. Input: the words,
// separated by NUL bytes (which a real command line cannot hold); the bytes
// after a word "batch" are also what standard input holds.
//
// Beyond not crashing: a command either appends one well-formed result line
// in the format asked for, with the fields its method and options call for,
// or leaves the output alone and gives a one-line, printable reason; a bad
// call writes nothing to standard output. A locator printed is in range and
// as long as asked; a corner or centre printed in degrees encodes back to
// the locator it came from.

#include "cli/command.h"
#include "cli/program.h"
#include "core/locator.h"
#include "core/locator_cell.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// A number as the calculator writes it: an optional minus, digits without
// leading zeros, and exactly `decimals` places; its value in `value`.
bool numberWellFormed(std::string_view text, int decimals, double &value)
{
    std::string_view digits = text;
    if (digits.starts_with('-'))
        digits.remove_prefix(1);
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0'))
        return false;
    if (decimals == 0 ? point != std::string_view::npos
                      : point == std::string_view::npos || digits.size() - point - 1 != static_cast<std::size_t>(decimals))
        return false;
    for (const char ch : digits) {
        if ((ch < '0' || ch > '9') && ch != '.')
            return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && (text[0] != '-' || value != 0);
}

// One corner text of the six-character corner: " <deg>° <min>'<letter>".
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

// " <deg>° <min>' <sec>[.frac]"<letter>", the fraction of one to four
// places without trailing zeros.
bool angleTextWellFormed(std::string_view text, std::string_view letters)
{
    constexpr std::string_view degreeSign = "\u00B0";
    const auto number = [&text](char end) {
        if (!text.starts_with(' '))
            return false;
        const std::size_t stop = text.find(end);
        if (stop == std::string_view::npos || !isDigits(text.substr(1, stop - 1)))
            return false;
        text.remove_prefix(stop);
        return true;
    };
    if (!number(degreeSign[0]) || !text.starts_with(degreeSign))
        return false;
    text.remove_prefix(degreeSign.size());
    if (!number('\'') )
        return false;
    text.remove_prefix(1);
    if (text.size() < 2 || letters.find(text.back()) == std::string_view::npos || text[text.size() - 2] != '"')
        return false;
    text.remove_suffix(2);
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty() || fraction.size() > 4 || fraction.back() == '0')
            return false;
        for (const char ch : fraction) {
            if (ch < '0' || ch > '9')
                return false;
        }
        text = text.substr(0, point);
    }
    return text.size() >= 2 && text[0] == ' ' && isDigits(text.substr(1));
}

struct Field {
    std::string_view key;
    std::string_view value;
    bool quoted = false;
};

// The calculator's fields in the format asked for, in order; json keys too.
std::optional<std::vector<Field>> splitFields(std::string_view line, cli::Format format)
{
    std::vector<Field> fields;
    if (format != cli::Format::Json) {
        const char separator = format == cli::Format::Tsv ? '\t' : ' ';
        std::size_t start = 0;
        for (std::size_t end; (end = line.find(separator, start)) != std::string_view::npos; start = end + 1)
            fields.push_back({{}, line.substr(start, end - start)});
        fields.push_back({{}, line.substr(start)});
        return fields;
    }
    if (line.size() < 2 || line.front() != '{' || line.back() != '}')
        return std::nullopt;
    std::string_view rest = line.substr(1, line.size() - 2);
    while (!rest.empty()) {
        Field f;
        if (!rest.starts_with('"'))
            return std::nullopt;
        const std::size_t keyEnd = rest.find('"', 1);
        if (keyEnd == std::string_view::npos || keyEnd + 1 >= rest.size() || rest[keyEnd + 1] != ':')
            return std::nullopt;
        f.key = rest.substr(1, keyEnd - 1);
        rest.remove_prefix(keyEnd + 2);
        if (rest.starts_with('"')) {
            const std::size_t end = rest.find('"', 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            f.value = rest.substr(1, end - 1);
            f.quoted = true;
            rest.remove_prefix(end + 1);
        } else {
            const std::size_t end = rest.find(',');
            f.value = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        }
        fields.push_back(f);
        if (rest.starts_with(',')) {
            rest.remove_prefix(1);
            if (rest.empty())
                return std::nullopt;
        } else if (!rest.empty()) {
            return std::nullopt;
        }
    }
    return fields;
}

struct Expected {
    const char *key;
    int decimals; // -1: a locator text
    double low, high;
};

bool fieldsMatch(const std::vector<Field> &fields, std::span<const Expected> expected, cli::Format format,
                 std::vector<double> &values)
{
    if (fields.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Expected &e = expected[i];
        const Field &f = fields[i];
        if (format == cli::Format::Json && (f.key != e.key || f.quoted != (e.decimals < 0)))
            return false;
        double value = 0;
        if (e.decimals >= 0 && (!numberWellFormed(f.value, e.decimals, value) || value < e.low || value > e.high))
            return false;
        values.push_back(value);
    }
    return true;
}

bool locatorWellFormed(std::string_view text, int length)
{
    const LocatorParse parse = ParseLocator(text);
    return parse.ok() && text.size() == static_cast<std::size_t>(length) && parse.cell.text == text;
}

constexpr Expected LocatorFields[] = {{"locator", -1, 0, 0}};
constexpr Expected CellFields[] = {{"locator", -1, 0, 0}, {"lat", 6, -90, 90}, {"lon", 6, -180, 180}};
constexpr Expected WindowFields[] = {{"km", 0, 0, 20013},           {"miles", 0, 0, 12436},
                                     {"bearing", 0, 0, 360},        {"long_km", 0, 20013, 40028},
                                     {"long_miles", 0, 12436, 24873}, {"long_bearing", 0, 0, 359}};
constexpr Expected IaruFields[] = {{"km", 2, 0, 20016},  {"points", 0, 1, 20017},        {"bearing", 1, 0, 359.9},
                                   {"long_km", 2, 20016, 40032}, {"long_bearing", 1, 0, 359.9}};
constexpr Expected EllipsoidFields[] = {{"km", 3, 0, 20004},          {"bearing", 1, 0, 359.9},
                                        {"back_bearing", 1, 0, 359.9}, {"long_km", 3, 20000, 40076},
                                        {"long_bearing", 1, 0, 359.9}, {"long_back_bearing", 1, 0, 359.9}};

bool resultWellFormed(const cli::CommandLine &command, std::string_view line)
{
    const cli::Settings &settings = command.settings();
    const std::string_view name = command.words()[0];
    std::vector<double> values;

    if (name == "corner" || name == "centre") {
        const std::string_view locator = command.words()[1];
        if (settings.format == cli::Format::Text) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos)
                return false;
            if (name == "corner" && locator.size() == static_cast<std::size_t>(LocatorLength))
                return cornerTextWellFormed(line.substr(0, tab), "EW") &&
                       cornerTextWellFormed(line.substr(tab + 1), "NS");
            return angleTextWellFormed(line.substr(0, tab), "EW") && angleTextWellFormed(line.substr(tab + 1), "NS");
        }
        const auto fields = splitFields(line, settings.format);
        if (!fields || !fieldsMatch(*fields, CellFields, settings.format, values) ||
            !locatorWellFormed((*fields)[0].value, static_cast<int>(locator.size())))
            return false;
        // Six places are well inside the nudge, so both points come back to their cell.
        return EncodeLocatorAt(values[1], values[2], static_cast<int>(locator.size())) == (*fields)[0].value;
    }

    const auto fields = splitFields(line, settings.format);
    if (!fields)
        return false;
    if (name == "locator")
        return fieldsMatch(*fields, LocatorFields, settings.format, values) &&
               locatorWellFormed((*fields)[0].value, settings.precision);
    if (name == "distance") {
        std::span<const Expected> expected;
        constexpr std::size_t ShortPathFields = 3;
        switch (cli::DistanceMethod(command)) {
        case cli::Method::Window:
            expected = WindowFields;
            break;
        case cli::Method::Iaru:
            expected = IaruFields;
            break;
        case cli::Method::Wgs84:
            expected = EllipsoidFields;
            break;
        }
        if (!settings.longPath)
            expected = expected.first(ShortPathFields);
        return fieldsMatch(*fields, expected, settings.format, values);
    }
    return false;
}

void checkCommand(std::span<const std::string_view> words)
{
    cli::CommandLine command;
    for (const std::string_view w : words)
        command.add(w);
    command.finish();

    const std::string before = "kept\n";
    std::string out = before;
    std::string error;
    const cli::Outcome outcome = cli::RunCommand(command, out, error);
    if (outcome == cli::Outcome::Done) {
        if (out.size() <= before.size() || out.compare(0, before.size(), before) != 0 || out.back() != '\n')
            fail("result not appended as one line", shown(words));
        const std::string_view line = std::string_view(out).substr(before.size(), out.size() - before.size() - 1);
        if (line.find('\n') != std::string_view::npos || !resultWellFormed(command, line))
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
    while (!bytes.empty() && start <= bytes.size() && words.size() < 24) {
        const std::size_t end = bytes.find('\0', start);
        const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
        words.push_back(bytes.substr(start, stop - start));
        start = stop + 1;
        if (words.back() == "batch") {
            input = start < bytes.size() ? bytes.substr(start) : std::string_view();
            break;
        }
    }

    bool hasBatch = false;
    for (const std::string_view w : words)
        hasBatch = hasBatch || w == "batch";
    if (!words.empty() && !hasBatch)
        checkCommand(words);
    checkProgram(words, input);
    return 0;
}
