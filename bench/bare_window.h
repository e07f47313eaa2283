// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

class QMainWindow;
class QWidget;

namespace gridmark::bench {

// The floor Qt itself sets: a main window with a menu bar and a client area
// of the program's size (6495 x 4875 twips), and nothing else. Returns the
// client area, for a floor that adds to it.
QWidget *BuildBareWindow(QMainWindow &window);

} // namespace gridmark::bench
