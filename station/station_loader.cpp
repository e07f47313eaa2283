// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "station/station_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace gridmark {

StationService::StationService(QObject *parent) : QObject(parent) {}

StationService::~StationService() = default;

QString StationModuleFileName()
{
    return QStringLiteral(GRIDMARK_STATION_MODULE_FILE);
}

std::unique_ptr<StationService> LoadStationService(const QString &folder, QString *why)
{
    // Never unloaded: the service's code lives in it.
    const QString path = QDir(folder).absoluteFilePath(StationModuleFileName());
    // The loader has no words of its own for a missing file.
    if (!QFileInfo::exists(path)) {
        *why = QStringLiteral("there is no %1").arg(path);
        return nullptr;
    }
    QPluginLoader module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *plugin = module.instance();
    if (!plugin) {
        *why = module.errorString();
        return nullptr;
    }
    // The factory is asked for by its interface name, which holds across
    // the module's boundary. The service itself is never cast to
    // StationService there: the module holds its own copy of the class's
    // meta-object (it links this library, hidden), so qobject_cast to it
    // would fail. Connections by member pointer hold, since both copies
    // number the signals alike.
    auto *factory = qobject_cast<StationServiceFactory *>(plugin);
    if (!factory) {
        *why = QStringLiteral("%1 is not the station module").arg(path);
        return nullptr;
    }
    return factory->makeStationService();
}

} // namespace gridmark
