// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/rotator_client.h"

namespace gridmark {

namespace {

QString degreesText(double degrees)
{
    return QString::number(degrees, 'g', 6);
}

} // namespace

RotatorClient::RotatorClient(QObject *parent) : QObject(parent)
{
    pollTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, &RotatorClient::askPosition);
    connect(&link_, &DaemonLink::connected, this, &RotatorClient::onConnected);
    connect(&link_, &DaemonLink::received, this, &RotatorClient::onReceived);
    connect(&link_, &DaemonLink::failed, this, &RotatorClient::fail);
}

RotatorClient::~RotatorClient() = default;

void RotatorClient::turnTo(const Endpoint &at, double bearing)
{
    reset();
    bearing_ = bearing;
    step_ = Step::Limits;
    // The state first: a link may fail before open() returns.
    setState(State::Connecting);
    link_.open(at);
}

void RotatorClient::close()
{
    reset();
    setState(State::Idle);
}

QString RotatorClient::stateText() const
{
    switch (state_) {
    case State::Idle: return {};
    case State::Connecting: return QStringLiteral("connecting");
    case State::Turning: return QStringLiteral("turning");
    case State::OnBearing: return QStringLiteral("on bearing");
    case State::Failed:
        if (failure_ == StationFailure::DaemonError)
            return QStringLiteral("rotator error %1").arg(daemonCode_);
        return FailureStateText(failure_);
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
        const std::string_view pending(buffer_.constData(), static_cast<std::size_t>(buffer_.size()));
        bool goOn = false;
        switch (step_) {
        case Step::Limits: goOn = takeLimits(pending); break;
        case Step::StartPosition:
        case Step::Position: goOn = takePosition(pending); break;
        case Step::Accepted: goOn = takeAccepted(pending); break;
        case Step::None:
        case Step::Resting:
            fail(StationFailure::MalformedReply,
                 link_.describe(StationFailure::MalformedReply, QStringLiteral("it sent what was not asked for")));
            return;
        }
        if (!goOn)
            return;
    }
}

template <typename T> bool RotatorClient::accept(const rotctl::Reply<T> &reply)
{
    switch (reply.status) {
    case rotctl::ReplyStatus::Incomplete: return false;
    case rotctl::ReplyStatus::Malformed:
        fail(StationFailure::MalformedReply,
             link_.describe(StationFailure::MalformedReply, QString::fromStdString(reply.reason)));
        return false;
    case rotctl::ReplyStatus::DaemonError:
        daemonCode_ = reply.code;
        fail(StationFailure::DaemonError,
             QStringLiteral("Error %1 from %2: %3.")
                 .arg(QString::number(reply.code), link_.where(), QString::fromUtf8(rotctl::ErrorCodeText(reply.code))));
        return false;
    case rotctl::ReplyStatus::Ok:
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
    if (!report(reply.value))
        return false;
    if (step == Step::Position) {
        rest();
        followAntenna();
        return true;
    }
    const std::optional<double> azimuth = rotctl::AzimuthWithin(bearing_, limits_, reply.value.azimuth);
    if (!azimuth) {
        fail(StationFailure::OutOfReach,
             QStringLiteral("The bearing of %1 degrees is outside what the rotator can reach, %2 to %3 degrees.")
                 .arg(degreesText(bearing_), degreesText(limits_.minAzimuth), degreesText(limits_.maxAzimuth)));
        return false;
    }
    step_ = Step::Accepted;
    const std::string request = rotctl::SetPositionRequest(*azimuth, rotctl::LevelElevation(limits_));
    link_.send(QByteArrayView(request.data(), static_cast<qsizetype>(request.size())));
    return true;
}

bool RotatorClient::takeAccepted(std::string_view pending)
{
    if (!accept(rotctl::ParseSetPositionReply(pending)))
        return false;
    rest();
    followAntenna();
    return true;
}

bool RotatorClient::report(const rotctl::Position &position)
{
    const double compass = rotctl::CompassBearing(position.azimuth);
    if (antenna_ == compass)
        return true;
    antenna_ = compass;
    const quint64 session = session_;
    Q_EMIT antennaMoved(compass);
    return session == session_;
}

void RotatorClient::followAntenna()
{
    setState(antenna_ && rotctl::IsOnBearing(*antenna_, bearing_) ? State::OnBearing : State::Turning);
}

void RotatorClient::rest()
{
    step_ = Step::Resting;
    pollTimer_.start(pollInterval_);
}

void RotatorClient::askPosition()
{
    step_ = Step::Position;
    link_.send(rotctl::GetPositionRequest);
}

void RotatorClient::reset()
{
    ++session_;
    link_.close();
    pollTimer_.stop();
    buffer_.clear();
    step_ = Step::None;
    antenna_.reset();
    failure_ = StationFailure::None;
    daemonCode_ = 0;
    failureMessage_.clear();
}

void RotatorClient::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

void RotatorClient::fail(StationFailure failure, const QString &message)
{
    const int code = daemonCode_;
    reset();
    failure_ = failure;
    daemonCode_ = code;
    failureMessage_ = message;
    const quint64 session = session_;
    setState(State::Failed);
    if (session == session_)
        Q_EMIT failed(message);
}

} // namespace gridmark
