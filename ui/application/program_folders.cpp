// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/program_folders.h"

#include <QDir>

namespace gridmark {

InstallLayout ConfiguredInstallLayout()
{
    return {QStringLiteral(GRIDMARK_INSTALL_PROGRAM_FOLDER), QStringLiteral(GRIDMARK_INSTALL_DATA_FOLDER)};
}

QString ProgramDataFolder(const QString &programFolder, const InstallLayout &layout)
{
    const QString folder = QDir::cleanPath(programFolder);
    const QString tail = QDir::cleanPath(layout.programDir);
    // Whole folder names only: ".../mylibexec/gridmark" is no install.
    if (tail.isEmpty() || tail == QLatin1String(".") || !folder.endsWith(QLatin1Char('/') + tail))
        return folder;
    const QString prefix = folder.chopped(tail.size() + 1);
    return QDir::cleanPath(prefix + QLatin1Char('/') + layout.dataDir);
}

QString ProgramDataFolder(const QString &programFolder)
{
    return ProgramDataFolder(programFolder, ConfiguredInstallLayout());
}

} // namespace gridmark
