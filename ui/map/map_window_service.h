// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace gridmark {

class Platform;

// What the main window shows, as the map is to show it: the map never sums
// anything of its own, so the two windows cannot disagree.
struct MapView {
    double centreLat = 0; // decimal degrees, south and west negative
    double centreLon = 0;
    QString centreLocator;
    struct Target {
        double lat = 0;
        double lon = 0;
        QString locator;
        long long km = 0;
        long long miles = 0;
        int bearing = 0; // whole degrees, as the bearing label shows it
        long long longKm = 0; // the rest of the great circle, rounded alike
        int longBearing = 0;

        friend bool operator==(const Target &, const Target &) = default;
    };
    std::optional<Target> target; // distance mode only
    struct Antenna {
        double heading = 0;    // degrees from true north
        double beamWidth = 60; // degrees between the half-power points

        friend bool operator==(const Antenna &, const Antenna &) = default;
    };
    std::optional<Antenna> antenna; // while the rotator says where it points

    friend bool operator==(const MapView &, const MapView &) = default;
};

// What the map window asks of the main window.
struct MapWindowEvents {
    // A point chosen on the map, to the nearest second: the dials go there
    // (in distance mode it is the target).
    std::function<void(double lat, double lon)> pointChosen;
    // The main window's own station commands, run from the map's keys.
    std::function<void()> turnAntenna;
    std::function<void()> turnAntennaLongPath;
    std::function<void()> stopAntenna;
    // Esc: true when it stopped the antenna or a GPS wait, so that the key
    // goes no further.
    std::function<bool()> escape;
    std::function<bool()> followTarget;
    std::function<void(bool on)> setFollowTarget;
};

// Where the map window keeps its settings and what it shows its boxes through.
struct MapWindowSetup {
    Platform *platform = nullptr;
    QString settingsFile; // an INI file in the user's configuration folder
};

// The map window behind a plain interface, so that the program loads its
// code (and the coastline reader, netCDF and Qt SVG with it) from a module
// the first time the map is asked for.
class MapWindowService {
public:
    virtual ~MapWindowService() = default;

    // Shows the window, or brings it forward when it is open.
    virtual void open() = 0;
    // What to show now; cheap when only the target moved.
    virtual void show(const MapView &view) = 0;
    virtual bool isOpen() const = 0;
    // The window itself, for tests and for closing it with the main window.
    virtual QWidget *window() = 0;
};

// The service in this process.
std::unique_ptr<MapWindowService> MakeMapWindowService(const MapWindowSetup &setup, MapWindowEvents events);

// What the module's plugin object gives: MakeMapWindowService from the
// module, whose result the caller owns.
class MapWindowFactory {
public:
    virtual ~MapWindowFactory() = default;
    virtual std::unique_ptr<MapWindowService> makeMapWindowService(const MapWindowSetup &setup,
                                                                   MapWindowEvents events) = 0;
};

// The module's file name, as the build makes it beside the program.
QString MapWindowModuleFileName();

// The service from the module in `folder`; nothing, with the reason in
// `why`, when the module cannot be loaded. A loaded module stays loaded.
std::unique_ptr<MapWindowService> LoadMapWindowService(const QString &folder, const MapWindowSetup &setup,
                                                       MapWindowEvents events, QString *why);

} // namespace gridmark

// The version ends the name: a module built for another interface is
// refused by name instead of being called wrongly.
#define GRIDMARK_MAP_WINDOW_FACTORY_IID "org.gridmark.locator.MapWindowFactory/1"
Q_DECLARE_INTERFACE(gridmark::MapWindowFactory, GRIDMARK_MAP_WINDOW_FACTORY_IID)
