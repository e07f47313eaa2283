#pragma once

#include "core/position.h"
#include "locfile/location_file.h"
#include "ui/widgets/common_dialog.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <utility>

class QAction;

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

// The main window: six position dials with their read-outs, the hemisphere
// options, the locator, distance mode and the bearing dial. The handlers
// carry the names of the controls and events they answer, so later code and
// tests call them as the window system would.
class frmGridmark : public QMainWindow {
    Q_OBJECT

public:
    // `programDir` is the folder the program's own files are read from.
    frmGridmark(Platform &platform, QString programDir, QWidget *parent = nullptr);
    ~frmGridmark() override;

    // The load handler: runs once, before the window is first shown. The
    // first show runs it when nobody has yet.
    void Form_Load();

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
    void mnuAbout_Click();
    void mnuInfo_Click();

    void UpdateLocator();
    void ComputeDistanceBearing();
    void UpdateDial();

    // Form-level state.
    bool DistanceMode = false;
    double Epsilon = 0;
    double HomeLat = 0;    // decimal degrees, south negative; degrees and minutes only
    double HomeLong = 0;   // decimal degrees, west negative; degrees and minutes only
    QString DialBearing;   // the last bearing as labels write it (" 50"); empty reads as 0

    // Makes the files that Save and Save + Exit write; tests hand in one
    // that fails part-way.
    void setSaveFileFactory(SaveFileFactory factory) { saveFileFactory_ = std::move(factory); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The six dials in the order of the location file's slots.
    enum DialIndex { LatDeg, LatMin, LatSec, LongDeg, LongMin, LongSec, DialCount };

    void buildLayout();
    void buildMenus();
    void setTabSequence();
    void placeWindow();
    void connectHandlers();

    // The one pattern behind each dial's three handlers.
    void scrollDial(DialIndex dial);
    void changeDial(DialIndex dial);
    void passFocusToDial(DialIndex dial);
    void hemisphereClicked();

    QString homePositionText() const;
    // The position the dials and hemisphere options hold.
    DmsPosition positionOnDials() const;

    LocationRecord recordFromWindow() const;
    void showFailure(const Failure &failure);
    void endProgram();

    Platform &platform_;
    QString programDir_;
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
    std::array<Label *, DialCount> lblHeading{};   // lblLatDeg ... lblLongSec
    std::array<ReadoutBox *, DialCount> txt{};     // txtLatDeg ... txtLongSec
    std::array<Dial *, DialCount> vsb{};           // vsbLatDeg ... vsbLongSec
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

    QAction *mnuSave = nullptr;
    QAction *mnuLoad = nullptr;
    QAction *mnuSaveExit = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuCompass = nullptr;
    QAction *mnuRotator = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuInfo = nullptr;

    CommonDialog CMDialog;
    std::unique_ptr<frmFindLatLong> finder_;
    SaveFileFactory saveFileFactory_;
};

} // namespace gridmark
