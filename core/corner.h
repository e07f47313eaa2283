// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace gridmark {

// The south-west corner of a locator's subsquare as display texts in UTF-8,
// e.g. " 30° 20'E" and " 29° 40'S": whole degrees, whole minutes (latitude
// drops the half minute) and the hemisphere letter.
struct CornerTexts {
    std::string longitude;
    std::string latitude;
};

// Each character must be in its range (A-R, A-R, 0-9, 0-9, A-X, A-X; letters
// in either case), as the finder's dials keep them; a character out of its
// range gives two empty texts.
CornerTexts DecodeCorner(char c1, char c2, char c3, char c4, char c5, char c6);

} // namespace gridmark
