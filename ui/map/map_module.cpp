// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The loadable module's face: the map window, its renderer, the coastline
// reader and the libraries they bring, kept out of the program's start-up
// until the map is first opened.

#include "ui/map/map_window_service.h"

#include <QObject>
#include <QtPlugin>

namespace gridmark {
namespace {

class MapWindowPlugin final : public QObject, public MapWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID GRIDMARK_MAP_WINDOW_FACTORY_IID)
    Q_INTERFACES(gridmark::MapWindowFactory)

public:
    std::unique_ptr<MapWindowService> makeMapWindowService(const MapWindowSetup &setup,
                                                           MapWindowEvents events) override
    {
        return MakeMapWindowService(setup, std::move(events));
    }
};

} // namespace
} // namespace gridmark

#include "map_module.moc"
