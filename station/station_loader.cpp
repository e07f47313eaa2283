// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "station/station_service.h"

#include <QDir>
#include <QLibrary>

namespace gridmark {

QString StationModuleFileName()
{
    return QStringLiteral(GRIDMARK_STATION_MODULE_FILE);
}

std::unique_ptr<StationService> LoadStationService(const QString &folder, StationEvents events, QString *why)
{
    // Never unloaded: the service's code lives in it.
    QLibrary module(QDir(folder).filePath(StationModuleFileName()));
    if (!module.load()) {
        *why = module.errorString();
        return nullptr;
    }
    const auto make = reinterpret_cast<StationModuleEntryFunction>(module.resolve(StationModuleEntry));
    if (!make) {
        *why = module.errorString();
        return nullptr;
    }
    return std::unique_ptr<StationService>(make(&events));
}

} // namespace gridmark
