// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/gps_client.h"

namespace gridmark {

namespace {

// The daemon's words as the end of a sentence.
QString sentence(const QString &text)
{
    return text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?') ? text : text + u'.';
}

} // namespace

GpsClient::GpsClient(QObject *parent) : QObject(parent)
{
    fixTimer_.setSingleShot(true);
    connect(&fixTimer_, &QTimer::timeout, this, &GpsClient::onFixTimeout);
    connect(&link_, &DaemonLink::connected, this, &GpsClient::onConnected);
    connect(&link_, &DaemonLink::received, this, &GpsClient::onReceived);
    connect(&link_, &DaemonLink::failed, this, &GpsClient::fail);
}

GpsClient::~GpsClient() = default;

void GpsClient::requestPosition(const Endpoint &at)
{
    reset();
    fixTimer_.start(fixTimeout_);
    // The state first: a link may fail before open() returns.
    setState(State::Connecting);
    link_.open(at);
}

void GpsClient::close()
{
    reset();
    setState(State::Idle);
}

QString GpsClient::stateText() const
{
    switch (state_) {
    case State::Idle: return {};
    case State::Connecting: return QStringLiteral("connecting");
    case State::WaitingForFix:
        if (seen_)
            return QStringLiteral("waiting for a fix: %1 %2 seen, %3 used")
                .arg(QString::number(*seen_), *seen_ == 1 ? QStringLiteral("satellite") : QStringLiteral("satellites"),
                     QString::number(used_.value_or(0)));
        return QStringLiteral("waiting for a fix");
    case State::Found: return QStringLiteral("position found");
    case State::Failed: return FailureStateText(failure_);
    }
    return {};
}

void GpsClient::onConnected()
{
    // gpsd greets at once; the request can go before the greeting is read.
    link_.send(gpsd::WatchRequest);
}

void GpsClient::onReceived(const QByteArray &bytes)
{
    // Any line shows gpsd is there; from now on only the fix timer runs.
    link_.answered();
    const quint64 session = session_;
    setState(State::WaitingForFix);
    for (const gpsd::Report &report : reader_.feed(bytes)) {
        if (session != session_)
            return;
        switch (report.kind) {
        case gpsd::Report::Kind::Ignored:
        case gpsd::Report::Kind::NoFix: break;
        case gpsd::Report::Kind::Sky:
            if (seen_ != report.seen || used_ != report.used) {
                seen_ = report.seen;
                used_ = report.used;
                Q_EMIT satellitesChanged();
                if (session != session_)
                    return;
            }
            break;
        case gpsd::Report::Kind::Version:
            if (report.protocolMajor != gpsd::ProtocolMajor) {
                fail(StationFailure::UnsupportedProtocol,
                     QStringLiteral("Cannot read the reports of %1: it speaks protocol version %2, not %3.")
                         .arg(link_.where(), QString::number(report.protocolMajor),
                              QString::number(gpsd::ProtocolMajor)));
                return;
            }
            break;
        case gpsd::Report::Kind::Fix:
        {
            const gpsd::Fix fix = report.fix;
            const std::optional<int> seen = seen_, used = used_;
            reset();
            fix_ = fix;
            seen_ = seen;
            used_ = used;
            const quint64 found = session_;
            setState(State::Found);
            if (found == session_)
                Q_EMIT positionFound(fix.latitude, fix.longitude);
            return;
        }
        case gpsd::Report::Kind::DaemonError:
            fail(StationFailure::DaemonError,
                 QStringLiteral("Error from %1: %2").arg(link_.where(), sentence(report.text)));
            return;
        case gpsd::Report::Kind::Malformed:
            fail(StationFailure::MalformedReply, link_.describe(StationFailure::MalformedReply, report.text));
            return;
        }
    }
}

void GpsClient::onFixTimeout()
{
    fail(StationFailure::NoFix, QStringLiteral("No fix yet: %1 has given no position within %2.")
                                    .arg(link_.where(), SecondsText(fixTimeout_)));
}

void GpsClient::reset()
{
    ++session_;
    link_.close();
    fixTimer_.stop();
    reader_ = {};
    fix_.reset();
    seen_.reset();
    used_.reset();
    failure_ = StationFailure::None;
    failureMessage_.clear();
}

void GpsClient::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

void GpsClient::fail(StationFailure failure, const QString &message)
{
    reset();
    failure_ = failure;
    failureMessage_ = message;
    const quint64 session = session_;
    setState(State::Failed);
    if (session == session_)
        Q_EMIT failed(message);
}

} // namespace gridmark
