#include "core/position.h"

namespace gridmark {

double ToDecimalDegrees(int degrees, int minutes, int seconds, bool negative)
{
    if (negative) {
        degrees = -degrees;
        minutes = -minutes;
        seconds = -seconds;
    }
    // Summed in this order so that the result is bit for bit reproducible.
    double value = degrees + minutes / 60.0;
    value = value + seconds / 3600.0;
    return value + Epsilon;
}

} // namespace gridmark
