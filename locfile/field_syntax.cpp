// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/field_syntax.h"

#include "core/characters.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace gridmark {
namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

void NumberScan::add(char c)
{
    switch (state_) {
    case State::Lead:
        if (IsBlank(c))
            return;
        if (c == '+' || c == '-') {
            negative_ = c == '-';
            state_ = State::Sign;
            return;
        }
        [[fallthrough]];
    case State::Sign:
        if (IsAsciiDigit(c) || c == '.') {
            state_ = State::Digits;
            add(c);
        } else {
            state_ = State::Bad;
        }
        return;
    case State::Digits:
        if (IsAsciiDigit(c)) {
            digits_ = true;
            // Leading zeros carry nothing.
            if (wholeLength_ == 0 && c == '0')
                return;
            if (wholeLength_ < whole_.size())
                whole_.at(wholeLength_++) = c;
            else
                huge_ = true;
            return;
        }
        if (c == '.') {
            state_ = State::Fraction;
            return;
        }
        break;
    case State::Fraction:
        if (IsAsciiDigit(c)) {
            digits_ = true;
            if (fractionLength_ < fraction_.size())
                fraction_.at(fractionLength_++) = c;
            return;
        }
        break;
    case State::Trail:
        if (!IsBlank(c))
            state_ = State::Bad;
        return;
    case State::Ended:
    case State::Bad:
        return;
    }
    // The first character after the number.
    if (mode_ == Mode::Leading)
        state_ = State::Ended;
    else
        state_ = IsBlank(c) ? State::Trail : State::Bad;
}

std::optional<double> NumberScan::result() const
{
    if (state_ == State::Bad || !digits_)
        return std::nullopt;
    const double sign = negative_ ? -1.0 : 1.0;
    if (huge_)
        return sign * std::numeric_limits<double>::infinity();

    std::array<char, 2 * KeptDigits + 2> text{};
    std::size_t length = 0;
    if (wholeLength_ == 0)
        text.at(length++) = '0';
    for (std::size_t i = 0; i < wholeLength_; ++i)
        text.at(length++) = whole_.at(i);
    text.at(length++) = '.';
    for (std::size_t i = 0; i < fractionLength_; ++i)
        text.at(length++) = fraction_.at(i);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, value, std::chars_format::fixed);
    (void)end;
    // Forty digits each side stay well inside a double's range.
    if (error != std::errc())
        return std::nullopt;
    return sign * value;
}

FieldReader::FieldReader(int count, std::size_t keep)
    : count_(count)
    , keep_(keep)
{
}

void FieldReader::feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (done())
            return;
        take(c);
    }
}

void FieldReader::finish()
{
    if (!done() && state_ != State::BeforeField && state_ != State::AfterCr)
        endField();
    state_ = State::BeforeField;
}

void FieldReader::take(char c)
{
    switch (state_) {
    case State::AfterCr:
        state_ = State::BeforeField;
        if (c == '\n')
            return;
        [[fallthrough]];
    case State::BeforeField:
        if (IsBlank(c))
            return;
        if (c == '"') {
            startField(true);
            state_ = State::Quoted;
            return;
        }
        startField(false);
        state_ = State::Bare;
        [[fallthrough]];
    case State::Bare:
        if (c == ',' || isLineEnd(c))
            break;
        addToField(c);
        return;
    case State::Quoted:
        if (c == '"')
            state_ = State::AfterQuote;
        else
            addToField(c);
        return;
    case State::AfterQuote:
        // Dropped, without being kept anywhere.
        if (c == ',' || isLineEnd(c))
            break;
        return;
    }
    endField();
    state_ = c == '\r' ? State::AfterCr : State::BeforeField;
}

void FieldReader::startField(bool quoted)
{
    field_ = Field{};
    field_.quoted = quoted;
    scan_ = NumberScan(NumberScan::Mode::Whole);
    length_ = 0;
    pendingBlanks_ = 0;
    pending_.clear();
}

void FieldReader::addToField(char c)
{
    scan_.add(c);
    std::string &text = field_.text;
    if (!field_.quoted && IsBlank(c)) {
        // Trailing blanks are not part of the field, so they wait for what follows.
        ++pendingBlanks_;
        if (text.size() + pending_.size() < keep_)
            pending_ += c;
        return;
    }
    text += pending_;
    length_ += pendingBlanks_;
    pending_.clear();
    pendingBlanks_ = 0;
    if (text.size() < keep_)
        text += c;
    ++length_;
}

void FieldReader::endField()
{
    field_.cut = length_ > keep_;
    field_.number = scan_.result();
    fields_.push_back(std::move(field_));
    field_ = Field{};
    pending_.clear();
}

std::vector<Field> ReadFields(std::string_view bytes, int count)
{
    FieldReader reader(count, bytes.size());
    reader.feed(bytes);
    reader.finish();
    return reader.fields();
}

std::optional<double> LeadingNumber(std::string_view text)
{
    NumberScan scan(NumberScan::Mode::Leading);
    for (const char c : text)
        scan.add(c);
    return scan.result();
}

std::optional<double> WholeNumber(std::string_view text)
{
    NumberScan scan(NumberScan::Mode::Whole);
    for (const char c : text)
        scan.add(c);
    return scan.result();
}

int RoundToWhole(double value)
{
    if (std::isnan(value) || value >= WholeNumberLimit)
        return WholeNumberLimit;
    if (value <= -WholeNumberLimit)
        return -WholeNumberLimit;
    return static_cast<int>(std::round(value));
}

} // namespace gridmark
