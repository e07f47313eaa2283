// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Any position the dials can hold: its locator's characters are in range, the
// corner decoded from that locator lies south-west of it within one subsquare,
// and the distance and bearing from any home point stay within their ranges.
// At any precision its cell holds it, agrees with the six characters and
// with the same position in decimal degrees, and gives the dials a position
// back inside it. Any text as a locator: either a cell whose corner and
// centre encode back to it, or a problem that names a character really there.
//
// Input: little-endian 16-bit words, each taken modulo its field's range, in
// the order target latitude d m s, longitude d m s, a flags byte (bit 0 south,
// bit 1 west), then home latitude d m, longitude d m and a flags byte, then a
// byte choosing the precision; the bytes after it are the locator text.
// Missing bytes read as zero.

#include "core/contest_distance.h"
#include "core/corner.h"
#include "core/great_circle.h"
#include "core/locator.h"
#include "core/locator_cell.h"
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

    std::string_view rest() const
    {
        return pos_ < size_ ? std::string_view(reinterpret_cast<const char *>(data_ + pos_), size_ - pos_)
                            : std::string_view();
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

std::string shown(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7F) {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

void checkCell(const DmsPosition &p, int length)
{
    using namespace gridmark;
    const LocatorText text = EncodeLocatorAt(p, length);
    const std::string six = EncodeLocator(p);
    const std::size_t common = static_cast<std::size_t>(length < LocatorLength ? length : LocatorLength);
    const std::string detail = std::string(text.view()) + " beside " + six;
    if (text.size() != static_cast<std::size_t>(length) || text.view().substr(0, common) != six.substr(0, common))
        fail("locator at a precision disagrees with the six characters", p, detail);

    const LocatorParse parse = ParseLocator(text.view());
    if (!parse.ok())
        fail("encoded locator does not parse", p, detail);
    const LocatorCell &cell = parse.cell;
    const long lat = signedSeconds(p.LatDeg, p.LatMin, p.LatSec, p.South) * TicksPerSecond;
    const long lon = signedSeconds(p.LongDeg, p.LongMin, p.LongSec, p.West) * TicksPerSecond;
    if (lat < cell.corner.latTicks || lat >= cell.corner.latTicks + cell.heightTicks ||
        lon < cell.corner.longTicks || lon >= cell.corner.longTicks + cell.widthTicks)
        fail("position outside its own cell", p, detail);

    const double latDegrees = static_cast<double>(lat) / TicksPerDegree;
    const double lonDegrees = static_cast<double>(lon) / TicksPerDegree;
    if (EncodeLocatorAt(latDegrees, lonDegrees, length) != text)
        fail("decimal degrees of the position give another cell", p,
             detail + " / " + std::string(EncodeLocatorAt(latDegrees, lonDegrees, length).view()));

    const DialPosition dial = LocatorDialPosition(cell);
    const DmsPosition &d = dial.position;
    if (d.LatDeg > 89 || d.LatMin > 59 || d.LatSec > 59 || d.LongDeg > 179 || d.LongMin > 59 || d.LongSec > 59)
        fail("dial position off the dials", p, detail);
    const LocatorText back = EncodeLocatorAt(d, length);
    if (dial.insideCell ? back != text
                        : length < MaxLocatorLength || back.view().substr(0, 8) != text.view().substr(0, 8))
        fail("dial position outside the cell", p, detail + " -> " + std::string(back.view()));
}

void checkText(std::string_view bytes)
{
    using namespace gridmark;
    const DmsPosition none;
    const LocatorParse parse = ParseLocator(bytes);
    if (!parse.ok()) {
        const LocatorProblem &problem = parse.problem;
        if (DescribeLocatorProblem(problem).empty())
            fail("a problem without a reason", none, shown(bytes));
        if (problem.fault == LocatorProblem::Fault::Character &&
            (problem.position < 1 || static_cast<std::size_t>(problem.position) > bytes.size() ||
             bytes[static_cast<std::size_t>(problem.position - 1)] != problem.found))
            fail("the bad character named is not there", none, shown(bytes));
        if (problem.fault == LocatorProblem::Fault::Length && IsLocatorLength(static_cast<int>(bytes.size())))
            fail("a locator's length called wrong", none, shown(bytes));
        return;
    }
    const LocatorCell &cell = parse.cell;
    const int length = static_cast<int>(cell.text.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char upper = bytes[i] >= 'a' && bytes[i] <= 'z' ? static_cast<char>(bytes[i] - 'a' + 'A') : bytes[i];
        if (cell.text[i] != upper)
            fail("parsed text is not the upper-case input", none, shown(bytes));
    }
    for (const GridPoint point : {cell.corner, cell.centre()}) {
        if (EncodeLocatorAt(point.latDegrees(), point.longDegrees(), length) != cell.text)
            fail("corner or centre encodes to another cell", none,
                 shown(bytes) + " -> " + std::string(EncodeLocatorAt(point.latDegrees(), point.longDegrees(), length).view()));
    }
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

    const int length = gridmark::MinLocatorLength + 2 * (in.byte() % 5);

    checkLocatorAndCorner(p);
    checkCell(p, length);
    checkText(in.rest());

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

    // With seconds kept, between the same two points, by the contest rule too.
    const double lat = static_cast<double>(signedSeconds(p.LatDeg, p.LatMin, p.LatSec, p.South)) / 3600;
    const double lon = static_cast<double>(signedSeconds(p.LongDeg, p.LongMin, p.LongSec, p.West)) / 3600;
    const double homeLat = WholeMinuteDegrees(home.LatDeg, home.LatMin, home.South);
    const double homeLong = WholeMinuteDegrees(home.LongDeg, home.LongMin, home.West);
    const gridmark::GreatCircleCourse course = gridmark::GreatCircleBetween(homeLat, homeLong, lat, lon);
    const gridmark::GreatCircleLongPath longPath = gridmark::LongPathOf(course);
    if (!(course.arcDegrees > 0 && course.arcDegrees < 180) || course.result.km < 0 || course.result.km > 20013 ||
        longPath.km < 20013 || longPath.km > 40028 || longPath.bearing < 0 || longPath.bearing >= 360)
        fail("window sums at any precision out of range", p,
             std::to_string(course.arcDegrees) + " " + std::to_string(longPath.km));
    const gridmark::ContestDistance contest = gridmark::IaruDistance(homeLat, homeLong, lat, lon);
    if (!(contest.km >= 0 && contest.km <= 111.2 * 180 + 1e-9) || contest.points != static_cast<int>(contest.km + 1e-9) + 1 ||
        !(contest.bearing >= 0 && contest.bearing < 360) || !(contest.longBearing >= 0 && contest.longBearing < 360))
        fail("contest distance out of range", p, std::to_string(contest.km) + " " + std::to_string(contest.bearing));
    return 0;
}
