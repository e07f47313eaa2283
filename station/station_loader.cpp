// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "station/station_service.h"

#include "modules/module_loader.h"

namespace gridmark {

StationService::StationService(QObject *parent) : QObject(parent) {}

StationService::~StationService() = default;

QString StationModuleFileName()
{
    return QStringLiteral(GRIDMARK_STATION_MODULE_FILE);
}

std::unique_ptr<StationService> LoadStationService(const QString &folder, QString *why)
{
    // The service itself is never cast to StationService here: the module
    // holds its own copy of the class's meta-object (it links this library,
    // hidden), so qobject_cast to it would fail. Connections by member
    // pointer hold, since both copies number the signals alike.
    auto *factory = LoadModuleFactory<StationServiceFactory>(folder, StationModuleFileName(),
                                                             QStringLiteral("station module"), why);
    return factory ? factory->makeStationService() : nullptr;
}

} // namespace gridmark
