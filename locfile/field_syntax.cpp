#include "locfile/field_syntax.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace gridmark {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of `text` (sign, digits, one point), or 0.
std::size_t NumberLength(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    bool digits = false;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos]))
            digits = true;
        else if (text[pos] == '.' && !point)
            point = true;
        else
            break;
    }
    return digits ? pos : 0;
}

// `number` is what NumberLength accepted.
double ParseNumber(std::string_view number)
{
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: only the integer part can tell.
        const bool large = number.find_first_of("123456789") < number.find('.');
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    (void)end;
    return negative ? -value : value;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::vector<Field> ReadFields(std::string_view bytes, int count)
{
    std::vector<Field> fields;
    std::size_t pos = 0;
    const std::size_t end = bytes.size();
    while (static_cast<int>(fields.size()) < count) {
        while (pos < end && IsBlank(bytes[pos]))
            ++pos;
        if (pos == end)
            break;

        Field field;
        if (bytes[pos] == '"') {
            field.quoted = true;
            const std::size_t close = bytes.find('"', pos + 1);
            const std::size_t stop = close == std::string_view::npos ? end : close;
            field.text = bytes.substr(pos + 1, stop - pos - 1);
            pos = stop == end ? end : stop + 1;
            while (pos < end && bytes[pos] != ',' && !IsLineEnd(bytes[pos]))
                ++pos;
        } else {
            const std::size_t start = pos;
            while (pos < end && bytes[pos] != ',' && !IsLineEnd(bytes[pos]))
                ++pos;
            std::size_t stop = pos;
            while (stop > start && IsBlank(bytes[stop - 1]))
                --stop;
            field.text = bytes.substr(start, stop - start);
        }

        if (pos < end && bytes[pos] == ',') {
            ++pos;
        } else if (pos < end && bytes[pos] == '\r') {
            ++pos;
            if (pos < end && bytes[pos] == '\n')
                ++pos;
        } else if (pos < end && bytes[pos] == '\n') {
            ++pos;
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

std::optional<double> LeadingNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    const std::size_t length = NumberLength(text);
    if (length == 0)
        return std::nullopt;
    return ParseNumber(text.substr(0, length));
}

std::optional<double> WholeNumber(std::string_view text)
{
    text = TrimBlanks(text);
    const std::size_t length = NumberLength(text);
    if (length == 0 || length != text.size())
        return std::nullopt;
    return ParseNumber(text);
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
