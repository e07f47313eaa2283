// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "maprender/png_writer.h"

#include <QIODevice>
#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

namespace gridmark::maprender {
namespace {

// Encodes a picture as a PNG by cutting its rows into bands, filtering and deflating these in
// parallel, and joining the results into one zlib stream in a single IDAT chunk. WriteFastPng
// plans the bands and runs compressBand on them; writeChunk then frames the header, the data and
// the end mark with lengths and checksums. A Band carries its row range in and its compressed
// bytes, checksum and raw length out, so threads share nothing but the read-only image. Joining
// must wait for the workers and follow row order, since both the stream and its checksum depend on
// it.
constexpr std::array<unsigned char, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr unsigned char FilterSub = 1;
constexpr int MinBandRows = 64; // below this a band's set-up costs more than it saves
constexpr unsigned MaxBands = 8;

// PNG and the zlib trailer store integers with the highest byte first: 0x00000102 goes out as 0,
// 0, 1, 2.
void putBig32(std::vector<unsigned char> &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

bool writeChunk(QIODevice &device, const char type[4], const unsigned char *data, std::size_t size)
{
    std::vector<unsigned char> head;
    putBig32(head, static_cast<std::uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    // The CRC covers the type and the data but not the length, so it starts from the four type
    // bytes.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(type), 4);
    // zlib takes lengths as uInt: a chunk of a large picture goes in parts.
    for (std::size_t at = 0; at < size;) {
        const uInt part = static_cast<uInt>(std::min<std::size_t>(size - at, 1u << 30));
        crc = crc32(crc, data + at, part);
        at += part;
    }
    std::vector<unsigned char> tail;
    putBig32(tail, static_cast<std::uint32_t>(crc));
    const auto put = [&](const unsigned char *bytes, std::size_t count) {
        return device.write(reinterpret_cast<const char *>(bytes), static_cast<qint64>(count)) ==
               static_cast<qint64>(count);
    };
    // The && stops at the first short write; an empty chunk such as IEND skips the data write, so
    // its null pointer is never passed on.
    return put(head.data(), head.size()) && (size == 0 || put(data, size)) && put(tail.data(), tail.size());
}

// One band of rows, filtered and deflated as a raw stream that ends on a
// byte boundary (or, for the last band, ends the whole stream).
struct Band {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    // 1 is the Adler-32 value of no bytes at all.
    uLong adler = 1;
    // The length before deflating, which adler32_combine needs to append this band's checksum to
    // the one before it.
    std::size_t rawSize = 0;
    // Stays false on an early return, so a failed set-up is seen after the join.
    bool ok = false;
};

void compressBand(const QImage &image, Band &band)
{
    const int width = image.width();
    // One filter byte, then three per pixel: a row 100 pixels wide takes 301 bytes.
    const std::size_t rowBytes = 1 + 3 * static_cast<std::size_t>(width);
    std::vector<unsigned char> raw(rowBytes * static_cast<std::size_t>(band.endRow - band.firstRow));
    unsigned char *at = raw.data();
    for (int y = band.firstRow; y < band.endRow; ++y) {
        const QRgb *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        *at++ = FilterSub;
        // The first pixel has no left neighbour and is stored as it is. The filter looks only
        // along its own row, so a band needs nothing from the band above.
        unsigned char left[3] = {0, 0, 0};
        for (int x = 0; x < width; ++x) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(qRed(pixels[x])),
                                          static_cast<unsigned char>(qGreen(pixels[x])),
                                          static_cast<unsigned char>(qBlue(pixels[x]))};
            // Differences wrap modulo 256, and a reader adds them back the same way: 10 after 250
            // is stored as 16.
            for (int c = 0; c < 3; ++c) {
                *at++ = static_cast<unsigned char>(rgb[c] - left[c]);
                left[c] = rgb[c];
            }
        }
    }
    band.rawSize = raw.size();
    band.adler = adler32(1L, raw.data(), static_cast<uInt>(raw.size()));

    z_stream stream{};
    // Raw deflate (no header of its own): the bands are joined under one.
    // Runs of equal bytes are what the filtered map is made of.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        return;
    // The 16 bytes beyond the bound leave room for the marker a sync flush appends.
    band.deflated.resize(deflateBound(&stream, static_cast<uLong>(raw.size())) + 16);
    stream.next_in = raw.data();
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = band.deflated.data();
    stream.avail_out = static_cast<uInt>(band.deflated.size());
    // A sync flush ends on a whole byte without marking the stream finished, so the next band can
    // follow directly; only the last band writes the final block.
    const int result = deflate(&stream, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = band.last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    band.deflated.resize(band.deflated.size() - stream.avail_out);
    deflateEnd(&stream);
}

} // namespace

bool WriteFastPng(const QImage &source, QIODevice &device)
{
    // The bands read pixels as 32-bit QRgb values, so other formats are converted first; alpha is
    // ignored in both accepted formats.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return false;
    const int height = image.height();
    // hardware_concurrency may return 0 when the count is unknown, which becomes one band here.
    const unsigned cores = std::max(1u, std::min(MaxBands, std::thread::hardware_concurrency()));
    const int bands = std::max(1, std::min(static_cast<int>(cores), height / MinBandRows));
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    for (int i = 0; i < bands; ++i) {
        // Multiplying before dividing makes neighbours meet without gap or overlap: 200 rows in 3
        // bands split at 66 and 133.
        parts[static_cast<std::size_t>(i)].firstRow = height * i / bands;
        parts[static_cast<std::size_t>(i)].endRow = height * (i + 1) / bands;
        parts[static_cast<std::size_t>(i)].last = i + 1 == bands;
    }
    std::vector<std::thread> workers;
    // The calling thread takes band 0 itself. The vector isn't resized while workers run, so their
    // references hold.
    for (std::size_t i = 1; i < parts.size(); ++i)
        workers.emplace_back(compressBand, std::cref(image), std::ref(parts[i]));
    compressBand(image, parts[0]);
    for (std::thread &worker : workers)
        worker.join();

    std::vector<unsigned char> idat{0x78, 0x01}; // deflate, 32 KiB window, the fastest level
    uLong adler = 1;
    for (const Band &band : parts) {
        if (!band.ok)
            return false;
        idat.insert(idat.end(), band.deflated.begin(), band.deflated.end());
        // Gives the checksum of the joined raw bytes without reading them again; the order must
        // match the insertion above.
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.rawSize));
    }
    putBig32(idat, static_cast<std::uint32_t>(adler));

    std::vector<unsigned char> header;
    putBig32(header, static_cast<std::uint32_t>(image.width()));
    putBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, adaptive filters, no interlace
    return device.write(reinterpret_cast<const char *>(Signature.data()), Signature.size()) ==
               static_cast<qint64>(Signature.size()) &&
           writeChunk(device, "IHDR", header.data(), header.size()) &&
           writeChunk(device, "IDAT", idat.data(), idat.size()) && writeChunk(device, "IEND", nullptr, 0);
}

} // namespace gridmark::maprender
