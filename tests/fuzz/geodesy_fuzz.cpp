// Any position the dials can hold: its locator's characters are in range, the
// corner decoded from that locator lies south-west of it within one subsquare,
// and the distance and bearing from any home point stay within their ranges.
//
// Input: little-endian 16-bit words, each taken modulo its field's range, in
// the order target latitude d m s, longitude d m s, a flags byte (bit 0 south,
// bit 1 west), then home latitude d m, longitude d m and a flags byte. Missing
// bytes read as zero.

#include "core/corner.h"
#include "core/great_circle.h"
#include "core/locator.h"
#include "core/position.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using gridmark::DmsPosition;
using gridmark::WholeMinuteDegrees;

class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        return pos_ < size_ ? data_[pos_++] : 0;
    }

    // A value from 0 to `max`.
    std::int16_t upTo(int max)
    {
        const unsigned low = byte();
        const unsigned word = low | (static_cast<unsigned>(byte()) << 8);
        return static_cast<std::int16_t>(word % static_cast<unsigned>(max + 1));
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

[[noreturn]] void fail(const char *what, const DmsPosition &p, const std::string &detail)
{
    std::fprintf(stderr, "geodesy: %s\n  position %d %d %d %s  %d %d %d %s\n  %s\n", what, p.LatDeg, p.LatMin,
                 p.LatSec, p.South ? "S" : "N", p.LongDeg, p.LongMin, p.LongSec, p.West ? "W" : "E",
                 detail.c_str());
    std::abort();
}

// Seconds of arc, north and east positive.
long signedSeconds(int deg, int min, int sec, bool negative)
{
    const long magnitude = deg * 3600L + min * 60L + sec;
    return negative ? -magnitude : magnitude;
}

struct CornerText {
    int degrees;
    int minutes;
    char letter;
};

// Reads " 30° 20'E": blank, digits, degree sign, blank, digits, apostrophe,
// letter, nothing else.
std::optional<CornerText> parseCorner(std::string_view text)
{
    auto number = [&text](int &value) {
        if (text.empty() || text.front() != ' ')
            return false;
        text.remove_prefix(1);
        std::size_t n = 0;
        value = 0;
        while (n < text.size() && n < 4 && text[n] >= '0' && text[n] <= '9')
            value = value * 10 + (text[n++] - '0');
        if (n == 0 || (n > 1 && text.front() == '0'))
            return false;
        text.remove_prefix(n);
        return true;
    };
    CornerText corner{};
    if (!number(corner.degrees))
        return std::nullopt;
    constexpr std::string_view degreeSign = "\u00B0";
    if (!text.starts_with(degreeSign))
        return std::nullopt;
    text.remove_prefix(degreeSign.size());
    if (!number(corner.minutes) || text.size() != 2 || text[0] != '\'')
        return std::nullopt;
    corner.letter = text[1];
    return corner;
}

void checkLocatorAndCorner(const DmsPosition &p)
{
    const std::string locator = gridmark::EncodeLocator(p);
    if (locator.size() != gridmark::LocatorLength)
        fail("locator length", p, locator);
    for (int i = 0; i < gridmark::LocatorLength; ++i) {
        if (locator[i] < gridmark::LocatorMinChar.at(i) || locator[i] > gridmark::LocatorMaxChar.at(i))
            fail("locator character out of range", p, locator);
    }

    const gridmark::CornerTexts texts =
        gridmark::DecodeCorner(locator[0], locator[1], locator[2], locator[3], locator[4], locator[5]);
    const std::string detail = locator + " ->" + texts.longitude + " /" + texts.latitude;
    const std::optional<CornerText> lon = parseCorner(texts.longitude);
    const std::optional<CornerText> lat = parseCorner(texts.latitude);
    if (!lon || !lat)
        fail("corner text malformed", p, detail);
    if ((lon->letter != 'E' && lon->letter != 'W') || (lat->letter != 'N' && lat->letter != 'S'))
        fail("corner hemisphere letter", p, detail);
    if (lon->degrees > 180 || lat->degrees > 90 || lon->minutes > 59 || lat->minutes > 59)
        fail("corner degrees or minutes out of range", p, detail);

    // Longitude corners are exact, on a multiple of 5 minutes.
    constexpr long lonCell = 5 * 60;
    const long lonCorner = signedSeconds(lon->degrees, lon->minutes, 0, lon->letter == 'W');
    const long lonPos = signedSeconds(p.LongDeg, p.LongMin, p.LongSec, p.West);
    if (lonCorner % lonCell != 0 || lonCorner > lonPos || lonPos >= lonCorner + lonCell)
        fail("position not within the corner's subsquare of longitude", p, detail);

    // Latitude corners lie on multiples of 2.5 minutes; the text drops a half
    // minute, which puts it nearer the equator than the corner.
    constexpr long latCell = 150;
    constexpr long halfMinute = 30;
    const long shown = signedSeconds(lat->degrees, lat->minutes, 0, lat->letter == 'S');
    const long awayFromEquator = lat->letter == 'S' ? shown - halfMinute : shown + halfMinute;
    const long latCorner = shown % latCell == 0 ? shown : awayFromEquator;
    const long latPos = signedSeconds(p.LatDeg, p.LatMin, p.LatSec, p.South);
    if (latCorner % latCell != 0 || latCorner > latPos || latPos >= latCorner + latCell)
        fail("position not within the corner's subsquare of latitude", p, detail);
}

void checkGreatCircle(double homeLat, double homeLong, const DmsPosition &target)
{
    const gridmark::GreatCircleResult r = gridmark::GreatCircle(homeLat, homeLong, target);
    const std::string detail = "home " + std::to_string(homeLat) + " " + std::to_string(homeLong) +
                               " target " + std::to_string(target.LatDeg) + " " + std::to_string(target.LatMin) +
                               (target.South ? "S " : "N ") + std::to_string(target.LongDeg) + " " +
                               std::to_string(target.LongMin) + (target.West ? "W" : "E") + " -> " +
                               std::to_string(r.miles) + " mi " + std::to_string(r.km) + " km " +
                               std::to_string(r.bearing) + " deg";
    if (std::isnan(r.miles) || r.miles < 0 || r.miles > 12436 || r.miles != std::floor(r.miles))
        fail("miles out of range", target, detail);
    if (r.km < 0 || r.km > 20013)
        fail("km out of range", target, detail);
    if (r.bearing < 0 || r.bearing > 360)
        fail("bearing out of range", target, detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    DmsPosition p;
    p.LatDeg = in.upTo(89);
    p.LatMin = in.upTo(59);
    p.LatSec = in.upTo(59);
    p.LongDeg = in.upTo(179);
    p.LongMin = in.upTo(59);
    p.LongSec = in.upTo(59);
    const std::uint8_t flags = in.byte();
    p.South = (flags & 1) != 0;
    p.West = (flags & 2) != 0;

    DmsPosition home;
    home.LatDeg = in.upTo(89);
    home.LatMin = in.upTo(59);
    home.LongDeg = in.upTo(179);
    home.LongMin = in.upTo(59);
    const std::uint8_t homeFlags = in.byte();
    home.South = (homeFlags & 1) != 0;
    home.West = (homeFlags & 2) != 0;

    checkLocatorAndCorner(p);

    // The home point as distance mode captures it: degrees and minutes only.
    checkGreatCircle(WholeMinuteDegrees(home.LatDeg, home.LatMin, home.South),
                     WholeMinuteDegrees(home.LongDeg, home.LongMin, home.West), p);

    // From the target's own whole-minute point back to itself: nothing.
    const gridmark::GreatCircleResult self =
        gridmark::GreatCircle(WholeMinuteDegrees(p.LatDeg, p.LatMin, p.South),
                              WholeMinuteDegrees(p.LongDeg, p.LongMin, p.West), p);
    if (self.miles != 0 || self.km != 0 || self.bearing != 0)
        fail("a point to itself is not 0 mi, 0 km, bearing 0", p,
             std::to_string(self.miles) + " " + std::to_string(self.km) + " " + std::to_string(self.bearing));
    return 0;
}
