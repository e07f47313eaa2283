#include "core/corner.h"

#include "core/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace gridmark {
namespace {

constexpr char DegreeSign[] = "\u00B0";

// Built in one buffer and copied once. Even for characters out of range the
// text stays within 14 bytes, inside the string's own small buffer, so no
// piece of it is ever allocated.
std::string cornerText(int degrees, int minutes, char letter)
{
    char buffer[2 * 21 + sizeof DegreeSign + 2];
    char *at = AppendNumberText(buffer, degrees);
    for (std::size_t i = 0; i + 1 < sizeof DegreeSign; ++i)
        *at++ = DegreeSign[i];
    at = AppendNumberText(at, minutes);
    *at++ = '\'';
    *at++ = letter;
    return std::string(buffer, at);
}

// West and south count the minutes back from the next whole degree, so a
// corner on a whole degree comes out as 60 and carries into the degree.
void carrySixty(int &minutes, int &degrees)
{
    if (minutes == 60) {
        minutes = 0;
        degrees -= 1;
    }
}

} // namespace

CornerTexts DecodeCorner(char c1, char c2, char c3, char c4, char c5, char c6)
{
    CornerTexts texts;

    {
        const int a1 = c1, a3 = c3, a5 = c5;
        int deg = ((a1 - 65) - 9) * 20 + (a3 - 48) * 2;
        int min = 0;
        char letter = 'E';
        if (a1 >= 'A' && a1 <= 'I') {
            if (a5 <= 'L') {
                min = 385 - 5 * a5;
                carrySixty(min, deg);
                deg += 1;
            } else {
                min = 445 - 5 * a5;
                carrySixty(min, deg);
                deg += 2;
            }
            letter = 'W';
        }
        if (a1 >= 'J' && a1 <= 'R') {
            if (a5 <= 'L') {
                min = (a5 - 65) * 5;
            } else {
                min = (a5 - 77) * 5;
                deg += 1;
            }
            letter = 'E';
        }
        texts.longitude = cornerText(std::abs(deg), min, letter);
    }

    {
        const int a2 = c2, a4 = c4, a6 = c6;
        int deg = ((a2 - 65) - 9) * 10 + (a4 - 48);
        int min = 0;
        char letter = 'N';
        if (a2 >= 'J' && a2 <= 'R') {
            min = static_cast<int>(std::floor((a6 - 65) * 2.5));
            letter = 'N';
        }
        if (a2 >= 'A' && a2 <= 'I') {
            min = static_cast<int>(std::floor(222.5 - (222.5 / 89) * a6));
            carrySixty(min, deg);
            deg += 1;
            letter = 'S';
        }
        texts.latitude = cornerText(std::abs(deg), min, letter);
    }

    return texts;
}

} // namespace gridmark
