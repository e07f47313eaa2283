// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The station: turning the antenna rotator to the bearing through rotctld,
// and taking the position from gpsd. Both stay off until the user asks,
// and nothing here waits for a daemon: the clients answer through signals.

#include "ui/main/frm_gridmark.h"

#include "core/position.h"
#include "station/gps_client.h"
#include "station/rotator_client.h"
#include "ui/main/window_tables.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/platform.h"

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
    applyStationTimeouts();
}

void frmGridmark::applyStationTimeouts()
{
    if (!stationTimeouts_)
        return;
    if (rotator_) {
        rotator_->setAnswerTimeout(stationTimeouts_->answer);
        rotator_->setPollInterval(stationTimeouts_->poll);
    }
    if (gps_) {
        gps_->setAnswerTimeout(stationTimeouts_->answer);
        gps_->setFixTimeout(stationTimeouts_->fix);
    }
}

RotatorClient &frmGridmark::rotator()
{
    if (!rotator_) {
        rotator_ = std::make_unique<RotatorClient>();
        connect(rotator_.get(), &RotatorClient::stateChanged, this, &frmGridmark::rotator_StateChanged);
        connect(rotator_.get(), &RotatorClient::antennaMoved, this, &frmGridmark::rotator_AntennaMoved);
        // The box waits until the client has finished with its socket.
        connect(rotator_.get(), &RotatorClient::failed, this, &frmGridmark::rotator_Failed, Qt::QueuedConnection);
        applyStationTimeouts();
    }
    return *rotator_;
}

GpsClient &frmGridmark::gps()
{
    if (!gps_) {
        gps_ = std::make_unique<GpsClient>();
        connect(gps_.get(), &GpsClient::stateChanged, this, &frmGridmark::gps_StateChanged);
        connect(gps_.get(), &GpsClient::positionFound, this, &frmGridmark::gps_PositionFound);
        connect(gps_.get(), &GpsClient::failed, this, &frmGridmark::gps_Failed, Qt::QueuedConnection);
        applyStationTimeouts();
    }
    return *gps_;
}

void frmGridmark::closeStation()
{
    if (rotator_)
        rotator_->close();
    if (gps_)
        gps_->close();
}

void frmGridmark::mnuStationSettings_Click()
{
    const std::optional<StationSettings> chosen = platform_.editStationSettings(this, stationSettings_.settings());
    if (!chosen)
        return;
    // Kept for this run even when the file cannot be written.
    if (!stationSettings_.change(*chosen))
        platform_.showMessage(this,
                              QStringLiteral("The station settings could not be saved; they hold until the "
                                             "program ends."),
                              QString());
}

void frmGridmark::mnuTurnAntenna_Click()
{
    // The item is disabled outside distance mode, and so is its shortcut;
    // this only makes sure.
    if (!DistanceMode)
        return;
    rotator().turnTo(stationSettings_.settings().rotator, dialBearingValue());
}

void frmGridmark::mnuPositionFromGps_Click()
{
    gps().requestPosition(stationSettings_.settings().gpsd);
}

void frmGridmark::rotator_StateChanged()
{
    lblAntenna->setCaption(rotator_->stateText());
    lblAntenna->setVisible(rotator_->state() != RotatorClient::State::Idle);
    UpdateAntenna();
}

void frmGridmark::rotator_AntennaMoved() { UpdateAntenna(); }

void frmGridmark::rotator_Failed(const QString &message)
{
    platform_.showMessage(this, message, QString());
}

void frmGridmark::UpdateAntenna()
{
    const std::optional<double> antenna = rotator_ ? rotator_->antennaBearing() : std::nullopt;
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
    const GpsClient::State state = gps_->state();
    const bool waiting = state == GpsClient::State::Connecting || state == GpsClient::State::WaitingForFix;
    lblGps->setCaption(waiting ? QStringLiteral("GPS: ") + gps_->stateText() : QString());
    lblGps->setVisible(waiting);
}

void frmGridmark::gps_PositionFound(double latitude, double longitude)
{
    // As a Load does it: the dials' and options' own notifications refresh
    // the read-outs, the locator and, in distance mode, the target.
    const DmsPosition position = NearestDmsPosition(latitude, longitude);
    const int values[PositionPartCount] = {position.LatDeg,  position.LatMin,  position.LatSec,
                                           position.LongDeg, position.LongMin, position.LongSec};
    for (int i = 0; i < PositionPartCount; ++i)
        vsb.at(i)->assign(values[i]);
    (position.South ? optSouth : optNorth)->select();
    (position.West ? optWest : optEast)->select();
}

void frmGridmark::gps_Failed(const QString &message)
{
    platform_.showMessage(this, message, QString());
}

} // namespace gridmark
