// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/completion.h"

#include "cli/command_table.h"

namespace gridmark::cli {
namespace {

constexpr std::string_view ArmIndent = "        ";

void appendWord(std::string &words, std::string_view word)
{
    if (!words.empty())
        words += ' ';
    words += word;
}

// What a command line offers before any command: every spelling.
std::string allOptions()
{
    std::string words;
    for (const OptionEntry &option : Options) {
        appendWord(words, option.name);
        if (!option.shortName.empty())
            appendWord(words, option.shortName);
    }
    return words;
}

// A command's own options, and "--" where it takes arguments that could
// look like options.
std::string optionsOf(const CommandEntry &command)
{
    std::string words;
    bool arguments = false;
    for (const FormEntry &form : command.forms)
        arguments = arguments || !form.arguments.empty();
    for (const OptionEntry &option : Options) {
        if ((command.options & OptionBit(option.id)) || (option.id == OptionId::End && arguments))
            appendWord(words, option.name);
    }
    return words;
}

} // namespace

std::string BashCompletion(std::string_view script)
{
    std::string commands, valueOptions, valueCases;
    for (const CommandEntry &command : Commands)
        appendWord(commands, command.name);
    for (const OptionEntry &option : Options) {
        if (!option.takesValue)
            continue;
        if (!valueOptions.empty())
            valueOptions += " | ";
        valueOptions += option.name;
        if (!valueCases.empty())
            valueCases += '\n';
        valueCases += std::string(ArmIndent) + std::string(option.name) + ") COMPREPLY=($(compgen -W \"" +
                      OptionValues(option.id, " ", " ") + "\" -- \"$cur\")); return ;;";
    }
    std::string commandOptions = std::string(ArmIndent) + "'') options=\"" + allOptions() + "\" ;;";
    for (const CommandEntry &command : Commands)
        commandOptions += '\n' + std::string(ArmIndent) + std::string(command.name) + ") options=\"" +
                          optionsOf(command) + "\" ;;";

    std::string text(script);
    ReplacePlaceholder(text, "@COMMANDS@", commands);
    ReplacePlaceholder(text, "@VALUE_OPTIONS@", valueOptions);
    ReplacePlaceholder(text, "@VALUE_CASES@", valueCases);
    ReplacePlaceholder(text, "@COMMAND_OPTIONS@", commandOptions);
    return text;
}

} // namespace gridmark::cli
