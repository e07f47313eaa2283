// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cli/quoted.h"
#include "core/number_text.h"

#include <concepts>
#include <string>
#include <string_view>

namespace gridmark::cli {

// A value the user gave, to be shown in single quotes (see AppendQuoted).
struct Quoted {
    std::string_view text;
};

// ", got" and the value quoted: how every reason ends that shows a value.
struct Got {
    std::string_view text;
};

// Builds one reason in `out`, replacing what it held, from texts, letters,
// whole numbers and quoted values: Message(error) << name << " must be " << 5
// << Got{text}. The string's room is reused, so a batch's reasons cost no
// allocation once it has grown.
class Message {
public:
    explicit Message(std::string &out) : out_(out) { out_.clear(); }

    Message &operator<<(std::string_view text)
    {
        out_ += text;
        return *this;
    }
    Message &operator<<(const char *text) { return *this << std::string_view(text); }
    Message &operator<<(char ch)
    {
        out_ += ch;
        return *this;
    }
    template <std::integral Number>
    Message &operator<<(Number value)
    {
        AppendDigits(out_, static_cast<long long>(value));
        return *this;
    }
    Message &operator<<(Quoted value)
    {
        AppendQuoted(out_, value.text);
        return *this;
    }
    Message &operator<<(Got value) { return *this << ", got " << Quoted{value.text}; }

private:
    std::string &out_;
};

} // namespace gridmark::cli
