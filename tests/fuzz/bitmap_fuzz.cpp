// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// Any bytes as a dial face: the plain bitmap reader either leaves them to
// Qt or gives exactly the image Qt's own reader gives for them.

#include "bitmap/plain_bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "bitmap fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<QImage> ours = gridmark::readPlainBitmap(bytes);
    if (!ours)
        return 0;

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    const QImage qts = reader.read();
    check(!qts.isNull(), "taken here, refused by Qt");
    check(ours->format() == qts.format(), "another format than Qt's");
    check(ours->size() == qts.size(), "another size than Qt's");
    check(ours->dotsPerMeterX() == qts.dotsPerMeterX() && ours->dotsPerMeterY() == qts.dotsPerMeterY(),
          "another resolution than Qt's");
    check(*ours == qts, "other pixels than Qt's");
    return 0;
}
