// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/locator.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gridmark::cli {

enum class Format { Text, Tsv, Json };
enum class Method { Window, Iaru, Wgs84 };

// The names the options take, in the order of the enums.
inline constexpr std::array<std::string_view, 3> FormatNames{"text", "tsv", "json"};
inline constexpr std::array<std::string_view, 3> MethodNames{"window", "iaru", "wgs84"};

// The options' names as they are typed.
inline constexpr std::string_view FormatOption = "--format";
inline constexpr std::string_view MethodOption = "--method";
inline constexpr std::string_view PrecisionOption = "--precision";
inline constexpr std::string_view LongPathOption = "--long-path";
inline constexpr std::string_view HelpOption = "--help";
inline constexpr std::string_view ShortHelpOption = "-h";
inline constexpr std::string_view VersionOption = "--version";
inline constexpr std::string_view EndOfOptions = "--";

// Every option, in the order the usage text gives them.
enum class OptionId { Format, Method, LongPath, Precision, End, Help, Version };

struct Settings {
    Format format = Format::Text;
    // Unset, the form of distance chooses: see DistanceMethod.
    std::optional<Method> method;
    bool longPath = false;
    int precision = LocatorLength; // characters of a locator from `locator`
};

// One command's words, told apart into options and the rest (the command
// and its arguments) as they arrive, without the heap. Options may stand
// anywhere before "--"; a word is an option when it starts with "-" and
// then neither a digit nor a point, so "-33.9,18.4" is an argument. Values
// follow their option as the next word or after "=". A later option wins.
class CommandLine {
public:
    // The command and the twelve values of its longest form.
    static constexpr std::size_t MaxWords = 13;

    explicit CommandLine(const Settings &defaults = {}) : settings_(defaults) {}

    void add(std::string_view word)
    {
        ++added_;
        // Most words are plain arguments; only those that start with "-" or
        // follow an option need a closer look.
        if (!pending_ && (word.empty() || word[0] != '-')) {
            keep(word);
            return;
        }
        addSpecial(word);
    }
    // Ends the words: an option still waiting for its value is an error.
    void finish();

    const Settings &settings() const { return settings_; }
    // The command and its arguments, up to MaxWords of them.
    std::span<const std::string_view> words() const { return {words_.data(), stored()}; }
    // How many there were, also past MaxWords.
    std::size_t wordCount() const { return wordCount_; }

    // No word at all, not even an option.
    bool empty() const { return added_ == 0; }
    bool helpAsked() const { return !help_.empty(); }
    std::string_view helpSpelling() const { return help_; }
    bool versionAsked() const { return versionAsked_; }
    // Whether an option other than help and version was given among these words.
    bool anyOptionGiven() const { return formatGiven_ || methodGiven_ || precisionGiven_ || longPathGiven_; }
    bool methodGiven() const { return methodGiven_; }
    bool longPathGiven() const { return longPathGiven_; }
    bool precisionGiven() const { return precisionGiven_; }

    // The first problem with the options (unknown, without or with a bad
    // value), empty when there was none.
    const std::string &optionError() const { return error_; }

private:

    std::size_t stored() const { return wordCount_ < MaxWords ? wordCount_ : MaxWords; }
    void keep(std::string_view word)
    {
        if (wordCount_ < MaxWords)
            words_[wordCount_] = word;
        ++wordCount_;
    }
    void addSpecial(std::string_view word);
    void option(std::string_view word);
    void value(OptionId which, std::string_view option, std::string_view text);
    // Only the first problem is kept; the message is built only for it.
    bool failed() const { return !error_.empty(); }

    Settings settings_;
    std::array<std::string_view, MaxWords> words_{};
    std::size_t wordCount_ = 0;
    std::size_t added_ = 0;
    bool pending_ = false; // the next word is the value of pendingOption_
    OptionId pendingOption_ = OptionId::Format;
    std::string_view pendingName_;
    std::string_view help_;
    bool versionAsked_ = false;
    bool optionsEnded_ = false;
    bool formatGiven_ = false;
    bool methodGiven_ = false;
    bool precisionGiven_ = false;
    bool longPathGiven_ = false;
    std::string error_;
};

// A whole number as the calculator takes it: plain decimal digits, leading
// zeros allowed, no sign or blanks, and no more than `max`. Stopping once
// past `max` keeps any run of digits from overflowing.
constexpr bool ReadWholeNumber(std::string_view text, int max, int &value)
{
    if (text.empty())
        return false;
    int result = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        result = result * 10 + (ch - '0');
        if (result > max)
            return false;
    }
    value = result;
    return true;
}

// "text, tsv or json" and the like, from a table of names.
std::string Alternatives(std::span<const std::string_view> names, std::string_view separator = ", ",
                         std::string_view last = " or ");

// "2, 4, 6, 8 or 10": the locator lengths --precision takes.
std::string PrecisionAlternatives(std::string_view separator = ", ", std::string_view last = " or ");

} // namespace gridmark::cli
