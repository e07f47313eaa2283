// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include "cli/command_table.h"
#include "cli/message.h"
#include "core/characters.h"
#include "core/locator_cell.h"

namespace gridmark::cli {
namespace {

// "-h", "--format", "--x": but not "-", "-5" or "-.5", which are values.
bool looksLikeOption(std::string_view word)
{
    // The size is tested first so that word[1] exists. "--" passes this test as well, so the
    // caller has to look for the end of options before asking.
    return word.size() >= 2 && word[0] == '-' && !IsAsciiDigit(word[1]) && word[1] != '.';
}

// The index found is cast to the enum, so `names` must follow the enum's order. The match is
// exact, so "JSON" is not "json", and `out` is left alone when nothing matches.
template <typename Enum, std::size_t N>
bool lookUp(const std::array<std::string_view, N> &names, std::string_view text, Enum &out)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            out = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

const OptionEntry *findOption(std::string_view name)
{
    for (const OptionEntry &option : Options) {
        // Most entries have an empty short name, which must not take part in the comparison.
        if (option.name == name || (!option.shortName.empty() && option.shortName == name))
            return &option;
    }
    return nullptr;
}

constexpr bool optionsInOrder()
{
    for (std::size_t i = 0; i < Options.size(); ++i) {
        if (static_cast<std::size_t>(Options[i].id) != i)
            return false;
    }
    return true;
}
static_assert(optionsInOrder(), "the table lists the options in OptionId's order, as the usage text gives them");

} // namespace

std::string Alternatives(std::span<const std::string_view> names, std::string_view separator, std::string_view last)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? last : separator;
        text += names[i];
    }
    return text;
}

std::string PrecisionAlternatives(std::string_view separator, std::string_view last)
{
    std::string text;
    // `last` is used only when the loop lands on MaxLocatorLength, so both limits must be even or
    // both odd.
    for (int length = MinLocatorLength; length <= MaxLocatorLength; length += 2) {
        if (length > MinLocatorLength)
            text += length == MaxLocatorLength ? last : separator;
        text += std::to_string(length);
    }
    return text;
}

void CommandLine::addSpecial(std::string_view word)
{
    // A waiting option takes whatever comes next, even "--" or another option's name: "--format
    // --method" is a bad value for --format.
    if (pending_) {
        pending_ = false;
        value(pendingOption_, pendingName_, word);
    } else if (!optionsEnded_ && word == EndOfOptions) {
        // Only the first "--" is dropped; a second one is kept as an argument.
        optionsEnded_ = true;
    } else if (!optionsEnded_ && looksLikeOption(word)) {
        option(word);
    } else {
        keep(word);
    }
}

// Call once after the last add(), before optionError() is relied on.
void CommandLine::finish()
{
    if (!pending_)
        return;
    pending_ = false;
    if (!failed())
        Message(error_) << pendingName_ << " needs a value: " << OptionValues(pendingOption_);
}

void CommandLine::option(std::string_view word)
{
    // Only the first "=" splits: "--format=a=b" has the value "a=b". Without one, substr gets npos
    // and the name is the whole word.
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const OptionEntry *entry = findOption(name);
    // A plain "--" never gets here, but "--=x" does, and finds the End entry; it is reported as
    // unknown.
    if (!entry || entry->id == OptionId::End) {
        if (!failed())
            Message(error_) << "unknown option " << Quoted{word};
        return;
    }

    if (entry->takesValue) {
        if (hasValue) {
            value(entry->id, name, word.substr(equals + 1));
        } else {
            pending_ = true;
            pendingOption_ = entry->id;
            // A view into the caller's word, which must still exist when the value arrives or
            // finish() names the option.
            pendingName_ = name;
        }
        return;
    }
    if (hasValue) {
        if (!failed())
            Message(error_) << name << " takes no value" << Got{word};
        return;
    }
    switch (entry->id) {
    case OptionId::LongPath:
        settings_.longPath = true;
        // Kept apart from the setting, which may already be true from the defaults.
        longPathGiven_ = true;
        break;
    case OptionId::Version:
        versionAsked_ = true;
        break;
    default:
        // Only Help is left here. Its spelling is stored, and being non-empty is what marks help
        // as asked for.
        help_ = word;
        break;
    }
}

void CommandLine::value(OptionId which, std::string_view name, std::string_view text)
{
    bool good = false;
    switch (which) {
    case OptionId::Format:
        // Set before the value is checked, so a bad value still counts as the option being given.
        formatGiven_ = true;
        good = lookUp(FormatNames, text, settings_.format);
        break;
    case OptionId::Method:
        methodGiven_ = true;
        // Goes through a local because the setting is an optional; a bad name leaves the earlier
        // choice in place.
        if (Method method; lookUp(MethodNames, text, method)) {
            settings_.method = method;
            good = true;
        }
        break;
    case OptionId::Precision: {
        precisionGiven_ = true;
        int length = 0;
        // "06" is accepted as 6, while 7 is within the maximum but is no locator length.
        good = ReadWholeNumber(text, MaxLocatorLength, length) && IsLocatorLength(length);
        if (good)
            settings_.precision = length;
        break;
    }
    default:
        return;
    }
    if (!good && !failed())
        Message(error_) << name << " must be " << OptionValues(which) << Got{text};
}

} // namespace gridmark::cli
