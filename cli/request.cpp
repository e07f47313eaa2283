// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/request.h"

#include "cli/command_table.h"
#include "cli/message.h"

namespace gridmark::cli {
namespace {

bool isBatch(const CommandLine &line)
{
    return line.wordCount() > 0 && line.words()[0] == CommandOf(CommandId::Batch).name;
}

} // namespace

Request ReadRequest(const CommandLine &line, Source source, std::string &error)
{
    if (source == Source::BatchLine) {
        if (isBatch(line)) {
            Message(error) << CommandOf(CommandId::Batch).name << " cannot be used inside a batch";
            return Request::Invalid;
        }
        if (line.helpAsked() || line.versionAsked()) {
            Message(error) << (line.helpAsked() ? line.helpSpelling() : VersionOption)
                           << " cannot be used inside a batch";
            return Request::Invalid;
        }
        if (line.wordCount() > CommandLine::MaxWords) {
            Message(error) << "too many words (" << line.wordCount() << "), no command takes more than "
                           << MostArguments() << " arguments";
            return Request::Invalid;
        }
    }
    if (source == Source::Program && line.empty())
        return Request::Help;
    if (!line.optionError().empty()) {
        Message(error) << line.optionError();
        return Request::Invalid;
    }
    const bool program = source == Source::Program;
    if (line.helpAsked()) {
        if (program && line.wordCount() == 0 && !line.anyOptionGiven() && !line.versionAsked())
            return Request::Help;
        Message(error) << line.helpSpelling() << " takes no arguments";
        return Request::Invalid;
    }
    if (line.versionAsked()) {
        if (program && line.wordCount() == 0 && !line.anyOptionGiven())
            return Request::Version;
        Message(error) << VersionOption << " takes no arguments";
        return Request::Invalid;
    }
    if (program && isBatch(line)) {
        if (line.wordCount() > 1) {
            Message(error) << CommandOf(CommandId::Batch).name
                           << " takes no arguments; it reads its commands from standard input";
            return Request::Invalid;
        }
        return Request::Batch;
    }
    if (line.wordCount() == 0) {
        Message(error) << "no command given";
        return Request::Invalid;
    }
    return Request::Command;
}

} // namespace gridmark::cli
