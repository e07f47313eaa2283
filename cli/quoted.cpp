// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/quoted.h"

namespace gridmark::cli {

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

} // namespace gridmark::cli
