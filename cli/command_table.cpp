// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/command_table.h"

#include <vector>

namespace gridmark::cli {

std::string OptionValues(OptionId id, std::string_view separator, std::string_view last)
{
    switch (id) {
    case OptionId::Format:
        return Alternatives(FormatNames, separator, last);
    case OptionId::Method:
        return Alternatives(MethodNames, separator, last);
    case OptionId::Precision:
        return PrecisionAlternatives(separator, last);
    default:
        return {};
    }
}

const CommandEntry *FindCommand(std::string_view name)
{
    // The match is exact, case included. The pointer refers to the constant table, so callers may
    // keep it.
    for (const CommandEntry &command : Commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// Works only while Commands lists its entries in CommandId's order.
const CommandEntry &CommandOf(CommandId id) { return Commands[static_cast<std::size_t>(id)]; }

const FormEntry *FindForm(const CommandEntry &command, std::size_t arguments)
{
    // The first match wins, so two forms of one command must not have the same number of
    // arguments.
    for (const FormEntry &form : command.forms) {
        if (form.arguments.size() == arguments)
            return &form;
    }
    return nullptr;
}

std::string FormUsage(const CommandEntry &command, const FormEntry &form)
{
    std::string text(command.name);
    for (const ArgumentEntry &argument : form.arguments) {
        // One blank for each letter of the name, plus the blank added below, puts the next
        // argument under the first.
        if (argument.newLine)
            text += '\n' + std::string(command.name.size(), ' ');
        text += ' ';
        text += argument.usage;
    }
    return text;
}

std::string CommandsTaking(OptionId id)
{
    std::vector<std::string_view> names;
    for (const CommandEntry &command : Commands) {
        // Batch takes these options only to pass them on to its lines, and would otherwise appear
        // in every list.
        if (command.id != CommandId::Batch && (command.options & OptionBit(id)))
            names.push_back(command.name);
    }
    return Alternatives(names);
}

void ReplacePlaceholder(std::string &text, std::string_view placeholder, std::string_view value)
{
    // The search goes on after the inserted value, so a value that contains the placeholder is not
    // replaced again.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace gridmark::cli
