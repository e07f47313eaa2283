// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/endpoint.h"
#include "station/network/daemon_client.h"
#include "station/network/gpsd_protocol.h"
#include "station/network/station_failure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

namespace gridmark {

// Takes one position from gpsd.
//
// requestPosition() connects, asks for JSON reports and waits for the first
// one with a 2-D or 3-D fix, then closes the connection; meanwhile it
// counts the satellites gpsd reports. No answer within 3 s, no fix within
// the fix timeout (60 s), or a report that cannot be read ends the request
// with one failure. Nothing blocks; every wait is a timer on the event loop.
class GpsClient : public DaemonClient {
    Q_OBJECT

public:
    enum class State {
        Idle,           // before the first request and after close()
        Connecting,     // no answer from gpsd yet
        WaitingForFix,  // gpsd answers; no fix yet
        Found,          // see fix(); the connection is closed
        Failed,         // see failure() and failureMessage()
    };
    Q_ENUM(State)

    static constexpr std::chrono::milliseconds DefaultFixTimeout{60000};

    explicit GpsClient(QObject *parent = nullptr);
    ~GpsClient() override;

    // Closes any connection and asks the gpsd at `at` for a position.
    void requestPosition(const Endpoint &at);

    State state() const { return state_; }
    // "connecting", "waiting for a fix", "waiting for a fix: 9 satellites
    // seen, 3 used", "position found", or what went wrong ("no fix yet");
    // empty when idle.
    QString stateText() const;
    std::optional<gpsd::Fix> fix() const { return fix_; }
    // The satellites of the last SKY report of this request: in view, and
    // used for the fix; none until one has come.
    std::optional<int> satellitesSeen() const { return seen_; }
    std::optional<int> satellitesUsed() const { return used_; }

    // How long a request waits for a fix (60 s).
    void setFixTimeout(std::chrono::milliseconds timeout) { fixTimeout_ = timeout; }

Q_SIGNALS:
    void stateChanged(gridmark::GpsClient::State state);
    // A SKY report changed the satellites seen or used.
    void satellitesChanged();
    // Once per request, in signed decimal degrees (south and west negative);
    // the state is Found by then.
    void positionFound(double latitude, double longitude);

private:
    void onConnected() override;
    void onReceived(const QByteArray &bytes) override;
    void clearSession() override;
    void enter(Phase phase) override;
    bool inCommand() const override;
    void onFixTimeout();
    void setState(State state);

    std::chrono::milliseconds fixTimeout_ = DefaultFixTimeout;
    gpsd::LineReader reader_;
    std::optional<gpsd::Fix> fix_;
    std::optional<int> seen_;
    std::optional<int> used_;
    State state_ = State::Idle;
};

} // namespace gridmark
