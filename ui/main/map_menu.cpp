// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The great-circle map beside the window: loaded with its module at the
// first opening, told of every change the window shows, and pointing back
// through the dials' own assignments.

#include "ui/main/frm_gridmark.h"

#include "core/great_circle.h"
#include "core/position.h"
#include "ui/main/station_controller.h"
#include "ui/map/map_window_service.h"
#include "ui/widgets/platform.h"
#include "userconfig/user_config.h"

#include <QDir>
#include <QWidget>

#include <cmath>

namespace gridmark {

void frmGridmark::mnuGreatCircleMap_Click()
{
    if (!map_) {
        MapWindowEvents events;
        // Rounded to the second as the dials hold it, then set as a pasted
        // locator is: the dials' notifications do the rest.
        events.pointChosen = [this](double lat, double lon) { setPositionOnDials(NearestDmsPosition(lat, lon)); };
        events.turnAntenna = [this] { mnuTurnAntenna_Click(); };
        events.turnAntennaLongPath = [this] { mnuTurnLongPath_Click(); };
        events.stopAntenna = [this] { mnuStopAntenna_Click(); };
        events.escape = [this] { return station_->escape(); };
        events.followTarget = [this] { return station_->followTarget(); };
        events.setFollowTarget = [this](bool on) {
            mnuFollowTarget->setChecked(on);
            mnuFollowTarget_Click();
        };
        MapWindowSetup setup;
        setup.platform = &platform_;
        // The settings land beside the start position, in a folder made the
        // user's alone when missing.
        MakeUserConfigFolder(userDir_);
        setup.settingsFile = QDir(userDir_).filePath(QStringLiteral("map.conf"));
        QString why;
        map_ = LoadMapWindowService(programDir_, setup, std::move(events), &why);
        if (!map_) {
            // Tried again at the next command: the file may be put back.
            platform_.showMessage(this, QStringLiteral("The map cannot be opened: %1").arg(why), QString());
            return;
        }
        UpdateMap();
    }
    map_->open();
}

void frmGridmark::UpdateMap()
{
    if (!map_)
        return;
    MapView view;
    const DmsPosition dials = positionOnDials();
    const double lat = ToDecimalDegrees(dials.LatDeg, dials.LatMin, dials.LatSec, dials.South);
    const double lon = ToDecimalDegrees(dials.LongDeg, dials.LongMin, dials.LongSec, dials.West);
    if (DistanceMode) {
        view.centreLat = HomeLat;
        view.centreLon = HomeLong;
        view.centreLocator = homeLocator_;
        // The sums of ComputeDistanceBearing, bit for bit, and the rest of
        // the same great circle.
        const GreatCircleCourse course =
            GreatCircleBetween(HomeLat, HomeLong, WholeMinuteDegrees(dials.LatDeg, dials.LatMin, dials.South),
                               WholeMinuteDegrees(dials.LongDeg, dials.LongMin, dials.West));
        const GreatCircleLongPath longPath = LongPathOf(course);
        MapView::Target target;
        target.lat = lat;
        target.lon = lon;
        target.locator = locatorOnDials();
        target.km = course.result.km;
        target.miles = std::llround(course.result.miles);
        target.bearing = course.result.bearing;
        target.longKm = longPath.km;
        target.longBearing = longPath.bearing;
        view.target = target;
    } else {
        view.centreLat = lat;
        view.centreLon = lon;
        view.centreLocator = locatorOnDials();
    }
    if (const std::optional<double> antenna = station_->antennaBearing())
        view.antenna = MapView::Antenna{*antenna, double(station_->beamWidth())};
    map_->show(view);
}

} // namespace gridmark
