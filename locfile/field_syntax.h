#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark {

// One field as read from a location file: its text without the quotes.
struct Field {
    std::string text;
    bool quoted = false;

    friend bool operator==(const Field &, const Field &) = default;
};

// Reads up to `count` fields from the start of `bytes`. Blanks (space and
// tab) before a field are skipped; a comma or a line end (CR LF, bare CR or
// bare LF) ends a field; an empty line is an empty field. A quoted field runs
// to the next double quote, across line ends, and whatever follows it up to
// the next separator is dropped; an unquoted field loses its trailing blanks.
// Fewer than `count` fields come back when the bytes end before a field begins.
std::vector<Field> ReadFields(std::string_view bytes, int count);

// The number that `text` begins with after leading blanks: an optional sign
// and digits with at most one decimal point (at least one digit). Exponents,
// "inf" and "nan" are not numbers. Empty when the text does not begin so.
std::optional<double> LeadingNumber(std::string_view text);

// The number when `text` is nothing but one, blanks around it allowed.
std::optional<double> WholeNumber(std::string_view text);

// Magnitude beyond every dial's range; rounding clamps to it.
inline constexpr int WholeNumberLimit = 1'000'000;

// `value` rounded to the nearest whole number, halves away from zero, clamped
// to +-WholeNumberLimit so that huge values stay out of range without overflow.
int RoundToWhole(double value);

} // namespace gridmark
