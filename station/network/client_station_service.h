// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/station_service.h"

#include <memory>

namespace gridmark {

// The service over the rotator client and the gpsd client, in this
// process: what the module's plugin makes.
std::unique_ptr<StationService> MakeStationService();

} // namespace gridmark
