// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace gridmark {

// A font by the face the layouts name ("MS Sans Serif", "Arial"), at a size
// in points. Where the face is missing, an installed face with close metrics
// stands in (Liberation Sans for Arial), so fixed-size captions stay readable
// and unclipped.
QFont layoutFont(const QString &face, double points, bool bold = false);

// The font of controls that set none of their own: the windows' own
// "MS Sans Serif" 8.25 pt regular, through the same substitution.
QFont defaultControlFont();

} // namespace gridmark
