// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/command_line.h"

#include <string>
#include <string_view>

namespace gridmark::cli {

// Writes one result line of named values: in text the values separated by
// blanks, in tsv by tabs, in json one object with the names as keys.
class RecordWriter {
public:
    RecordWriter(std::string &out, Format format) : out_(out), format_(format) {}

    void text(std::string_view key, std::string_view value); // a string: printable ASCII
    void whole(std::string_view key, long long value);
    void fixed(std::string_view key, double value, int decimals);
    void end();

private:
    void key(std::string_view key);

    std::string &out_;
    Format format_;
    bool first_ = true;
};

// `text` as a JSON string, quotes included.
void AppendJsonString(std::string &out, std::string_view text);

} // namespace gridmark::cli
