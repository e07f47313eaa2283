// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// Any bytes as the arrays of a binned GSHHG file, shoreline and border
// alike: decoding either refuses them with a reason or gives bins whose
// polygons are real rings inside their own bin, at levels 1 to 4.
//
// The bytes: one that picks the grid (three real ones, or any sizes from
// the next three shorts), then each array in the reader's order as a
// length byte and that many little-endian values; what runs out reads 0.

#include "coastline/bin_assembly.h"
#include "coastline/gshhg_arrays.h"
#include "coastline/gshhg_decode.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace gridmark::coastline;

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "coastline fuzz: %s\n", what);
        std::abort();
    }
}

class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t next(int bytes)
    {
        std::uint32_t value = 0;
        for (int k = 0; k < bytes; ++k)
            value |= std::uint32_t{at_ < size_ ? data_[at_++] : std::uint8_t{0}} << (8 * k);
        return value;
    }

    template <typename T> std::vector<T> list()
    {
        std::vector<T> values(next(1));
        for (T &value : values)
            value = static_cast<T>(next(sizeof(T)));
        return values;
    }

    void grid(std::vector<std::int32_t> &size, std::vector<std::int32_t> &around, std::vector<std::int32_t> &poleToPole)
    {
        switch (next(1) % 4) {
        case 0: size = {5400}, around = {4}, poleToPole = {2}; break;
        case 1: size = {10800}, around = {2}, poleToPole = {1}; break;
        case 2: size = {1200}, around = {18}, poleToPole = {9}; break;
        default:
            size = {static_cast<std::int16_t>(next(2))};
            around = {static_cast<std::int16_t>(next(2))};
            poleToPole = {static_cast<std::int16_t>(next(2))};
        }
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void shore(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    ShoreArrays a;
    bytes.grid(a.binSizeMinutes, a.binsInLongitude, a.binsInLatitude);
    a.firstSegmentOfBin = bytes.list<std::int32_t>();
    a.cornerLevelsOfBin = bytes.list<std::int16_t>();
    a.segmentsInBin = bytes.list<std::int16_t>();
    a.segmentInfo = bytes.list<std::int32_t>();
    a.firstPointOfSegment = bytes.list<std::int32_t>();
    a.antarcticIceFront = bytes.list<std::int8_t>();
    a.pointX = bytes.list<std::int16_t>();
    a.pointY = bytes.list<std::int16_t>();

    const DecodedShore decoded = DecodeShore(a);
    check(decoded.problem.empty() || decoded.bins.empty(), "a problem and bins as well");
    for (const ShoreBin &bin : decoded.bins) {
        const BinFrame &f = bin.frame;
        for (const Polygon &polygon : AssembleBin(bin)) {
            const int level = static_cast<int>(polygon.level);
            check(level >= 1 && level <= 4, "a polygon of no level");
            check(polygon.ring.size() >= 3, "a ring of fewer than three points");
            for (const gridmark::GeoPoint &p : polygon.ring)
                // A far edge, south + 65535 * (size / 65535), may round past by a bit.
                check(p.Lon >= f.west - 1e-9 && p.Lon <= f.west + f.size + 1e-9 && p.Lat >= f.south - 1e-9 &&
                          p.Lat <= f.south + f.size + 1e-9,
                      "a ring outside its bin");
        }
    }
}

void borders(const std::uint8_t *data, std::size_t size)
{
    Bytes bytes(data, size);
    BorderArrays a;
    bytes.grid(a.binSizeMinutes, a.binsInLongitude, a.binsInLatitude);
    a.firstSegmentOfBin = bytes.list<std::int32_t>();
    a.segmentsInBin = bytes.list<std::int16_t>();
    a.pointsInSegment = bytes.list<std::int16_t>();
    a.levelOfSegment = bytes.list<std::int16_t>();
    a.firstPointOfSegment = bytes.list<std::int32_t>();
    a.pointX = bytes.list<std::int16_t>();
    a.pointY = bytes.list<std::int16_t>();

    const DecodedBorders decoded = DecodeBorders(a);
    check(decoded.problem.empty() || decoded.bins.empty(), "a problem and bins as well");
    for (const BorderBin &bin : decoded.bins)
        for (const BorderSegment &segment : bin.segments)
            check(!segment.points.empty(), "a border of no points");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    shore(data, size);
    borders(data, size);
    return 0;
}
