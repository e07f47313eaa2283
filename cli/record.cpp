// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "cli/record.h"

#include "core/number_text.h"

namespace gridmark::cli {

void RecordWriter::key(std::string_view key)
{
    if (format_ == Format::Json) {
        out_ += first_ ? '{' : ',';
        AppendJsonString(out_, key);
        out_ += ':';
    } else if (!first_) {
        out_ += format_ == Format::Tsv ? '\t' : ' ';
    }
    first_ = false;
}

void RecordWriter::text(std::string_view key, std::string_view value)
{
    this->key(key);
    if (format_ == Format::Json)
        AppendJsonString(out_, value);
    else
        out_ += value;
}

void RecordWriter::whole(std::string_view key, long long value)
{
    this->key(key);
    AppendDigits(out_, value);
}

void RecordWriter::fixed(std::string_view key, double value, int decimals)
{
    this->key(key);
    AppendFixed(out_, value, decimals);
}

void RecordWriter::end()
{
    if (format_ == Format::Json)
        out_ += first_ ? "{}" : "}";
    out_ += '\n';
}

void AppendJsonString(std::string &out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
}

} // namespace gridmark::cli
