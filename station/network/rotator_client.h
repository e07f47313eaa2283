// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/endpoint.h"
#include "station/network/daemon_client.h"
#include "station/network/rotctl_protocol.h"
#include "station/network/station_failure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string_view>

namespace gridmark {

// Turns an antenna rotator through Hamlib's rotctld and follows it.
//
// turnTo() connects, reads the rotator's azimuth limits and where it points,
// sends the bearing expressed inside the limits (270 goes to a rotator
// that turns from -180 to +180 as -90) with the elevation it stands at,
// and then asks where it points about once a second until close(), stop()
// or a failure. A turnTo() while connected to the same daemon sends the new
// bearing over the same connection. Nothing blocks: every step waits on
// the event loop, with a timer. A failure closes the connection and is
// reported once; the next turnTo() connects again.
class RotatorClient : public DaemonClient {
    Q_OBJECT

public:
    enum class State {
        Idle,        // no connection: before the first turn and after close()
        Connecting,  // connecting, reading the limits, sending the bearing
        Turning,     // the bearing is sent, the antenna is not on it yet
        OnBearing,   // the antenna points within 2 degrees of the bearing and of its elevation
        Stopped,     // stop() has stopped it; the connection is closed, antennaBearing() kept
        Failed,      // see failure() and failureMessage()
    };
    Q_ENUM(State)

    static constexpr std::chrono::milliseconds DefaultPollInterval{1000};

    explicit RotatorClient(QObject *parent = nullptr);
    ~RotatorClient() override;

    // Closes any connection and turns the antenna of the rotctld at `at` to
    // `bearing`, degrees clockwise from north.
    void turnTo(const Endpoint &at, double bearing);
    // Stops the rotator where it is, reads where that is and closes the
    // connection: Stopped. Nothing while not turning or on bearing.
    void stop();

    State state() const { return state_; }
    // "connecting", "turning", "on bearing", "stopped at 120°", or what went
    // wrong ("no answer", "rotator error -5"); empty when idle.
    QString stateText() const;
    double bearing() const { return bearing_; }
    // The compass bearing the antenna points at, 0 to below 360 degrees,
    // once the daemon has said it.
    std::optional<double> antennaBearing() const { return antenna_; }
    // The elevation sent with the bearing: the one the rotator stood at.
    double elevation() const { return elevation_; }

    // How often the position is asked for (1 s).
    void setPollInterval(std::chrono::milliseconds interval) { pollInterval_ = interval; }

Q_SIGNALS:
    void stateChanged(gridmark::RotatorClient::State state);
    // The antenna's compass bearing, each time it differs from the last.
    void antennaMoved(double bearing);

private:
    // What the connection waits for.
    enum class Step { None, Limits, StartPosition, Accepted, Resting, Position, Stopping, StopPosition };

    void onConnected() override;
    void onReceived(const QByteArray &bytes) override;
    void clearSession() override;
    void enter(Phase phase) override;
    bool inCommand() const override;
    void askPosition();
    void rest();
    // Each takes the reply it waits for off the buffer and goes on; false
    // while the reply is incomplete, after a failure, or when a slot has
    // closed or restarted the client meanwhile.
    bool takeLimits(std::string_view pending);
    bool takePosition(std::string_view pending);
    bool takeAccepted(std::string_view pending);
    bool takeStopped(std::string_view pending);
    void sendBearing(double currentAzimuth);
    // After a reply to a poll or a bearing: what a command left waiting
    // meanwhile (a stop before a new bearing), else the next poll.
    void nextStep();
    void sendStop();
    template <typename T> bool accept(const rotctl::Reply<T> &reply);
    bool report(const rotctl::Position &position);
    void followAntenna();
    void setState(State state);

    std::chrono::milliseconds pollInterval_ = DefaultPollInterval;
    double bearing_ = 0;
    double elevation_ = 0;
    Endpoint at_;
    std::optional<double> azimuth_;            // the rotator's own degrees, last read
    std::optional<double> antennaElevation_;
    bool retargetPending_ = false;             // a new bearing waits for the reply under way
    bool stopPending_ = false;
    bool inCommand_ = false;
    Step step_ = Step::None;
    QByteArray buffer_;
    rotctl::Limits limits_;
    std::optional<double> antenna_;
    State state_ = State::Idle;
    // Set with each error the daemon reports, just before the failure it
    // ends in; read only in that failed state.
    int daemonCode_ = 0;
};

} // namespace gridmark
