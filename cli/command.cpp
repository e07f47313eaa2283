#include "cli/command.h"

#include "core/corner.h"
#include "core/great_circle.h"
#include "core/locator.h"
#include "core/number_text.h"
#include "core/position.h"

#include <cstdint>

namespace gridmark::cli {
namespace {

constexpr int MaxLatDeg = 89;
constexpr int MaxLongDeg = 179;
constexpr int MaxMinSec = 59;

constexpr std::size_t LocatorWords = 9;   // command + 8 values
constexpr std::size_t CornerWords = 2;    // command + locator
constexpr std::size_t DistanceWords = 13; // command + 6 home values + 6 target values

// Reads the words of one command in order; the first bad value stops it and
// leaves its reason in `error`.
class Reader {
public:
    Reader(std::span<const std::string_view> words, std::string &error) : words_(words), error_(error) {}

    bool ok() const { return ok_; }

    std::int16_t whole(const char *name, int max)
    {
        const std::string_view text = next();
        if (!ok_)
            return 0;
        int value = 0;
        bool good = !text.empty();
        for (const char ch : text) {
            if (ch < '0' || ch > '9') {
                good = false;
                break;
            }
            value = value * 10 + (ch - '0');
            // Stopping here keeps any run of digits from overflowing.
            if (value > max) {
                good = false;
                break;
            }
        }
        if (!good) {
            fail(name);
            error_ += " must be a whole number from 0 to ";
            AppendDigits(error_, max);
            error_ += ", got ";
            AppendQuoted(error_, text);
            return 0;
        }
        return static_cast<std::int16_t>(value);
    }

    // True for the second letter (south or west).
    bool hemisphere(const char *name, char first, char second)
    {
        const std::string_view text = next();
        if (!ok_)
            return false;
        if (text.size() == 1) {
            const char upper = toUpper(text[0]);
            if (upper == first)
                return false;
            if (upper == second)
                return true;
        }
        fail(name);
        error_ += " must be ";
        error_ += first;
        error_ += " or ";
        error_ += second;
        error_ += ", got ";
        AppendQuoted(error_, text);
        return false;
    }

    DmsPosition position(const char *const names[8])
    {
        DmsPosition p;
        p.LatDeg = whole(names[0], MaxLatDeg);
        p.LatMin = whole(names[1], MaxMinSec);
        p.LatSec = names[2] ? whole(names[2], MaxMinSec) : 0;
        p.South = hemisphere(names[3], 'N', 'S');
        p.LongDeg = whole(names[4], MaxLongDeg);
        p.LongMin = whole(names[5], MaxMinSec);
        p.LongSec = names[6] ? whole(names[6], MaxMinSec) : 0;
        p.West = hemisphere(names[7], 'E', 'W');
        return p;
    }

    static char toUpper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

private:
    std::string_view next() { return ok_ ? words_[++index_] : std::string_view(); }

    void fail(const char *name)
    {
        ok_ = false;
        error_ = name;
    }

    std::span<const std::string_view> words_;
    std::string &error_;
    std::size_t index_ = 0;
    bool ok_ = true;
};

Outcome wrongCount(std::string_view command, std::size_t expected, std::size_t words, std::string &error)
{
    error = command;
    error += " takes ";
    AppendDigits(error, static_cast<long long>(expected - 1));
    error += expected == 2 ? " argument, got " : " arguments, got ";
    AppendDigits(error, static_cast<long long>(words - 1));
    return Outcome::BadUsage;
}

Outcome runLocator(std::span<const std::string_view> words, std::string &out, std::string &error)
{
    if (words.size() != LocatorWords)
        return wrongCount(words[0], LocatorWords, words.size(), error);
    static constexpr const char *names[8] = {"LATDEG", "LATMIN", "LATSEC", "N|S",
                                             "LONGDEG", "LONGMIN", "LONGSEC", "E|W"};
    Reader reader(words, error);
    const DmsPosition p = reader.position(names);
    if (!reader.ok())
        return Outcome::BadValue;
    out += EncodeLocator(p);
    out += '\n';
    return Outcome::Done;
}

const char *locatorCharacterRule(int index)
{
    if (LocatorMinChar[index] == SquareFirst)
        return "a digit from 0 to 9";
    return LocatorMaxChar[index] == FieldLast ? "a letter from A to R" : "a letter from A to X";
}

Outcome runCorner(std::span<const std::string_view> words, std::string &out, std::string &error)
{
    if (words.size() != CornerWords)
        return wrongCount(words[0], CornerWords, words.size(), error);
    const std::string_view text = words[1];
    if (text.size() != LocatorLength) {
        error = "LOCATOR must be six characters, got ";
        AppendQuoted(error, text);
        return Outcome::BadValue;
    }
    char c[LocatorLength];
    for (int i = 0; i < LocatorLength; ++i) {
        c[i] = Reader::toUpper(text[static_cast<std::size_t>(i)]);
        if (c[i] < LocatorMinChar[i] || c[i] > LocatorMaxChar[i]) {
            error = "LOCATOR character ";
            AppendDigits(error, i + 1);
            error += " must be ";
            error += locatorCharacterRule(i);
            error += ", got ";
            AppendQuoted(error, text.substr(static_cast<std::size_t>(i), 1));
            error += " in ";
            AppendQuoted(error, text);
            return Outcome::BadValue;
        }
    }
    const CornerTexts corner = DecodeCorner(c[0], c[1], c[2], c[3], c[4], c[5]);
    out += corner.longitude;
    out += '\t';
    out += corner.latitude;
    out += '\n';
    return Outcome::Done;
}

Outcome runDistance(std::span<const std::string_view> words, std::string &out, std::string &error)
{
    if (words.size() != DistanceWords)
        return wrongCount(words[0], DistanceWords, words.size(), error);
    static constexpr const char *homeNames[8] = {"HLATDEG", "HLATMIN", nullptr, "home N|S",
                                                 "HLONGDEG", "HLONGMIN", nullptr, "home E|W"};
    static constexpr const char *targetNames[8] = {"TLATDEG", "TLATMIN", nullptr, "target N|S",
                                                   "TLONGDEG", "TLONGMIN", nullptr, "target E|W"};
    Reader reader(words, error);
    const DmsPosition home = reader.position(homeNames);
    const DmsPosition target = reader.position(targetNames);
    if (!reader.ok())
        return Outcome::BadValue;

    // The home point as distance mode captures it: degrees and minutes only.
    const double homeLat = WholeMinuteDegrees(home.LatDeg, home.LatMin, home.South);
    const double homeLong = WholeMinuteDegrees(home.LongDeg, home.LongMin, home.West);

    const GreatCircleResult r = GreatCircle(homeLat, homeLong, target);
    AppendDigits(out, r.km);
    out += ' ';
    AppendDigits(out, static_cast<long long>(r.miles));
    out += ' ';
    AppendDigits(out, r.bearing);
    out += '\n';
    return Outcome::Done;
}

} // namespace

void AppendQuoted(std::string &text, std::string_view value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    text += '\'';
    for (const char ch : value) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte > 0x7E || byte == '\\') {
            text += "\\x";
            text += hex[byte >> 4];
            text += hex[byte & 0xF];
        } else {
            text += ch;
        }
    }
    text += '\'';
}

Outcome RunCommand(std::span<const std::string_view> words, std::string &out, std::string &error)
{
    if (words.empty()) {
        error = "no command given";
        return Outcome::BadUsage;
    }
    const std::string_view command = words[0];
    if (command == "locator")
        return runLocator(words, out, error);
    if (command == "corner")
        return runCorner(words, out, error);
    if (command == "distance")
        return runDistance(words, out, error);
    error = "unknown command ";
    AppendQuoted(error, command);
    return Outcome::BadUsage;
}

} // namespace gridmark::cli
