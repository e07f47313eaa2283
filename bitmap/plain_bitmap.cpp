// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "bitmap/plain_bitmap.h"

#include <cstdint>

namespace gridmark {

namespace {

constexpr qsizetype FileHeaderSize = 14;  // bytes: "BM", file size, reserved, offset of the pixels
constexpr qsizetype InfoHeaderSize = 40;  // bytes: the header every reader knows
constexpr int BitsPerPixel = 24;
constexpr std::int64_t LargestSide = 8192;           // pixels: bigger ones go to Qt, which has limits of its own
constexpr std::int64_t LargestImage = 64LL << 20;    // bytes of the decoded image, likewise

std::uint32_t word(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::uint16_t halfWord(QByteArrayView bytes, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at])
                                      | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::int32_t signedWord(QByteArrayView bytes, qsizetype at)
{
    return static_cast<std::int32_t>(word(bytes, at));
}

} // namespace

std::optional<QImage> readPlainBitmap(QByteArrayView file)
{
    if (file.size() < FileHeaderSize + InfoHeaderSize || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const std::int64_t pixelsAt = word(file, 10);
    const qsizetype info = FileHeaderSize;
    const std::int64_t width = signedWord(file, info + 4);
    const std::int64_t height = signedWord(file, info + 8);
    // Top-down rows (a negative height), colour tables, compression and the
    // longer headers are rare in dial faces; Qt reads them.
    if (word(file, info) != InfoHeaderSize || halfWord(file, info + 12) != 1 || halfWord(file, info + 14) != BitsPerPixel
        || word(file, info + 16) != 0 || word(file, info + 32) != 0)
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > LargestSide || height > LargestSide || width * height * 4 > LargestImage)
        return std::nullopt;
    // Rows are padded to whole 32-bit words.
    const std::int64_t rowBytes = (width * BitsPerPixel + 31) / 32 * 4;
    if (pixelsAt < FileHeaderSize + InfoHeaderSize || pixelsAt + rowBytes * height > file.size())
        return std::nullopt;

    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return std::nullopt;
    // Zero means "not given", which QImage itself leaves at its default.
    image.setDotsPerMeterX(signedWord(file, info + 24));
    image.setDotsPerMeterY(signedWord(file, info + 28));
    const auto *pixels = reinterpret_cast<const std::uint8_t *>(file.data()) + pixelsAt;
    // QImage's width() is a call, not a field: read once, not once a pixel.
    const int columns = static_cast<int>(width);
    const int rows = static_cast<int>(height);
    for (int y = 0; y < rows; ++y) {
        // The file's first row is the image's last.
        const std::uint8_t *in = pixels + rowBytes * (rows - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < columns; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

} // namespace gridmark
