// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The loadable module's face: the clients and Qt Network, kept out of the
// program's start-up until a station command is first given.

#include "station/network/client_station_service.h"

#include <QObject>
#include <QtPlugin>

namespace gridmark {
namespace {

class StationPlugin final : public QObject, public StationServiceFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID GRIDMARK_STATION_SERVICE_FACTORY_IID)
    Q_INTERFACES(gridmark::StationServiceFactory)

public:
    std::unique_ptr<StationService> makeStationService() override { return MakeStationService(); }
};

} // namespace
} // namespace gridmark

#include "station_plugin.moc"
