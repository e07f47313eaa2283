// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/station_settings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace gridmark {

class Label;
class NeedleDial;
class Platform;
class StationService;

// Everything the main window does at the station: the settings, the
// service loaded at the first command, the state lines and read-outs, the
// antenna's needle on the bearing dial, Follow Target and the boxes that
// failures bring, one at a time. The window's handlers call it and it
// hears of every bearing the window shows, so the window itself stays the
// same whatever the station learns to do.
class StationController : public QObject {
    Q_OBJECT

public:
    // What the station shows on the main window.
    struct Readouts {
        Label *antenna;       // "Antenna 296° → 42°"
        Label *antennaState;  // "turning", "target moved — Turn Antenna to follow"
        Label *gps;           // "GPS: waiting for a fix", "GPS: JO62QM, 3-D fix, 9 satellites"
        NeedleDial *needle;   // the bearing dial, which carries the antenna's thin needle
    };
    // How long the daemons may take to answer, how long a GPS request
    // waits for a fix (the settings' wait unless a test sets one) and how
    // often the antenna is asked where it points.
    struct Timeouts {
        std::chrono::milliseconds answer;
        std::chrono::milliseconds fix;
        std::chrono::milliseconds poll;
    };
    // How long the position must rest before Follow Target sends it.
    static constexpr std::chrono::milliseconds FollowDelay{500};

    StationController(Platform &platform, QWidget *window, QString programDir, QString userDir, Readouts readouts);
    ~StationController() override;

    void setSettingsOpener(StationSettingsStore::Opener open);
    void setTimeouts(const Timeouts &timeouts);

    // The bearing the window shows now, in whole degrees, and how the look
    // in force turns a bearing into a needle value; no bearing outside
    // distance mode.
    void showBearing(std::optional<int> bearing, int (*needleValue)(int));
    // Where a position from GPS goes: the window decides (home point in
    // distance mode, the dials otherwise). South and west negative.
    std::function<void(double latitude, double longitude)> positionFound;
    // Where the antenna points while the rotator tells it, and a call each
    // time that or the beam's width changes, for views beside the window.
    std::optional<double> antennaBearing() const;
    std::function<void()> antennaChanged;
    // The beam's width from the settings, for drawing it.
    int beamWidth();

    // The commands.
    void editSettings();
    void turnAntenna();
    void turnAntennaLongPath();
    void stopAntenna();
    void setFollowTarget(bool on);
    bool followTarget();
    // Asks gpsd for the position, or cancels the request that waits.
    void positionFromGps();
    // Esc: stops a turning antenna or cancels a GPS request; false when
    // there was nothing to stop.
    bool escape();
    // Leaving distance mode and closing the window drop the connections.
    void closeRotator();
    void close();

    // The one way a station message reaches the user: a box, but never a
    // second over the first; a later one waits until the first is closed.
    void tell(const QString &message);

private:
    StationService *service();
    // The timeouts a test set, or the defaults with the settings' wait
    // for a fix.
    void applyTimeouts();
    // Saved at once; a file that cannot take them is told of.
    void saveSettings(const StationSettings &changed);
    void beginCommand();
    void rotatorStateChanged();
    void antennaMoved();
    void rotatorFailed(const QString &message, bool inCommand);
    void gpsStateChanged();
    void gpsPositionFound(double latitude, double longitude);
    void gpsFailed(const QString &message);
    void turnTo(int bearing, bool longPath);
    void follow();
    // The bearing the antenna should take for what the window shows.
    std::optional<int> wanted() const;
    bool targetMoved() const;
    void showRotator();
    void showAntennaReadout();
    void drainMessages();

    Platform &platform_;
    QWidget *window_;
    QString programDir_;
    QString userDir_;
    Readouts readouts_;
    StationSettingsStore settings_;
    std::optional<Timeouts> timeouts_;
    std::unique_ptr<StationService> service_;
    bool readProblemTold_ = false;

    std::optional<int> shownBearing_;
    int (*needleValue_)(int) = nullptr;
    bool longPath_ = false;
    QTimer followTimer_;

    // The antenna's last heading and its age, kept after a failure.
    std::optional<int> lastHeading_;
    std::optional<double> toldAntenna_;
    QElapsedTimer headingAge_;
    QTimer ageTimer_;
    // A failure that came while the user gave no command: shown in the
    // state line until the next command, never in a box.
    QString silentFailure_;

    bool boxOpen_ = false;
    std::deque<QString> waiting_;
    QTimer retryTimer_;
};

} // namespace gridmark
