#include "core/number_text.h"

#include <charconv>

namespace gridmark {

std::string NumberText(long long value)
{
    char buffer[24];
    buffer[0] = value < 0 ? '-' : ' ';
    // to_chars writes the minus sign itself; write the magnitude after ours.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, magnitude);
    return std::string(buffer, result.ptr);
}

} // namespace gridmark
