// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/gps_client.h"

namespace gridmark {

namespace {

// The daemon's words as the end of a sentence.
QString sentence(const QString &text)
{
    // Adds a full stop only where no end mark stands: "no device" becomes "no device.", while "Try
    // again!" stays as it is.
    return text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?') ? text : text + u'.';
}

} // namespace

GpsClient::GpsClient(QObject *parent) : DaemonClient(QStringLiteral("gpsd"), parent)
{
    // The client's timer waits for the fix.
    connect(&timer_, &QTimer::timeout, this, &GpsClient::onFixTimeout);
}

GpsClient::~GpsClient() = default;

void GpsClient::requestPosition(const Endpoint &at)
{
    reset();
    // After reset(), which would stop it, and before connectTo(), which may fail before it
    // returns: fail() then stops this timer, while one started later would run on with no request.
    // The fix timeout therefore includes the connecting.
    timer_.start(fixTimeout_);
    connectTo(at);
}

QString GpsClient::stateText() const
{
    switch (state_) {
    case State::Idle: return {};
    case State::Connecting: return QStringLiteral("connecting");
    case State::WaitingForFix:
        // With seen_ at 1 and used_ at 0 this reads "waiting for a fix: 1 satellite seen, 0 used".
        if (seen_)
            return QStringLiteral("waiting for a fix: %1 %2 seen, %3 used")
                .arg(QString::number(*seen_), *seen_ == 1 ? QStringLiteral("satellite") : QStringLiteral("satellites"),
                     QString::number(used_.value_or(0)));
        return QStringLiteral("waiting for a fix");
    case State::Found: return QStringLiteral("position found");
    case State::Failed: return FailureStateText(failure());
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
    // Taken before setState(), whose signal may already close or restart the client.
    const Session reading = session();
    setState(State::WaitingForFix);
    // feed() returns the reports by value, so the loop does not depend on reader_, which a reset()
    // in a slot or in a case below replaces.
    for (const gpsd::Report &report : reader_.feed(bytes)) {
        if (!reading.live())
            return;
        switch (report.kind) {
        case gpsd::Report::Kind::Ignored:
        case gpsd::Report::Kind::NoFix: break;
        case gpsd::Report::Kind::Sky:
            // An empty optional differs from any number, so the first SKY report is signalled even
            // when it counts 0 satellites; after that only a change is.
            if (seen_ != report.seen || used_ != report.used) {
                seen_ = report.seen;
                used_ = report.used;
                Q_EMIT satellitesChanged();
                if (!reading.live())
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
            // Drops the connection and the fix timer before Found is signalled. It also wipes the
            // satellite counts, hence the copies above, which are put back for display.
            reset();
            fix_ = fix;
            seen_ = seen;
            used_ = used;
            // A new session, because reset() has just ended `reading`. If a slot of stateChanged()
            // closes or restarts the client, positionFound() is left out.
            const Session found = session();
            setState(State::Found);
            if (found.live())
                Q_EMIT positionFound(fix.latitude, fix.longitude);
            // The first fix ends the request; reports after it in the same batch are dropped.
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

void GpsClient::clearSession()
{
    // A fresh reader forgets a half-received line and an overrun, so the next connection starts at
    // the beginning of a line.
    reader_ = {};
    fix_.reset();
    seen_.reset();
    used_.reset();
}

void GpsClient::enter(Phase phase)
{
    switch (phase) {
    case Phase::Idle: setState(State::Idle); return;
    case Phase::Connecting: setState(State::Connecting); return;
    case Phase::Failed: setState(State::Failed); return;
    }
}

bool GpsClient::inCommand() const
{
    // A position is only ever asked for by the user.
    return true;
}

void GpsClient::setState(State state)
{
    // onReceived() asks for WaitingForFix with each batch of bytes; only the first one signals.
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

} // namespace gridmark
