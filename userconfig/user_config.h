// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace gridmark {

// The name of the program's folder in the user's configuration home; also
// the application name, so that QStandardPaths::AppConfigLocation is that
// same folder.
inline constexpr char UserConfigName[] = "gridmark";

// The user's configuration folder: $XDG_CONFIG_HOME/gridmark, normally
// ~/.config/gridmark. Read from the environment on every call. Everything
// the program keeps for a user goes here, never beside the program.
QString UserConfigFolder();

// Makes `folder`, and every missing folder above it, readable by the user
// alone (0700, as the XDG base directory rules ask); folders that are there
// keep their permissions. False when `folder` is still not a folder.
bool MakeUserConfigFolder(const QString &folder);

} // namespace gridmark
