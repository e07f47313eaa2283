// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace gridmark {

class Platform;

// Plain-text editors tried for the help file, in order, before the
// desktop's own opener. GUI editors only: a terminal editor started
// without a terminal would show nothing.
QStringList HelpEditorPrograms();

// The desktop's opener for a file of any type.
QString DesktopOpenerProgram();

// Full path of `program` on the PATH, or empty; QStandardPaths::findExecutable
// by default, a stand-in in tests.
using ExecutableFinder = std::function<QString(const QString &program)>;

// Starts the first editor found (then the opener) with `path` as its one
// argument, never through a shell, and without waiting. Returns the program
// that started, or empty when none did. The editors share no switch for a
// maximized window, so each opens at the size it chooses itself.
QString OpenInTextEditor(Platform &platform, const QString &path, const ExecutableFinder &find = {});

// What Info shows when no editor could be started.
QString NoEditorText(const QString &helpPath);

} // namespace gridmark
