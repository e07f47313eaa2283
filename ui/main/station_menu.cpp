// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The Options menu's station items: each hands its command to the station
// controller, which does the work and keeps the window's state lines.

#include "ui/main/frm_gridmark.h"

#include "core/locator.h"
#include "core/position.h"
#include "ui/main/station_controller.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"

#include <QAction>

namespace gridmark {

void frmGridmark::buildStation()
{
    station_ = new StationController(platform_, this, programDir_, userDir_,
                                     {lblAntennaHeading, lblAntenna, lblGps, gagDeg});
    station_->positionFound = [this](double latitude, double longitude) { gps_PositionFound(latitude, longitude); };
}

void frmGridmark::setStationSettingsOpener(StationSettingsStore::Opener open)
{
    station_->setSettingsOpener(std::move(open));
}

void frmGridmark::setStationTimeouts(const StationTimeouts &timeouts)
{
    station_->setTimeouts(timeouts);
}

void frmGridmark::mnuStationSettings_Click() { station_->editSettings(); }

void frmGridmark::mnuTurnAntenna_Click()
{
    // The item is disabled outside distance mode, and so is its shortcut;
    // this only makes sure.
    if (DistanceMode)
        station_->turnAntenna();
}

void frmGridmark::mnuFollowTarget_Click() { station_->setFollowTarget(mnuFollowTarget->isChecked()); }

void frmGridmark::mnuStopAntenna_Click() { station_->stopAntenna(); }

void frmGridmark::mnuTurnLongPath_Click()
{
    if (DistanceMode)
        station_->turnAntennaLongPath();
}

void frmGridmark::mnuPositionFromGps_Click() { station_->positionFromGps(); }

void frmGridmark::mnuOptions_Popup() { mnuFollowTarget->setChecked(station_->followTarget()); }

void frmGridmark::gps_PositionFound(double latitude, double longitude)
{
    const DmsPosition found = NearestDmsPosition(latitude, longitude);
    if (DistanceMode)
        setHome(found);
    else
        setPositionOnDials(found);
}

void frmGridmark::setHome(const DmsPosition &home)
{
    lblFrom->setCaption(QStringLiteral("From ") + QString::fromStdString(EncodeLocator(home)));
    lblLatLong->setCaption(homePositionText(home));
    homeLocator_ = QString::fromStdString(EncodeLocator(home));
    HomeLat = WholeMinuteDegrees(home.LatDeg, home.LatMin, home.South);
    HomeLong = WholeMinuteDegrees(home.LongDeg, home.LongMin, home.West);
    ComputeDistanceBearing();
}

} // namespace gridmark
