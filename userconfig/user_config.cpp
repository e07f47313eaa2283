// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "userconfig/user_config.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace gridmark {

QString UserConfigFolder()
{
    // Not AppConfigLocation itself: that depends on the application's names,
    // which the calculator and the tests do not set.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QLatin1String(UserConfigName));
}

bool MakeUserConfigFolder(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // From the top down, so each folder made gets 0700 of its own rather
    // than whatever the umask leaves of QDir::mkpath's 0777.
    QStringList missing;
    for (QString at = absolute; !QFileInfo::exists(at) && at != QDir::rootPath(); at = QFileInfo(at).path())
        missing.prepend(at);
    for (const QString &path : missing) {
        // Another process may make it meanwhile; what counts is that it is there.
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) && !QFileInfo(path).isDir())
            return false;
    }
    return QFileInfo(absolute).isDir();
}

} // namespace gridmark
