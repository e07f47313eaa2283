// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "station/network/client_station_service.h"

#include "station/network/gps_client.h"
#include "station/network/rotator_client.h"

namespace gridmark {

namespace {

class ClientStationService final : public StationService {
public:
    ClientStationService()
    {
        connect(&rotator_, &RotatorClient::stateChanged, this, &StationService::rotatorStateChanged);
        connect(&rotator_, &RotatorClient::antennaMoved, this, &StationService::antennaMoved);
        // Queued: the client is done with its socket before a box opens.
        connect(&rotator_, &RotatorClient::failed, this,
                [this](const QString &message) { Q_EMIT rotatorFailed(message, rotator_.failedInCommand()); },
                Qt::QueuedConnection);
        connect(&gps_, &GpsClient::stateChanged, this, &StationService::gpsStateChanged);
        connect(&gps_, &GpsClient::satellitesChanged, this, &StationService::gpsStateChanged);
        connect(&gps_, &GpsClient::positionFound, this, &StationService::positionFound);
        connect(&gps_, &GpsClient::failed, this, &StationService::gpsFailed, Qt::QueuedConnection);
    }

    void turnTo(const Endpoint &at, double bearing) override { rotator_.turnTo(at, bearing); }
    void closeRotator() override { rotator_.close(); }
    void stopRotator() override { rotator_.stop(); }
    bool rotatorActive() const override { return rotator_.state() != RotatorClient::State::Idle; }
    bool rotatorConnected() const override
    {
        return rotator_.state() == RotatorClient::State::Turning || rotator_.state() == RotatorClient::State::OnBearing;
    }
    bool rotatorOnBearing() const override { return rotator_.state() == RotatorClient::State::OnBearing; }
    double rotatorTarget() const override { return rotator_.bearing(); }
    QString rotatorStateText() const override { return rotator_.stateText(); }
    std::optional<double> antennaBearing() const override { return rotator_.antennaBearing(); }

    void requestPosition(const Endpoint &at) override { gps_.requestPosition(at); }
    void closeGps() override { gps_.close(); }
    bool waitingForPosition() const override
    {
        return gps_.state() == GpsClient::State::Connecting || gps_.state() == GpsClient::State::WaitingForFix;
    }
    QString gpsStateText() const override { return gps_.stateText(); }
    std::optional<int> gpsSatellitesUsed() const override { return gps_.satellitesUsed(); }
    std::optional<int> gpsSatellitesSeen() const override { return gps_.satellitesSeen(); }
    int gpsFixMode() const override { return gps_.fix() ? gps_.fix()->mode : 0; }

    void setTimeouts(std::chrono::milliseconds answer, std::chrono::milliseconds fix,
                     std::chrono::milliseconds poll) override
    {
        rotator_.setAnswerTimeout(answer);
        rotator_.setPollInterval(poll);
        gps_.setAnswerTimeout(answer);
        gps_.setFixTimeout(fix);
    }

private:
    RotatorClient rotator_;
    GpsClient gps_;
};

} // namespace

std::unique_ptr<StationService> MakeStationService()
{
    return std::make_unique<ClientStationService>();
}

} // namespace gridmark
