// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include "cli/quoted.h"
#include "core/characters.h"
#include "core/locator_cell.h"

namespace gridmark::cli {
namespace {

// "-h", "--format", "--x": but not "-", "-5" or "-.5", which are values.
bool looksLikeOption(std::string_view word)
{
    return word.size() >= 2 && word[0] == '-' && !IsAsciiDigit(word[1]) && word[1] != '.';
}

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
    for (int length = MinLocatorLength; length <= MaxLocatorLength; length += 2) {
        if (length > MinLocatorLength)
            text += length == MaxLocatorLength ? last : separator;
        text += std::to_string(length);
    }
    return text;
}

void CommandLine::addSpecial(std::string_view word)
{
    if (pending_ != Pending::None) {
        const Pending which = pending_;
        pending_ = Pending::None;
        value(which, pendingName_, word);
    } else if (!optionsEnded_ && word == EndOfOptions) {
        optionsEnded_ = true;
    } else if (!optionsEnded_ && looksLikeOption(word)) {
        option(word);
    } else {
        keep(word);
    }
}

void CommandLine::finish()
{
    if (pending_ == Pending::None)
        return;
    const std::string_view name = pendingName_;
    pending_ = Pending::None;
    if (name == FormatOption)
        fail(std::string(name) + " needs a value: " + Alternatives(FormatNames));
    else if (name == MethodOption)
        fail(std::string(name) + " needs a value: " + Alternatives(MethodNames));
    else
        fail(std::string(name) + " needs a value: " + PrecisionAlternatives());
}

void CommandLine::option(std::string_view word)
{
    const std::size_t equals = word.find('=');
    const std::string_view name = word.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view text = hasValue ? word.substr(equals + 1) : std::string_view();

    Pending which = Pending::None;
    if (name == FormatOption)
        which = Pending::Format;
    else if (name == MethodOption)
        which = Pending::Method;
    else if (name == PrecisionOption)
        which = Pending::Precision;

    if (which != Pending::None) {
        if (hasValue) {
            value(which, name, text);
        } else {
            pending_ = which;
            pendingName_ = name;
        }
        return;
    }
    if (name == LongPathOption || name == HelpOption || name == ShortHelpOption || name == VersionOption) {
        if (hasValue) {
            fail(std::string(name) + " takes no value", word);
        } else if (name == LongPathOption) {
            settings_.longPath = true;
            longPathGiven_ = true;
        } else if (name == VersionOption) {
            versionAsked_ = true;
        } else {
            help_ = word;
        }
        return;
    }
    if (error_.empty()) {
        error_ = "unknown option ";
        AppendQuoted(error_, word);
    }
}

void CommandLine::value(Pending which, std::string_view name, std::string_view text)
{
    switch (which) {
    case Pending::Format:
        formatGiven_ = true;
        if (!lookUp(FormatNames, text, settings_.format))
            fail(std::string(name) + " must be " + Alternatives(FormatNames), text);
        break;
    case Pending::Method:
        methodGiven_ = true;
        if (!lookUp(MethodNames, text, settings_.method))
            fail(std::string(name) + " must be " + Alternatives(MethodNames), text);
        break;
    case Pending::Precision: {
        precisionGiven_ = true;
        int length = 0;
        if (ReadWholeNumber(text, MaxLocatorLength, length) && IsLocatorLength(length))
            settings_.precision = length;
        else
            fail(std::string(name) + " must be " + PrecisionAlternatives(), text);
        break;
    }
    case Pending::None:
        break;
    }
}

void CommandLine::fail(std::string_view reason)
{
    if (error_.empty())
        error_ = reason;
}

void CommandLine::fail(std::string_view reason, std::string_view got)
{
    if (!error_.empty())
        return;
    error_ = reason;
    error_ += ", got ";
    AppendQuoted(error_, got);
}

} // namespace gridmark::cli
