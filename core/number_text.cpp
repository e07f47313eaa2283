#include "core/number_text.h"

#include <charconv>

namespace gridmark {

char *AppendNumberText(char *at, long long value)
{
    *at++ = value < 0 ? '-' : ' ';
    // to_chars would write the minus sign itself; write the magnitude after ours.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return std::to_chars(at, at + 20, magnitude).ptr;
}

std::string NumberText(long long value)
{
    char buffer[21];
    return std::string(buffer, AppendNumberText(buffer, value));
}

} // namespace gridmark
