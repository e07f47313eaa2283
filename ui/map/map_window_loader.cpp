// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_window_service.h"

#include <QDir>
#include <QLibrary>

namespace gridmark {

QString MapWindowModuleFileName()
{
    return QStringLiteral(GRIDMARK_MAP_MODULE_FILE);
}

std::unique_ptr<MapWindowService> LoadMapWindowService(const QString &folder, const MapWindowSetup &setup,
                                                       MapWindowEvents events, QString *why)
{
    // Never unloaded: the window's code lives in it.
    QLibrary module(QDir(folder).filePath(MapWindowModuleFileName()));
    if (!module.load()) {
        *why = module.errorString();
        return nullptr;
    }
    const auto make = reinterpret_cast<MapWindowModuleEntryFunction>(module.resolve(MapWindowModuleEntry));
    if (!make) {
        *why = module.errorString();
        return nullptr;
    }
    return std::unique_ptr<MapWindowService>(make(&setup, &events));
}

} // namespace gridmark
