// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_window_service.h"

#include "modules/module_loader.h"

namespace gridmark {

// Turns a folder and the module's fixed file name into a running map window service, by way of the
// module's factory.
QString MapWindowModuleFileName()
{
    // The macro must expand to a quoted literal, since QStringLiteral takes no runtime string.
    return QStringLiteral(GRIDMARK_MAP_MODULE_FILE);
}

std::unique_ptr<MapWindowService> LoadMapWindowService(const QString &folder, const MapWindowSetup &setup,
                                                       MapWindowEvents events, QString *why)
{
    auto *factory = LoadModuleFactory<MapWindowFactory>(folder, MapWindowModuleFileName(),
                                                        QStringLiteral("map window module"), why);
    // Without a factory the events stay unmoved and the caller gets null.
    return factory ? factory->makeMapWindowService(setup, std::move(events)) : nullptr;
}

} // namespace gridmark
