// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace gridmark {

// The colours the windows name: the background of the windows and of most
// labels, and the text of the labels that show results.
inline const QColor LightYellow{255, 255, 224};
inline const QColor ResultBlue{0, 0, 255};
// A warning in a state line, about 7:1 against the light yellow; a reading
// gone stale, about 5:1.
inline const QColor WarningRed{160, 0, 0};
inline const QColor StaleGrey{105, 105, 105};

// What a window's client area is built with: the widget set's own light
// scheme, with the light yellow as its background, whatever scheme the
// desktop has. The window's colours are fixed, so the "default" colours of
// what stands on it must be the ones they were chosen to read against: a
// dark desktop would otherwise give light text on the light yellow. It
// sets every colour, so a later change of the desktop's scheme does not
// reach through either.
QPalette windowPalette();

// The light yellow belongs to a window and what it draws itself (labels,
// read-outs); dials and buttons take back the light scheme's own window
// and base colours with this.
void keepDefaultColours(QWidget *widget);

} // namespace gridmark
