// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The station: turning the antenna rotator through rotctld and taking the
// position from gpsd. Both stay off until the user asks, and nothing here
// waits for a daemon: the service answers through its signals.

#include "ui/main/station_controller.h"

#include "core/locator.h"
#include "core/position.h"
#include "station/station_service.h"
#include "ui/station_settings/station_settings_dialog.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/platform.h"
#include "userconfig/user_config.h"

#include <QAccessible>
#include <QApplication>
#include <QSettings>

#include <cmath>

namespace gridmark {

namespace {

constexpr int FullCircle = 360;  // degrees

// The daemons' answers and the antenna's polls when no test sets its own:
// the clients' defaults.
constexpr std::chrono::milliseconds AnswerTimeout{3000};
constexpr std::chrono::milliseconds PollInterval{1000};

// Rounded as the window rounds, Int(x + 0.5), into 0 to 359.
int wholeBearing(double degrees)
{
    return static_cast<int>(std::floor(degrees + 0.5)) % FullCircle;
}

QString degreesText(int degrees)
{
    return QString::number(degrees) + QChar(0x00B0);
}

QString ageText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return QStringLiteral("%1 s ago").arg(seconds);
    return QStringLiteral("%1 min ago").arg(seconds / 60);
}

QString satellitesText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" satellite") : QStringLiteral(" satellites"));
}

void announce(Label *label)
{
    // A warning is read out even where the focus is elsewhere.
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace

StationController::StationController(Platform &platform, QWidget *window, QString programDir, QString userDir,
                                     Readouts readouts)
    : QObject(window)
    , platform_(platform)
    , window_(window)
    , programDir_(std::move(programDir))
    , userDir_(std::move(userDir))
    , readouts_(readouts)
{
    followTimer_.setSingleShot(true);
    connect(&followTimer_, &QTimer::timeout, this, &StationController::follow);
    ageTimer_.setInterval(1000);
    connect(&ageTimer_, &QTimer::timeout, this, &StationController::showAntennaReadout);
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(200);
    connect(&retryTimer_, &QTimer::timeout, this, &StationController::drainMessages);
}

StationController::~StationController() = default;

void StationController::setSettingsOpener(StationSettingsStore::Opener open)
{
    settings_ = StationSettingsStore(std::move(open));
}

void StationController::setTimeouts(const Timeouts &timeouts)
{
    timeouts_ = timeouts;
    if (service_)
        applyTimeouts();
}

StationService *StationController::service()
{
    if (!readProblemTold_) {
        readProblemTold_ = true;
        if (const QString problem = settings_.readProblem(); !problem.isEmpty())
            tell(QStringLiteral("The station settings cannot be read: %1. The defaults hold.").arg(problem));
    }
    if (service_)
        return service_.get();
    QString why;
    service_ = LoadStationService(programDir_, &why);
    if (service_) {
        StationService *station = service_.get();
        connect(station, &StationService::rotatorStateChanged, this, &StationController::rotatorStateChanged);
        connect(station, &StationService::antennaMoved, this, &StationController::antennaMoved);
        connect(station, &StationService::rotatorFailed, this, &StationController::rotatorFailed);
        connect(station, &StationService::gpsStateChanged, this, &StationController::gpsStateChanged);
        connect(station, &StationService::positionFound, this, &StationController::gpsPositionFound);
        connect(station, &StationService::gpsFailed, this, &StationController::gpsFailed);
    }
    if (!service_) {
        // Tried again at the next command: the file may be put back.
        tell(QStringLiteral("The station commands cannot be started: %1").arg(why));
        return nullptr;
    }
    applyTimeouts();
    return service_.get();
}

void StationController::applyTimeouts()
{
    if (timeouts_)
        service_->setTimeouts(timeouts_->answer, timeouts_->fix, timeouts_->poll);
    else
        service_->setTimeouts(AnswerTimeout, std::chrono::seconds(settings_.settings().fixWaitSeconds), PollInterval);
}

void StationController::saveSettings(const StationSettings &changed)
{
    // Beside the start position, in a folder made the user's alone when
    // missing, as Save + Exit makes it. Kept for this run even when the
    // file cannot be written.
    MakeUserConfigFolder(userDir_);
    if (!settings_.change(changed))
        tell(QStringLiteral("The station settings could not be saved: %1. They hold until the program ends.")
                 .arg(settings_.problem()));
}

void StationController::beginCommand()
{
    silentFailure_.clear();
}

// ------------------------------------------------------------ commands

void StationController::editSettings()
{
    boxOpen_ = true;
    const std::optional<StationSettings> chosen = EditStationSettings(platform_, window_, settings_.settings());
    boxOpen_ = false;
    if (chosen) {
        saveSettings(*chosen);
        // Timeouts set from outside stay; otherwise the new wait for a fix holds.
        if (service_ && !timeouts_)
            applyTimeouts();
        if (antennaChanged)
            antennaChanged();
    }
    drainMessages();
}

void StationController::turnAntenna()
{
    if (shownBearing_)
        turnTo(*shownBearing_, false);
}

void StationController::turnAntennaLongPath()
{
    if (shownBearing_)
        turnTo(*shownBearing_, true);
}

void StationController::turnTo(int bearing, bool longPath)
{
    beginCommand();
    followTimer_.stop();
    longPath_ = longPath;
    if (StationService *station = service())
        station->turnTo(settings_.settings().rotator, longPath ? (bearing + FullCircle / 2) % FullCircle : bearing);
    showRotator();
}

void StationController::stopAntenna()
{
    followTimer_.stop();
    if (!service_ || !service_->rotatorConnected())
        return;
    beginCommand();
    service_->stopRotator();
}

void StationController::setFollowTarget(bool on)
{
    StationSettings changed = settings_.settings();
    if (changed.followTarget == on)
        return;
    changed.followTarget = on;
    saveSettings(changed);
    if (on && targetMoved())
        followTimer_.start(FollowDelay);
    if (!on)
        followTimer_.stop();
    showRotator();
}

bool StationController::followTarget()
{
    return settings_.settings().followTarget;
}

void StationController::positionFromGps()
{
    beginCommand();
    if (service_ && service_->waitingForPosition()) {
        service_->closeGps();
        return;
    }
    if (StationService *station = service())
        station->requestPosition(settings_.settings().gpsd);
}

bool StationController::escape()
{
    if (service_ && service_->waitingForPosition()) {
        positionFromGps();
        return true;
    }
    if (service_ && service_->rotatorConnected() && !service_->rotatorOnBearing()) {
        stopAntenna();
        return true;
    }
    return false;
}

void StationController::closeRotator()
{
    followTimer_.stop();
    silentFailure_.clear();
    lastHeading_.reset();
    if (service_)
        service_->closeRotator();
    showRotator();
}

void StationController::close()
{
    closeRotator();
    if (service_)
        service_->closeGps();
}

// ------------------------------------------------------------ the bearing shown

void StationController::showBearing(std::optional<int> bearing, int (*needleValue)(int))
{
    shownBearing_ = bearing;
    needleValue_ = needleValue;
    // A drag passes through many bearings: only the one it rests on goes.
    if (!service_)
        return; // no station command yet: the lines stand as the layout made them, hidden
    if (service_->rotatorConnected() && followTarget() && targetMoved())
        followTimer_.start(FollowDelay);
    showRotator();
}

std::optional<int> StationController::wanted() const
{
    if (!shownBearing_)
        return std::nullopt;
    return longPath_ ? (*shownBearing_ + FullCircle / 2) % FullCircle : *shownBearing_ % FullCircle;
}

bool StationController::targetMoved() const
{
    if (!service_ || !service_->rotatorConnected() || !wanted())
        return false;
    return wholeBearing(service_->rotatorTarget()) != *wanted();
}

void StationController::follow()
{
    if (service_ && service_->rotatorConnected() && followTarget() && targetMoved())
        service_->turnTo(settings_.settings().rotator, *wanted());
    showRotator();
}

// ------------------------------------------------------------ the rotator

void StationController::rotatorStateChanged() { showRotator(); }

void StationController::antennaMoved()
{
    if (const std::optional<double> antenna = service_->antennaBearing()) {
        lastHeading_ = wholeBearing(*antenna);
        headingAge_.start();
    }
    showRotator();
}

void StationController::rotatorFailed(const QString &message, bool inCommand)
{
    // The user just asked and waits for the answer: a box. Later, while
    // only following, a box would interrupt a contact: the state line.
    if (inCommand) {
        tell(message);
        return;
    }
    silentFailure_ = service_->rotatorStateText();
    showRotator();
    announce(readouts_.antennaState);
}

void StationController::showRotator()
{
    Label *state = readouts_.antennaState;
    const bool active = service_ && service_->rotatorActive();
    QString text;
    if (active) {
        text = service_->rotatorStateText();
        if (service_->rotatorConnected() && targetMoved())
            text = followTarget() ? QStringLiteral("turning") : QStringLiteral("target moved \u2014 Turn Antenna to follow");
    }
    if (!silentFailure_.isEmpty())
        text = silentFailure_;
    state->setColours(silentFailure_.isEmpty() ? ResultBlue : WarningRed, LightYellow);
    state->setCaption(text);
    state->setVisible(active);

    // The thin needle only while the daemon tells where the antenna points.
    const std::optional<double> antenna = service_ ? service_->antennaBearing() : std::nullopt;
    if (antenna && needleValue_)
        readouts_.needle->setAntenna(needleValue_(wholeBearing(*antenna)));
    else
        readouts_.needle->clearAntenna();
    showAntennaReadout();
    // Only a change is told: every dial step passes through here.
    if (antenna != toldAntenna_) {
        toldAntenna_ = antenna;
        if (antennaChanged)
            antennaChanged();
    }
}

int StationController::beamWidth()
{
    return settings_.settings().beamWidthDeg;
}

std::optional<double> StationController::antennaBearing() const
{
    return service_ ? service_->antennaBearing() : std::nullopt;
}

void StationController::showAntennaReadout()
{
    Label *readout = readouts_.antenna;
    const bool active = service_ && service_->rotatorActive();
    const std::optional<double> antenna = service_ ? service_->antennaBearing() : std::nullopt;
    if (!active || !lastHeading_) {
        ageTimer_.stop();
        readout->hide();
        return;
    }
    if (antenna) {
        ageTimer_.stop();
        readout->setColours(ResultBlue, LightYellow);
        QString text = QStringLiteral("Antenna ") + degreesText(wholeBearing(*antenna));
        if (service_->rotatorConnected() && wanted())
            text += QStringLiteral(" \u2192 ") + degreesText(*wanted());
        readout->setCaption(text);
    } else {
        // Lost: the last heading stays, greyed, with how old it is.
        if (!ageTimer_.isActive())
            ageTimer_.start();
        readout->setColours(StaleGrey, LightYellow);
        readout->setCaption(QStringLiteral("Antenna %1, %2").arg(degreesText(*lastHeading_), ageText(headingAge_.elapsed())));
    }
    readout->show();
}

// ------------------------------------------------------------ GPS

void StationController::gpsStateChanged()
{
    Label *gps = readouts_.gps;
    if (service_->waitingForPosition()) {
        // Short enough for the corner it has, beside the target's locator.
        const std::optional<int> seen = service_->gpsSatellitesSeen();
        if (seen)
            gps->setCaption(QStringLiteral("GPS: waiting, %1, %2 used")
                                .arg(satellitesText(*seen))
                                .arg(service_->gpsSatellitesUsed().value_or(0)));
        else
            gps->setCaption(QStringLiteral("GPS: ") + service_->gpsStateText());
        gps->show();
    } else if (service_->gpsFixMode() == 0) {
        // Cancelled or failed; a fix is told by gpsPositionFound.
        gps->hide();
    }
}

void StationController::gpsPositionFound(double latitude, double longitude)
{
    const DmsPosition at = NearestDmsPosition(latitude, longitude);
    QString text = QStringLiteral("GPS: %1, %2-D fix").arg(QString::fromStdString(EncodeLocator(at)))
                       .arg(service_->gpsFixMode());
    // The last count before the fix may be the one without it, which uses
    // none: then the ones in view tell more.
    std::optional<int> count = service_->gpsSatellitesUsed();
    if (count && *count == 0)
        count = service_->gpsSatellitesSeen();
    if (count && *count > 0)
        text += QStringLiteral(", ") + satellitesText(*count);
    readouts_.gps->setCaption(text);
    readouts_.gps->show();
    if (positionFound)
        positionFound(latitude, longitude);
}

void StationController::gpsFailed(const QString &message)
{
    readouts_.gps->hide();
    tell(message);
}

// ------------------------------------------------------------ boxes

void StationController::tell(const QString &message)
{
    waiting_.push_back(message);
    drainMessages();
}

void StationController::drainMessages()
{
    // Another box of the window's own may be open, or ours: wait for it.
    if (boxOpen_)
        return;
    if (QApplication::activeModalWidget()) {
        if (!waiting_.empty())
            retryTimer_.start();
        return;
    }
    while (!waiting_.empty()) {
        const QString message = waiting_.front();
        waiting_.pop_front();
        boxOpen_ = true;
        platform_.showMessage(window_, message, QString());
        boxOpen_ = false;
    }
}

} // namespace gridmark
