// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The loadable module: the clients and Qt Network, kept out of the
// program's start-up until a station command is first given.

#include "station/station_service.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT gridmark::StationService *gridmark_make_station_service(gridmark::StationEvents *events)
{
    return gridmark::MakeStationService(std::move(*events)).release();
}
