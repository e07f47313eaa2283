// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace gridmark {

// Where an install puts the program and its read-only data, each relative
// to the install prefix: "libexec/gridmark" and "share/gridmark", say.
struct InstallLayout {
    QString programDir;
    QString dataDir;
};

// The layout this build installs.
InstallLayout ConfiguredInstallLayout();

// The folder of the program's data (dial pictures, help text, default start
// position), found from the folder of its executable alone, never from the
// working directory. A program in `layout`'s program folder under some
// prefix reads the data folder under the same prefix, so a staged or moved
// install finds its own; anywhere else (a build tree, a folder copied
// whole) the data lie beside the executable.
QString ProgramDataFolder(const QString &programFolder, const InstallLayout &layout);
QString ProgramDataFolder(const QString &programFolder);

} // namespace gridmark
