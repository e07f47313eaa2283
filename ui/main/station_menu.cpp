// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The station: turning the antenna rotator to the bearing through rotctld,
// and taking the position from gpsd. Both stay off until the user asks,
// and nothing here waits for a daemon: the clients answer through signals.

#include "ui/main/frm_gridmark.h"

#include "core/position.h"
#include "station/station_service.h"
#include "ui/main/window_tables.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/platform.h"
#include "userconfig/user_config.h"

#include <QAction>

#include <cmath>

namespace gridmark {

void frmGridmark::setStationSettingsOpener(StationSettingsStore::Opener open)
{
    stationSettings_ = StationSettingsStore(std::move(open));
}

void frmGridmark::setStationTimeouts(const StationTimeouts &timeouts)
{
    stationTimeouts_ = timeouts;
    if (station_)
        station_->setTimeouts(timeouts.answer, timeouts.fix, timeouts.poll);
}

StationService *frmGridmark::station()
{
    if (station_)
        return station_.get();
    StationEvents events;
    events.rotatorStateChanged = [this] { rotator_StateChanged(); };
    events.antennaMoved = [this] { rotator_AntennaMoved(); };
    events.rotatorFailed = [this](const QString &message) { rotator_Failed(message); };
    events.gpsStateChanged = [this] { gps_StateChanged(); };
    events.positionFound = [this](double latitude, double longitude) { gps_PositionFound(latitude, longitude); };
    events.gpsFailed = [this](const QString &message) { gps_Failed(message); };
    QString why;
    station_ = LoadStationService(programDir_, std::move(events), &why);
    if (!station_) {
        // Tried again at the next command: the file may be put back.
        platform_.showMessage(this, QStringLiteral("The station commands cannot be started: %1").arg(why), QString());
        return nullptr;
    }
    if (stationTimeouts_)
        station_->setTimeouts(stationTimeouts_->answer, stationTimeouts_->fix, stationTimeouts_->poll);
    return station_.get();
}

void frmGridmark::closeStation()
{
    if (!station_)
        return;
    station_->closeRotator();
    station_->closeGps();
}

void frmGridmark::mnuStationSettings_Click()
{
    const std::optional<StationSettings> chosen = platform_.editStationSettings(this, stationSettings_.settings());
    if (!chosen)
        return;
    // Beside the start position, in a folder made the user's alone when
    // missing, as Save + Exit makes it. Kept for this run even when the
    // file cannot be written.
    MakeUserConfigFolder(userDir_);
    if (!stationSettings_.change(*chosen))
        platform_.showMessage(this,
                              QStringLiteral("The station settings could not be saved: %1. They hold until the "
                                             "program ends.")
                                  .arg(stationSettings_.problem()),
                              QString());
}

void frmGridmark::mnuTurnAntenna_Click()
{
    // The item is disabled outside distance mode, and so is its shortcut;
    // this only makes sure.
    if (!DistanceMode)
        return;
    if (StationService *service = station())
        service->turnTo(stationSettings_.settings().rotator, dialBearingValue());
}

void frmGridmark::mnuPositionFromGps_Click()
{
    if (StationService *service = station())
        service->requestPosition(stationSettings_.settings().gpsd);
}

void frmGridmark::rotator_StateChanged()
{
    lblAntenna->setCaption(station_->rotatorStateText());
    lblAntenna->setVisible(station_->rotatorActive());
    UpdateAntenna();
}

void frmGridmark::rotator_AntennaMoved() { UpdateAntenna(); }

void frmGridmark::rotator_Failed(const QString &message)
{
    platform_.showMessage(this, message, QString());
}

void frmGridmark::UpdateAntenna()
{
    const std::optional<double> antenna = station_ ? station_->antennaBearing() : std::nullopt;
    if (!antenna) {
        gagDeg->clearAntenna();
        return;
    }
    // Rounded as the window rounds, Int(x + 0.5): 0 to 360, as a bearing.
    const int bearing = static_cast<int>(std::floor(*antenna + 0.5));
    const BearingLook &look = mnuRotator->isChecked() ? RotatorBearing : CompassBearing;
    gagDeg->setAntenna(look.needleValue(bearing));
}

void frmGridmark::gps_StateChanged()
{
    const bool waiting = station_->waitingForPosition();
    lblGps->setCaption(waiting ? QStringLiteral("GPS: ") + station_->gpsStateText() : QString());
    lblGps->setVisible(waiting);
}

void frmGridmark::gps_PositionFound(double latitude, double longitude)
{
    // In distance mode the dials hold the target: the position goes there.
    setPositionOnDials(NearestDmsPosition(latitude, longitude));
}

void frmGridmark::gps_Failed(const QString &message)
{
    platform_.showMessage(this, message, QString());
}

} // namespace gridmark
