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

// How long Position from GPS waits for a fix, in seconds: a receiver
// started cold takes about half a minute.
inline constexpr int DefaultFixWaitSeconds = 60;
inline constexpr int MinFixWaitSeconds = 5;
inline constexpr int MaxFixWaitSeconds = 600;

// Where the rotator daemon and gpsd listen, how long a GPS request waits
// for a fix, and whether the antenna follows the target.
struct StationSettings {
    Endpoint rotator{QStringLiteral("localhost"), DefaultRotatorPort};
    Endpoint gpsd{QStringLiteral("localhost"), DefaultGpsdPort};
    int fixWaitSeconds = DefaultFixWaitSeconds;
    bool followTarget = false;

    friend bool operator==(const StationSettings &, const StationSettings &) = default;
};

// The settings as the fields of the dialog hold them.
struct StationSettingsText {
    QString rotatorHost;
    QString rotatorPort;
    QString gpsdHost;
    QString gpsdPort;
    QString fixWait = QString::number(DefaultFixWaitSeconds);

    friend bool operator==(const StationSettingsText &, const StationSettingsText &) = default;
};

StationSettingsText TextOf(const StationSettings &settings);

enum class StationField { None, RotatorHost, RotatorPort, GpsdHost, GpsdPort, FixWait };

// Whether `host` names a host: an IPv4 or IPv6 address, or a host name of
// letters, digits, hyphens and underscores in dot-separated labels of 1 to
// 63 characters (253 in all), no label starting or ending with a hyphen.
bool IsHostText(const QString &host);

// `text` in double quotes for a sentence: control characters written as
// \x1B, at most `limit` characters, a longer one cut with "...".
QString QuotedForDisplay(const QString &text, qsizetype limit = 40);

// What the fields give, or why they are refused.
struct StationSettingsCheck {
    std::optional<StationSettings> settings;  // when every field is good
    StationField field = StationField::None;  // the first bad field
    QString reason;                           // a sentence naming it, for the dialog
};

// A host passes IsHostText() (blanks around it are dropped); a port is a
// whole number from 1 to 65535 in plain digits, the wait for a fix one from
// MinFixWaitSeconds to MaxFixWaitSeconds. Fields are checked in their
// order; the first bad one is named, e.g. "The rotator port must be a
// whole number from 1 to 65535, not "0"." Follow Target is not a field: it
// is taken from `followTarget`.
StationSettingsCheck CheckStationSettings(const StationSettingsText &text, bool followTarget = false);

// The settings file at `path`; null when something other than a regular
// file stands there (a named pipe would block the reading for good).
std::unique_ptr<QSettings> OpenStationSettingsFile(const QString &path);
// The settings file in the user's configuration folder, as above.
std::unique_ptr<QSettings> OpenUserStationSettings();

// Reads the settings once, when first asked, and writes them only when they
// change. A value missing from the file, or one the dialog would refuse,
// reads as its default; so does every value when the opener gives no file.
class StationSettingsStore {
public:
    using Opener = std::function<std::unique_ptr<QSettings>()>;

    explicit StationSettingsStore(Opener open = OpenUserStationSettings);

    const StationSettings &settings();
    // Why the file could not be read, once read: "it is not a regular
    // file"; empty when it was read or did not exist.
    QString readProblem() { settings(); return readProblem_; }

    // Keeps `settings` for this run and, when they differ from what is
    // kept or the last write failed, writes them and reads them back.
    // False when they are not in the file, with the reason in problem().
    bool change(const StationSettings &settings);
    // Why the last change() was not saved, completing "... could not be
    // saved: ".
    QString problem() const { return problem_; }

private:
    Opener open_;
    std::optional<StationSettings> settings_;
    bool unsaved_ = false;
    QString readProblem_;
    QString problem_;
};

} // namespace gridmark
