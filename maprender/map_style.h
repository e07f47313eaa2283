// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

namespace gridmark::maprender::Style {

// Pale fills under dark lines and text: the land and the sea stay apart in
// grey-scale print (about 88% and 80% lightness), and every line and label
// has at least 4.5:1 contrast against both.
inline const QColor Sea{0xc6, 0xdf, 0xee};
inline const QColor Lake{0xc6, 0xdf, 0xee};
inline const QColor Land{0xf1, 0xe6, 0xc4};
inline const QColor Coast{0x4a, 0x3b, 0x22};
inline const QColor Border{0x8a, 0x4b, 0x2e};
inline const QColor Graticule{0x6d, 0x8c, 0xa3};
inline const QColor FieldGrid{0x1b, 0x6e, 0x2a};
inline const QColor Ring{0x3c, 0x4a, 0x5a};
inline const QColor RingText{0x2a, 0x35, 0x42};
inline const QColor Rim{0x1e, 0x1e, 0x1e};
inline const QColor Text{0x14, 0x14, 0x14};
inline const QColor Halo{0xff, 0xff, 0xff, 0xd0};
// A veil over both land and sea, light enough that the coast shows through.
inline const QColor NightShade{0x10, 0x1c, 0x48, 0x52};
inline const QColor NightOnSea{0x8f, 0xa2, 0xbc}; // how the veil looks on the sea, for the legend
inline const QColor Terminator{0xc4, 0x5a, 0x00};
inline const QColor Sun{0xff, 0xd2, 0x1f};
inline const QColor SunEdge{0x8a, 0x4a, 0x00};
inline const QColor Path{0xb0, 0x12, 0x2c};
inline const QColor Centre{0xb0, 0x12, 0x2c};
inline const QColor Target{0x12, 0x3c, 0xb0};
inline const QColor BeamFill{0xff, 0x8c, 0x00, 0x50};
inline const QColor BeamEdge{0xb3, 0x5c, 0x00};
inline const QColor Warning{0xa0, 0x10, 0x10};
inline const QColor Paper{0xff, 0xff, 0xff};

} // namespace gridmark::maprender::Style
