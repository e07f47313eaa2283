// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The loadable module: the map window, its renderer, the coastline reader
// and the libraries they bring, kept out of the program's start-up until
// the map is first opened.

#include "ui/map/map_window_service.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT gridmark::MapWindowService *gridmark_make_map_window(const gridmark::MapWindowSetup *setup,
                                                                            gridmark::MapWindowEvents *events)
{
    return gridmark::MakeMapWindowService(*setup, std::move(*events)).release();
}
