// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#pragma once

#include "station/endpoint.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace gridmark {

// What the station's two clients report, as a window wants to hear it. Each
// is called on the event loop's thread; a failure comes once, after the
// client has finished with its connection, so a handler may open a modal
// box or start the client again.
struct StationEvents {
    std::function<void()> rotatorStateChanged;
    std::function<void()> antennaMoved;
    // `inCommand`: while a command of the user's was carried out, rather
    // than while only following the antenna.
    std::function<void(const QString &message, bool inCommand)> rotatorFailed;
    std::function<void()> gpsStateChanged;  // the satellites counted too
    std::function<void(double latitude, double longitude)> positionFound;  // south and west negative
    std::function<void(const QString &message)> gpsFailed;
};

// The rotator client and the gpsd client behind one plain interface, so a
// program can load them, with Qt Network, from a module the first time they
// are wanted (LoadStationService) and start without either.
class StationService {
public:
    virtual ~StationService() = default;

    // RotatorClient's turnTo() and close().
    virtual void turnTo(const Endpoint &at, double bearing) = 0;
    virtual void closeRotator() = 0;
    // RotatorClient's stop().
    virtual void stopRotator() = 0;
    // Anything but idle: connecting, turning, on bearing, stopped or failed.
    virtual bool rotatorActive() const = 0;
    // Turning or on bearing: the connection is up and followed.
    virtual bool rotatorConnected() const = 0;
    virtual bool rotatorOnBearing() const = 0;
    // The bearing last sent, degrees clockwise from north.
    virtual double rotatorTarget() const = 0;
    virtual QString rotatorStateText() const = 0;
    virtual std::optional<double> antennaBearing() const = 0;

    // GpsClient's requestPosition() and close().
    virtual void requestPosition(const Endpoint &at) = 0;
    virtual void closeGps() = 0;
    // Connecting or waiting for a fix.
    virtual bool waitingForPosition() const = 0;
    virtual QString gpsStateText() const = 0;
    // The satellites the fix uses, when gpsd has said; the fix's mode, 2 or 3.
    virtual std::optional<int> gpsSatellitesUsed() const = 0;
    virtual std::optional<int> gpsSatellitesSeen() const = 0;
    virtual int gpsFixMode() const = 0;

    // The clients' answer and fix timeouts and the rotator's poll interval.
    virtual void setTimeouts(std::chrono::milliseconds answer, std::chrono::milliseconds fix,
                             std::chrono::milliseconds poll) = 0;
};

// The service in this process, over the clients.
std::unique_ptr<StationService> MakeStationService(StationEvents events);

// The module's file name, as the build makes it beside the program.
QString StationModuleFileName();

// The service from the module in `folder`; nothing, with the reason in
// `why`, when the module cannot be loaded. A loaded module stays loaded.
std::unique_ptr<StationService> LoadStationService(const QString &folder, StationEvents events, QString *why);

// The function the module exports, and what it is called by:
// StationService *gridmark_make_station_service(StationEvents *events),
// whose result the caller owns.
inline constexpr char StationModuleEntry[] = "gridmark_make_station_service";
using StationModuleEntryFunction = StationService *(*)(StationEvents *events);

} // namespace gridmark
