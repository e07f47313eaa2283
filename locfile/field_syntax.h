// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark {

// Reads a number one character at a time: an optional sign and digits with
// at most one decimal point (at least one digit); exponents, "inf" and "nan"
// are not numbers. Only the digits that can matter to a double are kept, so
// a number of any length takes the same memory.
class NumberScan {
public:
    enum class Mode {
        Whole,    // the text must be one number, blanks around it allowed
        Leading,  // the number the text begins with after leading blanks
    };

    explicit NumberScan(Mode mode) : mode_(mode) {}

    void add(char c);
    std::optional<double> result() const;

private:
    enum class State { Lead, Sign, Digits, Fraction, Trail, Ended, Bad };
    // Beyond this many significant digits before the point a number is far
    // outside every range; after the point the rest cannot change a double.
    static constexpr std::size_t KeptDigits = 40;

    Mode mode_;
    State state_ = State::Lead;
    bool negative_ = false;
    bool digits_ = false;
    bool huge_ = false;
    std::array<char, KeptDigits> whole_{};
    std::size_t wholeLength_ = 0;
    std::array<char, KeptDigits> fraction_{};
    std::size_t fractionLength_ = 0;
};

// One field as read from a location file: its text without the quotes, as
// far as the reader keeps it.
struct Field {
    std::string text;
    bool quoted = false;
    bool cut = false;              // the field held more characters than `text`
    std::optional<double> number;  // the whole field, not only `text`, as WholeNumber reads it

    friend bool operator==(const Field &, const Field &) = default;
};

// Reads fields from bytes that arrive in pieces of any size, keeping at
// most `keep` characters of each, so that a file of any size takes the same
// memory. Blanks (space and tab) before a field are skipped; a comma or a
// line end (CR LF, bare CR or bare LF) ends a field; an empty line is an
// empty field. A quoted field runs to the next double quote, across line
// ends, and whatever follows it up to the next separator is dropped; an
// unquoted field loses its trailing blanks. Once `count` fields are read the
// rest of the bytes is not looked at.
class FieldReader {
public:
    FieldReader(int count, std::size_t keep);

    void feed(std::string_view bytes);
    // The bytes have ended: a field under way ends with them. Fewer than
    // `count` fields remain when the bytes ended before a field began.
    void finish();

    bool done() const { return static_cast<int>(fields_.size()) >= count_; }
    const std::vector<Field> &fields() const { return fields_; }

private:
    enum class State { BeforeField, Bare, Quoted, AfterQuote, AfterCr };

    void take(char c);
    void startField(bool quoted);
    void addToField(char c);
    void endField();

    int count_;
    std::size_t keep_;
    State state_ = State::BeforeField;
    std::vector<Field> fields_;
    Field field_;
    NumberScan scan_{NumberScan::Mode::Whole};
    std::size_t length_ = 0;  // characters of the field so far, trailing blanks not counted
    // Blanks of an unquoted field not yet known to lie inside it: how many,
    // and those of them that would still fit in the kept text.
    std::size_t pendingBlanks_ = 0;
    std::string pending_;
};

// Reads up to `count` fields from the whole of `bytes`, keeping every
// character of each (see FieldReader).
std::vector<Field> ReadFields(std::string_view bytes, int count);

// The number that `text` begins with after leading blanks, or empty when it
// begins with none (see NumberScan).
std::optional<double> LeadingNumber(std::string_view text);

// The number when `text` is nothing but one, blanks around it allowed.
std::optional<double> WholeNumber(std::string_view text);

// Magnitude beyond every dial's range; rounding clamps to it.
inline constexpr int WholeNumberLimit = 1'000'000;

// `value` rounded to the nearest whole number, halves away from zero, clamped
// to +-WholeNumberLimit so that huge values stay out of range without overflow.
int RoundToWhole(double value);

} // namespace gridmark
