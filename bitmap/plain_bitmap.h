// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>

#include <optional>

namespace gridmark {

// Reads a Windows bitmap file of the plain kind, the one the dial faces and
// Qt's own writer produce: a 40-byte header, 24 bits a pixel, uncompressed,
// no colour table, rows from the bottom up, every row present. The image is
// exactly the one Qt's reader gives for the same bytes (RGB32, with the
// file's resolution); any other content, a truncated one included, gives
// nothing and is left to QImageReader.
//
// Qt's reader first asks every image plugin installed whether it takes the
// file (about 0.15 ms for the first picture of a run); this reads the bytes
// alone.
std::optional<QImage> readPlainBitmap(QByteArrayView file);

} // namespace gridmark
