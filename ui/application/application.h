// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gridmark {

// What the program sets on its QApplication before it makes a window: its
// names, icon and style, what assistive tools see of its own widgets, and
// the controls' default face for menus and boxes too.
void setUpApplication();

} // namespace gridmark
