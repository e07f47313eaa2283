// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "modules/module_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace gridmark {

QString ModulePath(const QString &folder, const QString &fileName)
{
    return QDir(folder).absoluteFilePath(fileName);
}

QObject *LoadModule(const QString &folder, const QString &fileName, QString *why)
{
    const QString path = ModulePath(folder, fileName);
    // The loader has no words of its own for a missing file.
    if (!QFileInfo::exists(path)) {
        *why = QStringLiteral("there is no %1").arg(path);
        return nullptr;
    }
    QPluginLoader module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *plugin = module.instance();
    if (!plugin)
        *why = module.errorString();
    return plugin;
}

} // namespace gridmark
