// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_window_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace gridmark {

QString MapWindowModuleFileName()
{
    return QStringLiteral(GRIDMARK_MAP_MODULE_FILE);
}

std::unique_ptr<MapWindowService> LoadMapWindowService(const QString &folder, const MapWindowSetup &setup,
                                                       MapWindowEvents events, QString *why)
{
    const QString path = QDir(folder).absoluteFilePath(MapWindowModuleFileName());
    // The loader has no words of its own for a missing file.
    if (!QFileInfo::exists(path)) {
        *why = QStringLiteral("there is no %1").arg(path);
        return nullptr;
    }
    // Never unloaded: the window's code lives in it.
    QPluginLoader module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *plugin = module.instance();
    if (!plugin) {
        *why = module.errorString();
        return nullptr;
    }
    // Asked for by its interface's name, which holds across the module's
    // boundary, as the station's loader does.
    auto *factory = qobject_cast<MapWindowFactory *>(plugin);
    if (!factory) {
        *why = QStringLiteral("%1 is not the map window module").arg(path);
        return nullptr;
    }
    return factory->makeMapWindowService(setup, std::move(events));
}

} // namespace gridmark
