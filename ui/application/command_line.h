// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <optional>

namespace gridmark {

// What the command line asks before any window is made; it needs neither a
// QApplication nor a display. `argv` holds `argc` words, the program's name
// first. An exit status when the program is to end at once: 0 after
// --help or --version, printed on `out`; 2 for any other argument, with
// the reason and a short usage line on `err`. Nothing: open the window,
// which takes no switches.
std::optional<int> answerCommandLine(int argc, const char *const argv[], std::FILE *out, std::FILE *err);

// Whether the window has somewhere to go. False, with a sentence on `err`,
// when no platform is named (QT_QPA_PLATFORM) and neither an X nor a
// Wayland display is set: Qt would abort there with a message about its
// plugins.
bool graphicalSessionAvailable(std::FILE *err);

// Both of the above, on the standard streams, as the program runs them
// before it makes its QApplication: an exit status when it is to end there.
std::optional<int> answerBeforeAnyWindow(int argc, const char *const argv[]);

} // namespace gridmark
