// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#pragma once

#include "station/station_settings.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace gridmark {

class Platform;

// Where the rotator daemon and gpsd listen, a host and a port for each,
// and how long a GPS request waits for a fix.
// OK takes the fields only when the station settings' check passes them;
// otherwise the dialog stays open, says why under the fields and puts the
// cursor in the first bad one.
class StationSettingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit StationSettingsDialog(const StationSettings &current, QWidget *parent = nullptr);

    // What OK took; nothing until then.
    std::optional<StationSettings> settings() const { return settings_; }

    // The fields as they stand.
    StationSettingsText text() const;
    // What they give, Follow Target as the dialog opened on it; nothing
    // while one is bad.
    std::optional<StationSettings> shownSettings() const;

    void accept() override;

private:
    QLineEdit *field(StationField which) const;

    QLineEdit *rotatorHost_;
    QLineEdit *rotatorPort_;
    QLineEdit *gpsdHost_;
    QLineEdit *gpsdPort_;
    QLineEdit *fixWait_;
    QLineEdit *beamWidth_;
    // Not a field: the Options menu's check mark, kept as it is.
    bool followTarget_ = false;
    QLabel *reason_;
    std::optional<StationSettings> settings_;
};

// The dialog opened on `current`, run through the platform's dialog seam:
// the settings the user took with OK, or nothing when it was cancelled.
std::optional<StationSettings> EditStationSettings(Platform &platform, QWidget *parent,
                                                   const StationSettings &current);

} // namespace gridmark
