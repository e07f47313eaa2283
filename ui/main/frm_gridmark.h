// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/position.h"
#include "core/position_ranges.h"
#include "locfile/location_file.h"
#include "station/station_settings.h"
#include "ui/locator_text/locator_text.h"
#include "ui/main/station_controller.h"
#include "ui/widgets/common_dialog.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace gridmark {

class CommandButton;
class Dial;
class Frame3D;
class Label;
class NeedleDial;
class Option3D;
class Platform;
class ReadoutBox;
class frmFindLatLong;
struct BearingLook;

// The main window: six position dials with their read-outs, the hemisphere
// options, the locator, distance mode and the bearing dial. Tests drive it
// through its widgets, as a user does, and read its state through
// formState().
class frmGridmark : public QMainWindow {
    Q_OBJECT

public:
    // Where the program's own files are read from, both absolute; neither is
    // ever written.
    struct ProgramFolders {
        QString program; // the executable and its station module
        QString data;    // the dial pictures, the help text and the default start position
    };

    // `userDir` is the user's configuration folder, where Save + Exit keeps
    // the start position (making the folder when it is missing). Nothing is
    // read from the working directory.
    frmGridmark(Platform &platform, ProgramFolders folders, QString userDir, QWidget *parent = nullptr);
    // One folder that holds the program and its data alike, as a build tree
    // or a program folder copied whole does.
    frmGridmark(Platform &platform, const QString &programDir, QString userDir, QWidget *parent = nullptr);
    ~frmGridmark() override;

    // The load handler: runs once, before the window is first shown. The
    // first show runs it when nobody has yet.
    void Form_Load();

    // The form-level state, to read: only the window's handlers change it.
    struct FormState {
        bool distanceMode = false;
        double homeLat = 0;    // decimal degrees, south negative; degrees and minutes only
        double homeLong = 0;   // decimal degrees, west negative; degrees and minutes only
        QString dialBearing;   // the last bearing as labels write it (" 50"); empty reads as 0
    };
    FormState formState() const { return {DistanceMode, HomeLat, HomeLong, DialBearing}; }

    // Makes the files that Save and Save + Exit write; tests hand in one
    // that fails part-way.
    void setSaveFileFactory(SaveFileFactory factory) { saveFileFactory_ = std::move(factory); }

    // Where the station settings are kept: the user's configuration folder
    // unless a test hands in a file of its own. Call before the first use.
    void setStationSettingsOpener(StationSettingsStore::Opener open);
    // How long the rotator daemon and gpsd may take to answer, how long a
    // GPS request waits for a fix and how often the antenna is asked where
    // it points; the clients' own defaults until this is called.
    using StationTimeouts = StationController::Timeouts;
    void setStationTimeouts(const StationTimeouts &timeouts);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The right mouse button and the Menu key open the context menu.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The handlers, named after the controls and events they answer; the
    // widgets' signals reach them, and nothing else does.
    void vsbLatDeg_Scroll();
    void vsbLatMin_Scroll();
    void vsbLatSec_Scroll();
    void vsbLongDeg_Scroll();
    void vsbLongMin_Scroll();
    void vsbLongSec_Scroll();

    void vsbLatDeg_Change();
    void vsbLatMin_Change();
    void vsbLatSec_Change();
    void vsbLongDeg_Change();
    void vsbLongMin_Change();
    void vsbLongSec_Change();

    void txtLatDeg_GotFocus();
    void txtLatMin_GotFocus();
    void txtLatSec_GotFocus();
    void txtLongDeg_GotFocus();
    void txtLongMin_GotFocus();
    void txtLongSec_GotFocus();

    void optNorth_Click();
    void optSouth_Click();
    void optWest_Click();
    void optEast_Click();

    void cmdDist_Click();
    void cmdFindCoOrds_Click();

    void mnuSave_Click();
    void mnuLoad_Click();
    void mnuSaveExit_Click();
    void mnuExit_Click();
    void mnuCompass_Click();
    void mnuRotator_Click();
    void mnuStationSettings_Click();
    void mnuTurnAntenna_Click();
    void mnuFollowTarget_Click();
    void mnuStopAntenna_Click();
    void mnuTurnLongPath_Click();
    void mnuPositionFromGps_Click();
    void mnuOptions_Popup();
    void mnuAbout_Click();
    void mnuInfo_Click();

    // A position from GPS: where I am. In distance mode the home point,
    // otherwise the dials.
    void gps_PositionFound(double latitude, double longitude);
    // Takes `position` as the home point, as switching distance mode on
    // takes the dials' (degrees and minutes), and recomputes to the target.
    void setHome(const DmsPosition &position);

    void UpdateLocator();
    void ComputeDistanceBearing();
    void UpdateDial();

    // The context menu and the keys beside it: locators copied, pasted and
    // typed. Ctrl+C and Ctrl+V are the shortcuts of the menu's items,
    // Ctrl+L that of actTypeLocator, the Options menu's Type Locator.
    void mnuContext_Popup();
    void mnuCopyLocator_Click();
    void mnuCopyPosition_Click();
    void mnuCopyDistance_Click();
    void mnuPasteLocator_Click();
    void actTypeLocator_Click();
    // Sets the dials and options to the centre of the text's cell, as a
    // Load does, or shows the one box that says what is wrong with it.
    void GoToLocator(const QString &text, LocatorSource source);

    // One function per layout table, called in this order by buildLayout.
    void buildLayout();
    QWidget *buildClientArea();
    void buildButtons(QWidget *client);
    void buildFrames(QWidget *client);
    void buildColumns();
    void buildOptions();
    void buildWindowLabels(QWidget *client);
    void buildBearingDial(QWidget *client);

    void buildMenus();
    void buildStation();
    void buildContextMenu();
    QMenu *contextMenu();
    void showContextMenu(const QPoint &globalPos);
    void setTabSequence();
    void placeWindow();
    void connectHandlers();

    // The one pattern behind each dial's three handlers.
    void scrollDial(PositionPart dial);
    void changeDial(PositionPart dial);
    void passFocusToDial(PositionPart dial);
    void hemisphereClicked();

    // Whether distance mode's button shows `caption`: how distance mode and
    // the rotator look tell whether distance mode is on.
    bool cmdDistShows(const char *caption) const;
    // The picture, settings, place and letters of one look of the bearing
    // dial. False when the start-up policy skipped the rest of it.
    bool applyLook(const BearingLook &look);
    // DialBearing as a number, empty reading as 0.
    int dialBearingValue() const;

    QString homePositionText(const DmsPosition &home) const;
    // The position the dials and hemisphere options hold.
    DmsPosition positionOnDials() const;
    // Its six-character locator: what lblMH shows, less distance mode's "To ".
    QString locatorOnDials() const;
    // Sets the dials and hemisphere options to `position`, as a Load does:
    // their own notifications refresh the read-outs, the locator and, in
    // distance mode, the results against the same home.
    void setPositionOnDials(const DmsPosition &position);

    LocationRecord recordFromWindow() const;
    void showFailure(const Failure &failure);
    void endProgram();

    // Form-level state. The nudge `Epsilon` is the core's constant, which
    // every computation reads, so the window keeps no copy of its own.
    bool DistanceMode = false;
    double HomeLat = 0;
    double HomeLong = 0;
    QString DialBearing;

    Platform &platform_;
    QString programDir_;
    QString dataDir_;
    QString userDir_;
    bool loaded_ = false;
    // The silent start-up policy: a step that fails skips the rest of its
    // procedure, and nothing is shown.
    bool startingUp_ = false;

    CommandButton *cmdFindCoOrds = nullptr;
    CommandButton *cmdDist = nullptr;
    Label *lblFrom = nullptr;
    Label *lblMH = nullptr;
    Label *lblFileFrom = nullptr;
    Label *lblStatus = nullptr;
    Label *lblLatLong = nullptr;

    Frame3D *fraLatitude = nullptr;
    Frame3D *fraLongitude = nullptr;
    Frame3D *fraNorSou = nullptr;
    Frame3D *fraEastWest = nullptr;
    // In PositionPart order, the order of the location file's slots.
    std::array<Label *, PositionPartCount> lblHeading{};   // lblLatDeg ... lblLongSec
    std::array<ReadoutBox *, PositionPartCount> txt{};     // txtLatDeg ... txtLongSec
    std::array<Dial *, PositionPartCount> vsb{};           // vsbLatDeg ... vsbLongSec
    Option3D *optNorth = nullptr;
    Option3D *optSouth = nullptr;
    Option3D *optWest = nullptr;
    Option3D *optEast = nullptr;

    Label *lblDist = nullptr;
    Label *lblDistance = nullptr;
    Label *lblMiles = nullptr;
    Label *lblBear = nullptr;
    Label *lblBearing = nullptr;
    NeedleDial *gagDeg = nullptr;
    Label *lblN = nullptr;
    Label *lblW = nullptr;
    Label *lblE = nullptr;
    Label *lblS = nullptr;
    Label *lblSR = nullptr;
    Label *lblAntennaHeading = nullptr;
    Label *lblAntenna = nullptr;
    Label *lblGps = nullptr;

    QAction *mnuSave = nullptr;
    QAction *mnuLoad = nullptr;
    QAction *mnuSaveExit = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuCompass = nullptr;
    QAction *mnuRotator = nullptr;
    QAction *mnuStationSettings = nullptr;
    QAction *mnuTurnAntenna = nullptr;
    QAction *mnuFollowTarget = nullptr;
    QAction *mnuStopAntenna = nullptr;
    QAction *mnuTurnLongPath = nullptr;
    QAction *mnuPositionFromGps = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuInfo = nullptr;

    // Built at its first opening; its items stand in the order of the table
    // in buildContextMenu, which makes them (null for a separator) at once,
    // as their keys work while the menu is closed.
    QMenu *mnuContext = nullptr;
    std::vector<QAction *> contextItems_;
    QAction *mnuCopyLocator = nullptr;
    QAction *mnuCopyPosition = nullptr;
    QAction *mnuCopyDistance = nullptr;
    QAction *mnuPasteLocator = nullptr;
    QAction *actTypeLocator = nullptr;
    // The locator "From " names in distance mode: the dials' at switch-on,
    // seconds included, where the home point keeps whole minutes only.
    QString homeLocator_;

    CommonDialog CMDialog;
    std::unique_ptr<frmFindLatLong> finder_;
    SaveFileFactory saveFileFactory_;

    // Made with the layout; it loads nothing until the first station command.
    StationController *station_ = nullptr;
};

} // namespace gridmark
