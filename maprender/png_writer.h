// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

class QIODevice;
class QImage;

namespace gridmark::maprender {

// Writes a picture as PNG, 8-bit RGB without alpha, quickly: each row
// filtered by its left neighbour (which turns a map's flat colours into
// runs of zeros), deflated in bands on several cores at once and joined into
// one stream, as any PNG reader takes it. A 2000-pixel map takes a few tens
// of milliseconds where Qt's writer takes several times that. False when
// the device refused a write.
bool WriteFastPng(const QImage &image, QIODevice &device);

} // namespace gridmark::maprender
