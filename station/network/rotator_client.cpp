// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/rotator_client.h"

#include <cmath>

namespace gridmark {

namespace {

// Drives an antenna rotator through a chain of requests, with step_ naming the reply that is due:
// limits, start position, then the accepted bearing, after which it rests and polls the position.
// onReceived() collects bytes and hands them to the take function for the step, which parses them
// and moves the chain on. Once the antenna is being followed, turnTo() and stop() send at once
// only while Resting; otherwise they leave a mark that nextStep() looks at when the current reply
// is done, the stop first.
QString degreesText(double degrees)
{
    return QString::number(degrees, 'g', 6);
}

// Whole degrees as the window shows a bearing.
QString wholeDegrees(double degrees)
{
    // Rounds to the nearest degree, then wraps: 359.6 becomes 360 and is shown as 0, 44.5 as 45.
    return QString::number(static_cast<int>(std::floor(degrees + 0.5)) % 360) + QChar(0x00B0);
}

} // namespace

RotatorClient::RotatorClient(QObject *parent) : DaemonClient(QStringLiteral("the rotator daemon"), parent)
{
    // The client's timer waits for the next poll.
    connect(&timer_, &QTimer::timeout, this, &RotatorClient::askPosition);
}

RotatorClient::~RotatorClient() = default;

void RotatorClient::turnTo(const Endpoint &at, double bearing)
{
    // Connected to the same daemon: the limits are known, only the bearing
    // goes, so the antenna's reading never leaves the display.
    if (link_.isOpen() && at == at_ && (state_ == State::Turning || state_ == State::OnBearing)) {
        // Stored even when the sending has to wait: sendBearing() reads it at that time, so of
        // several calls in between only the last bearing can go out.
        bearing_ = bearing;
        inCommand_ = true;
        if (step_ == Step::Resting) {
            // Otherwise the poll could send its own request while the reply to the bearing is due.
            timer_.stop();
            // azimuth_ is the reading as the daemon gave it, not turned into a compass bearing as
            // antenna_ is.
            sendBearing(azimuth_.value_or(bearing));
        } else {
            retargetPending_ = true;
        }
        return;
    }
    reset();
    // These fields are set after reset(), which clears step_ and inCommand_, and before
    // connectTo(), which may fail before it returns.
    at_ = at;
    inCommand_ = true;
    bearing_ = bearing;
    step_ = Step::Limits;
    connectTo(at);
}

void RotatorClient::stop()
{
    if (!link_.isOpen() || (state_ != State::Turning && state_ != State::OnBearing))
        return;
    inCommand_ = true;
    // A stop cancels a new bearing that has not gone out yet.
    retargetPending_ = false;
    if (step_ == Step::Resting) {
        timer_.stop();
        sendStop();
    } else {
        stopPending_ = true;
    }
}

void RotatorClient::sendStop()
{
    stopPending_ = false;
    step_ = Step::Stopping;
    link_.send(QByteArrayView(rotctl::StopRequest.data(), static_cast<qsizetype>(rotctl::StopRequest.size())));
}

QString RotatorClient::stateText() const
{
    switch (state_) {
    case State::Idle: return {};
    case State::Connecting: return QStringLiteral("connecting");
    case State::Turning: return QStringLiteral("turning");
    case State::OnBearing: return QStringLiteral("on bearing");
    case State::Stopped:
        return antenna_ ? QStringLiteral("stopped at ") + wholeDegrees(*antenna_) : QStringLiteral("stopped");
    case State::Failed:
        if (failure() == StationFailure::DaemonError)
            return QStringLiteral("rotator error %1").arg(daemonCode_);
        return FailureStateText(failure());
    }
    return {};
}

void RotatorClient::onConnected()
{
    link_.send(rotctl::DumpStateRequest);
}

void RotatorClient::onReceived(const QByteArray &bytes)
{
    buffer_ += bytes;
    while (!buffer_.isEmpty()) {
        // Made anew each round, since accept() removes the consumed bytes from buffer_ and the old
        // view no longer fits.
        const std::string_view pending(buffer_.constData(), static_cast<std::size_t>(buffer_.size()));
        bool goOn = false;
        switch (step_) {
        case Step::Limits: goOn = takeLimits(pending); break;
        case Step::StartPosition:
        case Step::Position: goOn = takePosition(pending); break;
        case Step::Accepted: goOn = takeAccepted(pending); break;
        case Step::Stopping: goOn = takeStopped(pending); break;
        case Step::StopPosition: goOn = takePosition(pending); break;
        case Step::None:
        case Step::Resting:
            // Bytes left over after a finished reply come here too: takeAccepted() goes to
            // Resting, and the loop runs again on the rest.
            fail(StationFailure::MalformedReply,
                 link_.describe(StationFailure::MalformedReply, QStringLiteral("it sent what was not asked for")));
            return;
        }
        // False when the reply is incomplete, so its bytes wait in buffer_ for more, or when the
        // session has ended.
        if (!goOn)
            return;
    }
}

template <typename T> bool RotatorClient::accept(const rotctl::Reply<T> &reply)
{
    switch (reply.status) {
    // The answer timer keeps running, so a reply that arrives in pieces must be whole within the
    // time counted from its request.
    case rotctl::ReplyStatus::Incomplete: return false;
    case rotctl::ReplyStatus::Malformed:
        fail(StationFailure::MalformedReply,
             link_.describe(StationFailure::MalformedReply, QString::fromStdString(reply.reason)));
        return false;
    case rotctl::ReplyStatus::DaemonError:
        // Set before fail(), because a slot of the state's signal may call stateText(), which
        // reads it.
        daemonCode_ = reply.code;
        fail(StationFailure::DaemonError,
             QStringLiteral("Error %1 from %2: %3.")
                 .arg(QString::number(reply.code), link_.where(), QString::fromUtf8(rotctl::ErrorCodeText(reply.code))));
        return false;
    case rotctl::ReplyStatus::Ok:
        // Only this reply's bytes go; what follows them is left for the next step.
        buffer_.remove(0, static_cast<qsizetype>(reply.consumed));
        link_.answered();
        return true;
    }
    return false;
}

bool RotatorClient::takeLimits(std::string_view pending)
{
    const rotctl::Reply<rotctl::Limits> reply = rotctl::ParseLimitsReply(pending);
    if (!accept(reply))
        return false;
    limits_ = reply.value;
    // Where it points now decides which way round a wide rotator turns.
    step_ = Step::StartPosition;
    link_.send(rotctl::GetPositionRequest);
    return true;
}

bool RotatorClient::takePosition(std::string_view pending)
{
    const rotctl::Reply<rotctl::Position> reply = rotctl::ParsePositionReply(pending);
    if (!accept(reply))
        return false;
    const Step step = step_;
    azimuth_ = reply.value.azimuth;
    antennaElevation_ = reply.value.elevation;
    // During a poll, a slot of antennaMoved() may call turnTo() or stop(). step_ is not Resting
    // yet, so the call leaves its mark and nextStep() below acts on it.
    if (!report(reply.value))
        return false;
    if (step == Step::StopPosition) {
        // reset() clears antenna_, but stateText() needs it for "stopped at", so it is put back
        // before Stopped is signalled.
        const std::optional<double> antenna = antenna_;
        reset();
        antenna_ = antenna;
        setState(State::Stopped);
        return false;
    }
    if (step == Step::Position) {
        nextStep();
        return true;
    }
    // Kept as it stands: an azimuth/elevation rotator may be pointed up at
    // a satellite or the moon.
    elevation_ = rotctl::KeptElevation(limits_, reply.value.elevation);
    sendBearing(reply.value.azimuth);
    // Also true when sendBearing() has failed: reset() has emptied buffer_, so the loop in
    // onReceived() ends by itself.
    return true;
}

void RotatorClient::sendBearing(double currentAzimuth)
{
    const std::optional<double> azimuth = rotctl::AzimuthWithin(bearing_, limits_, currentAzimuth);
    if (!azimuth) {
        fail(StationFailure::OutOfReach,
             QStringLiteral("The bearing of %1 degrees is outside what the rotator can reach, %2 to %3 degrees.")
                 .arg(degreesText(bearing_), degreesText(limits_.minAzimuth), degreesText(limits_.maxAzimuth)));
        return;
    }
    step_ = Step::Accepted;
    const std::string request = rotctl::SetPositionRequest(*azimuth, elevation_);
    link_.send(QByteArrayView(request.data(), static_cast<qsizetype>(request.size())));
}

bool RotatorClient::takeStopped(std::string_view pending)
{
    if (!accept(rotctl::ParseStopReply(pending)))
        return false;
    // Asks for one more reading, so that the Stopped state can show where the antenna is.
    step_ = Step::StopPosition;
    link_.send(rotctl::GetPositionRequest);
    return true;
}

bool RotatorClient::takeAccepted(std::string_view pending)
{
    if (!accept(rotctl::ParseSetPositionReply(pending)))
        return false;
    inCommand_ = false;
    nextStep();
    return true;
}

void RotatorClient::nextStep()
{
    if (stopPending_) {
        sendStop();
    } else if (retargetPending_) {
        retargetPending_ = false;
        sendBearing(azimuth_.value_or(bearing_));
    } else {
        // Rests before followAntenna() signals: a slot that calls turnTo() or stop() then finds
        // Resting and can send at once, and one that calls close() also stops the poll timer just
        // started.
        rest();
        followAntenna();
    }
}

bool RotatorClient::report(const rotctl::Position &position)
{
    const double compass = rotctl::CompassBearing(position.azimuth);
    // An unchanged bearing is not signalled, so no slot can have ended the session.
    if (antenna_ == compass)
        return true;
    antenna_ = compass;
    const Session reporting = session();
    Q_EMIT antennaMoved(compass);
    return reporting.live();
}

void RotatorClient::followAntenna()
{
    // Without a reading of the antenna it counts as Turning. A missing elevation is replaced by
    // the wanted one, so the bearing alone decides.
    const bool settled = antenna_ && rotctl::IsOnBearing(*antenna_, bearing_)
                         && rotctl::IsOnElevation(antennaElevation_.value_or(elevation_), elevation_);
    setState(settled ? State::OnBearing : State::Turning);
}

void RotatorClient::rest()
{
    step_ = Step::Resting;
    // The pause counts from the end of the last reply, so polls do not pile up behind a slow
    // daemon.
    timer_.start(pollInterval_);
}

void RotatorClient::askPosition()
{
    step_ = Step::Position;
    link_.send(rotctl::GetPositionRequest);
}

void RotatorClient::clearSession()
{
    // limits_ and elevation_ may keep old values, since a new session reads both from the daemon
    // before sendBearing() uses them.
    buffer_.clear();
    step_ = Step::None;
    antenna_.reset();
    azimuth_.reset();
    antennaElevation_.reset();
    retargetPending_ = false;
    stopPending_ = false;
    inCommand_ = false;
}

void RotatorClient::enter(Phase phase)
{
    switch (phase) {
    case Phase::Idle: setState(State::Idle); return;
    case Phase::Connecting: setState(State::Connecting); return;
    case Phase::Failed: setState(State::Failed); return;
    }
}

bool RotatorClient::inCommand() const
{
    return inCommand_ || state_ == State::Connecting;
}

void RotatorClient::setState(State state)
{
    // reset() leaves state_ alone, so a restart while still Connecting gives no second signal.
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

} // namespace gridmark
