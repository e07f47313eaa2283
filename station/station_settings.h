// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/endpoint.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace gridmark {

inline constexpr quint16 DefaultRotatorPort = 4533;  // rotctld's own default
inline constexpr quint16 DefaultGpsdPort = 2947;     // gpsd's registered port

// Where the rotator daemon and gpsd listen.
struct StationSettings {
    Endpoint rotator{QStringLiteral("localhost"), DefaultRotatorPort};
    Endpoint gpsd{QStringLiteral("localhost"), DefaultGpsdPort};

    friend bool operator==(const StationSettings &, const StationSettings &) = default;
};

// The settings as the four fields of a dialog hold them.
struct StationSettingsText {
    QString rotatorHost;
    QString rotatorPort;
    QString gpsdHost;
    QString gpsdPort;

    friend bool operator==(const StationSettingsText &, const StationSettingsText &) = default;
};

StationSettingsText TextOf(const StationSettings &settings);

enum class StationField { None, RotatorHost, RotatorPort, GpsdHost, GpsdPort };

// What the fields give, or why they are refused.
struct StationSettingsCheck {
    std::optional<StationSettings> settings;  // when every field is good
    StationField field = StationField::None;  // the first bad field
    QString reason;                           // a sentence naming it, for the dialog
};

// A host is any text but blanks (blanks around it are dropped); a port is
// a whole number from 1 to 65535 in plain digits. Fields are checked in
// their order; the first bad one is named, e.g. "The rotator port must be a
// whole number from 1 to 65535, not "0"."
StationSettingsCheck CheckStationSettings(const StationSettingsText &text);

// The settings file in the user's configuration folder.
std::unique_ptr<QSettings> OpenUserStationSettings();

// Reads the settings once, when first asked, and writes them only when they
// change. A value missing from the file, or one the dialog would refuse,
// reads as its default.
class StationSettingsStore {
public:
    using Opener = std::function<std::unique_ptr<QSettings>()>;

    explicit StationSettingsStore(Opener open = OpenUserStationSettings);

    const StationSettings &settings();

    // Keeps `settings` for this run and, when they differ from what is
    // kept or the last write failed, writes them. False when the file
    // could not be written.
    bool change(const StationSettings &settings);

private:
    Opener open_;
    std::optional<StationSettings> settings_;
    bool unsaved_ = false;
};

} // namespace gridmark
