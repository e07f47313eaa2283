// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#pragma once

#include "station/endpoint.h"

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <chrono>
#include <memory>
#include <optional>

namespace gridmark {

// The rotator client and the gpsd client behind one interface, so a
// program can load them, with Qt Network, from a module the first time they
// are wanted (LoadStationService) and start without either.
//
// Every signal comes on the event loop's thread. A failure comes once,
// after the client has finished with its connection, so a slot may open a
// modal box or start the client again.
class StationService : public QObject {
    Q_OBJECT

public:
    ~StationService() override;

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

Q_SIGNALS:
    void rotatorStateChanged();
    void antennaMoved();
    // `inCommand`: while a command of the user's was carried out, rather
    // than while only following the antenna.
    void rotatorFailed(const QString &message, bool inCommand);
    void gpsStateChanged();  // the satellites counted too
    void positionFound(double latitude, double longitude);  // south and west negative
    void gpsFailed(const QString &message);

protected:
    explicit StationService(QObject *parent = nullptr);
};

// What the module's plugin object gives: a new service, which the caller
// owns.
class StationServiceFactory {
public:
    virtual ~StationServiceFactory() = default;
    virtual std::unique_ptr<StationService> makeStationService() = 0;
};

// The module's file name, as the build makes it beside the program.
QString StationModuleFileName();

// The service from the module in `folder`; nothing, with the reason in
// `why`, when the module cannot be loaded. A loaded module stays loaded.
std::unique_ptr<StationService> LoadStationService(const QString &folder, QString *why);

} // namespace gridmark

// The version ends the name: a module built for another interface is
// refused by name instead of being called wrongly.
#define GRIDMARK_STATION_SERVICE_FACTORY_IID "org.gridmark.locator.StationServiceFactory/1"
Q_DECLARE_INTERFACE(gridmark::StationServiceFactory, GRIDMARK_STATION_SERVICE_FACTORY_IID)
