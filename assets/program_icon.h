// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace gridmark {

// The program icon as a QIcon that draws each size only when it is first
// asked for (and keeps it), so start-up draws none of them. It offers 16, 24,
// 32, 48 and 64 pixels; other sizes are drawn on request, up to 256 pixels.
// The picture is the same in every mode and state.
QIcon programIcon();

} // namespace gridmark
