// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "core/angle_text.h"
#include "core/great_circle.h"
#include "core/locator.h"
#include "core/number_text.h"
#include "core/position.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/window_tables.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/readout_box.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QSettings>
#include <QShowEvent>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace gridmark {
namespace {

using Handler = void (frmGridmark::*)();
using Widgets = std::initializer_list<QWidget *>;

// A look may give one coordinate and leave the other as NotMoved. The missing one is read from the
// label in pixels and converted, because moveTo() gets both in twips.
void moveLetter(Label *letter, const LetterPlace &place)
{
    // Leaving here keeps an unmoved letter out of the pixel-to-twip conversion, so it cannot drift
    // by rounding.
    if (!place.moves())
        return;
    const int left = place.left == NotMoved ? pixelsToTwips(letter->x()) : place.left;
    const int top = place.top == NotMoved ? pixelsToTwips(letter->y()) : place.top;
    letter->moveTo(left, top);
}

QString numberText(long long value) { return QString::fromStdString(NumberText(value)); }

} // namespace

// Building sets no start position. Form_Load() reads that on the first show, when the controls and
// their handlers all exist.
frmGridmark::frmGridmark(Platform &platform, ProgramFolders folders, QString userDir, QWidget *parent)
    : QMainWindow(parent)
    , platform_(platform)
    , programDir_(std::move(folders.program))
    , dataDir_(std::move(folders.data))
    , userDir_(std::move(userDir))
    , CMDialog(platform, this)
{
    // The controls exist before the Tab sequence links them and before the
    // menu bar's height places the client area; the station's lines and
    // the context menu's items come from the layout and the menus; the handlers come
    // last, so building raises no notification into a half-made window.
    buildLayout();
    setTabSequence();
    buildMenus();
    buildStation();
    // Copies the pointers now in mnuTurnAntenna, mnuPositionFromGps, actTypeLocator and
    // mnuGreatCircleMap. Run before those actions are made, it would store nulls, which
    // contextMenu() turns into separators.
    buildContextMenu();
    placeWindow();
    connectHandlers();
}

// For a program whose data lies beside it: the one folder serves as both. Delegating keeps the
// build order in a single place.
frmGridmark::frmGridmark(Platform &platform, const QString &programDir, QString userDir, QWidget *parent)
    : frmGridmark(platform, ProgramFolders{programDir, programDir}, std::move(userDir), parent)
{
}

// Defined here, where find_lat_long.h is included, because deleting the window that finder_ owns
// needs the complete type.
frmGridmark::~frmGridmark() = default;

void frmGridmark::connectHandlers()
{
    struct DialHandlers {
        Handler scroll;
        Handler change;
        Handler gotFocus;
    };
    // The row number is also the index into vsb and txt, so the rows must keep the order of
    // PositionPart. Two rows swapped would let one dial write another's read-out.
    static constexpr std::array<DialHandlers, PositionPartCount> Handlers{{
        {&frmGridmark::vsbLatDeg_Scroll, &frmGridmark::vsbLatDeg_Change, &frmGridmark::txtLatDeg_GotFocus},
        {&frmGridmark::vsbLatMin_Scroll, &frmGridmark::vsbLatMin_Change, &frmGridmark::txtLatMin_GotFocus},
        {&frmGridmark::vsbLatSec_Scroll, &frmGridmark::vsbLatSec_Change, &frmGridmark::txtLatSec_GotFocus},
        {&frmGridmark::vsbLongDeg_Scroll, &frmGridmark::vsbLongDeg_Change, &frmGridmark::txtLongDeg_GotFocus},
        {&frmGridmark::vsbLongMin_Scroll, &frmGridmark::vsbLongMin_Change, &frmGridmark::txtLongMin_GotFocus},
        {&frmGridmark::vsbLongSec_Scroll, &frmGridmark::vsbLongSec_Change, &frmGridmark::txtLongSec_GotFocus},
    }};
    for (std::size_t k = 0; k < Handlers.size(); ++k) {
        connect(vsb[k], &Dial::scrolled, this, Handlers[k].scroll);
        connect(vsb[k], &Dial::changed, this, Handlers[k].change);
        connect(txt[k], &ReadoutBox::gotFocus, this, Handlers[k].gotFocus);
    }

    connect(optNorth, &Option3D::chosen, this, &frmGridmark::optNorth_Click);
    connect(optSouth, &Option3D::chosen, this, &frmGridmark::optSouth_Click);
    connect(optWest, &Option3D::chosen, this, &frmGridmark::optWest_Click);
    connect(optEast, &Option3D::chosen, this, &frmGridmark::optEast_Click);

    connect(cmdDist, &CommandButton::clicked, this, &frmGridmark::cmdDist_Click);
    connect(cmdFindCoOrds, &CommandButton::clicked, this, &frmGridmark::cmdFindCoOrds_Click);

    // The context menu's own items and actTypeLocator are not listed, since buildContextMenu()
    // connects them; a second connection here would run their handlers twice.
    const std::pair<QAction *, Handler> menuItems[] = {
        {mnuSave, &frmGridmark::mnuSave_Click},         {mnuLoad, &frmGridmark::mnuLoad_Click},
        {mnuSaveExit, &frmGridmark::mnuSaveExit_Click}, {mnuExit, &frmGridmark::mnuExit_Click},
        {mnuCompass, &frmGridmark::mnuCompass_Click},   {mnuRotator, &frmGridmark::mnuRotator_Click},
        {mnuStationSettings, &frmGridmark::mnuStationSettings_Click},
        {mnuTurnAntenna, &frmGridmark::mnuTurnAntenna_Click},
        {mnuFollowTarget, &frmGridmark::mnuFollowTarget_Click},
        {mnuStopAntenna, &frmGridmark::mnuStopAntenna_Click},
        {mnuTurnLongPath, &frmGridmark::mnuTurnLongPath_Click},
        {mnuPositionFromGps, &frmGridmark::mnuPositionFromGps_Click},
        {mnuAbout, &frmGridmark::mnuAbout_Click},       {mnuInfo, &frmGridmark::mnuInfo_Click},
    };
    // triggered() comes from the user's choice and not from setChecked(), so the compass and
    // rotator handlers can set each other's check marks without calling one another.
    for (const auto &[action, handler] : menuItems)
        connect(action, &QAction::triggered, this, handler);
}

// A window can be shown many times. Form_Load() sets loaded_ as its first act, so a later show
// keeps the position on the dials instead of reading the start-up file again.
void frmGridmark::showEvent(QShowEvent *event)
{
    if (!loaded_)
        Form_Load();
    QMainWindow::showEvent(event);
}

// The Exit items pass through here too, because endProgram() calls close() before it quits.
// finder_ is null until the finder is first asked for.
void frmGridmark::closeEvent(QCloseEvent *event)
{
    // The finder never outlives the main window on screen, and no daemon's
    // connection outlives the program.
    if (finder_)
        finder_->hide();
    station_->close();
    QMainWindow::closeEvent(event);
}

// ------------------------------------------------------------ position entry

void frmGridmark::vsbLatDeg_Scroll() { scrollDial(LatDegPart); }
void frmGridmark::vsbLatMin_Scroll() { scrollDial(LatMinPart); }
void frmGridmark::vsbLatSec_Scroll() { scrollDial(LatSecPart); }
void frmGridmark::vsbLongDeg_Scroll() { scrollDial(LongDegPart); }
void frmGridmark::vsbLongMin_Scroll() { scrollDial(LongMinPart); }
void frmGridmark::vsbLongSec_Scroll() { scrollDial(LongSecPart); }

// A change runs through changeDial(), which calls the same dial's _Scroll handler, so it does all
// that a scroll does and a little more.
void frmGridmark::vsbLatDeg_Change() { changeDial(LatDegPart); }
void frmGridmark::vsbLatMin_Change() { changeDial(LatMinPart); }
void frmGridmark::vsbLatSec_Change() { changeDial(LatSecPart); }
void frmGridmark::vsbLongDeg_Change() { changeDial(LongDegPart); }
void frmGridmark::vsbLongMin_Change() { changeDial(LongMinPart); }
void frmGridmark::vsbLongSec_Change() { changeDial(LongSecPart); }

void frmGridmark::txtLatDeg_GotFocus() { passFocusToDial(LatDegPart); }
void frmGridmark::txtLatMin_GotFocus() { passFocusToDial(LatMinPart); }
void frmGridmark::txtLatSec_GotFocus() { passFocusToDial(LatSecPart); }
void frmGridmark::txtLongDeg_GotFocus() { passFocusToDial(LongDegPart); }
void frmGridmark::txtLongMin_GotFocus() { passFocusToDial(LongMinPart); }
void frmGridmark::txtLongSec_GotFocus() { passFocusToDial(LongSecPart); }

void frmGridmark::optNorth_Click() { hemisphereClicked(); }
void frmGridmark::optSouth_Click() { hemisphereClicked(); }
void frmGridmark::optWest_Click() { hemisphereClicked(); }
void frmGridmark::optEast_Click() { hemisphereClicked(); }

// Writes the read-out first and then the locator, which in distance mode also renews the distance
// and bearing. Form_Load() calls this directly for dials that stay at 0.
void frmGridmark::scrollDial(PositionPart dial)
{
    // The dial's value follows a dragged thumb, so this serves a scroll and a
    // change alike.
    txt[dial]->setText(QString::number(vsb[dial]->value()));
    UpdateLocator();
}

// Unlike a scroll, a change also blanks the status line and enables the read-out again. Code that
// wants a status text to stay must set it after the dials, as mnuLoad_Click() does.
void frmGridmark::changeDial(PositionPart dial)
{
    static constexpr std::array<Handler, PositionPartCount> Scroll{
        &frmGridmark::vsbLatDeg_Scroll,  &frmGridmark::vsbLatMin_Scroll,  &frmGridmark::vsbLatSec_Scroll,
        &frmGridmark::vsbLongDeg_Scroll, &frmGridmark::vsbLongMin_Scroll, &frmGridmark::vsbLongSec_Scroll,
    };
    // The line may name the loaded location file, and the dials no longer show that file's
    // position.
    lblStatus->setCaption(QString());
    txt[dial]->setEnabled(true);
    (this->*Scroll[dial])();
}

// The read-outs take no typing: a click on one moves the focus to its dial, where the value can be
// changed.
void frmGridmark::passFocusToDial(PositionPart dial)
{
    // The dial takes the focus before the box is disabled: a disabled box
    // that still held the focus would hand it down the Tab chain, and it
    // could land on another read-out box and disable that one too.
    vsb[dial]->setFocus(Qt::OtherFocusReason);
    // The box stays disabled until its dial next changes, when changeDial() enables it.
    txt[dial]->setEnabled(false);
}

// Serves all four options, since UpdateLocator() reads the hemispheres afresh. There is no
// read-out to write, so this is changeDial() without its box.
void frmGridmark::hemisphereClicked()
{
    lblStatus->setCaption(QString());
    UpdateLocator();
}

// The hemisphere travels in flags beside the numbers: 29°39'35"S gives 29, 39, 35 and South true.
DmsPosition frmGridmark::positionOnDials() const
{
    DmsPosition position;
    position.LatDeg = static_cast<std::int16_t>(vsb[LatDegPart]->value());
    position.LatMin = static_cast<std::int16_t>(vsb[LatMinPart]->value());
    position.LatSec = static_cast<std::int16_t>(vsb[LatSecPart]->value());
    position.South = optSouth->isSelected();
    position.LongDeg = static_cast<std::int16_t>(vsb[LongDegPart]->value());
    position.LongMin = static_cast<std::int16_t>(vsb[LongMinPart]->value());
    position.LongSec = static_cast<std::int16_t>(vsb[LongSecPart]->value());
    position.West = optWest->isSelected();
    return position;
}

// Each assignment that changes a dial sends its own notification, so the locator passes through
// mixed positions on the way and is right once the last option is selected.
void frmGridmark::setPositionOnDials(const DmsPosition &position)
{
    // In the order of PositionPart, because the loop uses the same index for the dials.
    const std::array<int, PositionPartCount> values{position.LatDeg,  position.LatMin,  position.LatSec,
                                                    position.LongDeg, position.LongMin, position.LongSec};
    for (int i = 0; i < PositionPartCount; ++i)
        vsb.at(i)->assign(values.at(i));
    (position.South ? optSouth : optNorth)->select();
    (position.West ? optWest : optEast)->select();
}

QString frmGridmark::locatorOnDials() const
{
    return QString::fromStdString(EncodeLocator(positionOnDials()));
}

// Every dial and hemisphere change ends here. In distance mode the dials are the target, so the
// caption gets "To " and the figures are worked out again from the fixed home.
void frmGridmark::UpdateLocator()
{
    const QString text = locatorOnDials();

    if (DistanceMode)
        lblMH->setCaption(QStringLiteral("To ") + text);
    else
        lblMH->setCaption(text);
    if (DistanceMode)
        ComputeDistanceBearing();
}

// ------------------------------------------------------------ distance mode

void frmGridmark::cmdDist_Click()
{
    // The button's caption decides the direction: the first branch enters distance mode with the
    // dials' position as home, the second leaves it.
    if (cmdDistShows(DistanceCaption)) {
        cmdDist->setCaption(QString::fromLatin1(CancelCaption));
        lblFrom->setFontSize(13.5);
        lblFrom->setBold(true);
        // Taken while DistanceMode is still false, so the caption is the bare locator: JO62QM
        // gives "From JO62QM", with no "To " inside.
        lblFrom->setCaption(QStringLiteral("From ") + lblMH->caption());
        lblFrom->show();
        for (QWidget *shown : Widgets{lblDist, lblBear, lblMiles, lblDistance, lblBearing, gagDeg, lblN, lblS, lblW, lblE})
            shown->show();
        // This label belongs to the rotator's look. mnuRotator_Click() shows it when the look is
        // chosen after distance mode began.
        if (mnuRotator->isChecked())
            lblSR->show();
        // The file name describes the home from now on, so it moves there before the status line
        // is blanked for the target.
        lblFileFrom->setCaption(lblStatus->caption());
        lblStatus->setCaption(QString());
        lblLatLong->show();
        cmdFindCoOrds->hide();
        lblLatLong->setCaption(homePositionText(positionOnDials()));
        // Kept for mnuCopyDistance_Click(), because the dials will move on to the target.
        homeLocator_ = locatorOnDials();
        // Set before the sums: they end in UpdateDial(), which gives the station a bearing only in
        // distance mode.
        DistanceMode = true;
        // The seconds dial is left out, so a home of 29°39'35" counts as 29°39'. GreatCircle()
        // treats the target alike, and both ends are measured on the same footing.
        HomeLat = WholeMinuteDegrees(vsb[LatDegPart]->value(), vsb[LatMinPart]->value(), optSouth->isSelected());
        HomeLong = WholeMinuteDegrees(vsb[LongDegPart]->value(), vsb[LongMinPart]->value(), optWest->isSelected());
        ComputeDistanceBearing();
        for (QAction *item : {mnuTurnAntenna, mnuStopAntenna, mnuTurnLongPath})
            item->setEnabled(true);
    } else {
        cmdDist->setCaption(QString::fromLatin1(DistanceCaption));
        for (QWidget *hidden : Widgets{lblSR, lblFrom, lblDist, lblBear, lblDistance, lblBearing, lblMiles})
            hidden->hide();
        lblStatus->setCaption(QString());
        lblFileFrom->setCaption(QString());
        for (QWidget *hidden : Widgets{lblLatLong, gagDeg, lblN, lblS, lblW, lblE})
            hidden->hide();
        cmdFindCoOrds->show();
        // Cleared before UpdateLocator(), which would otherwise keep the "To " and work out the
        // distance once more.
        DistanceMode = false;
        UpdateLocator();
        // The antenna follows distance mode's bearing: no mode, no rotator.
        for (QAction *item : {mnuTurnAntenna, mnuStopAntenna, mnuTurnLongPath})
            item->setEnabled(false);
        station_->closeRotator();
    }
}

QString frmGridmark::homePositionText(const DmsPosition &home) const
{
    // The third figure is in ticks, not seconds. Home counts at whole minutes, so it is 0.
    const auto text = [](int degrees, int minutes, char hemisphere) {
        return QString::fromStdString(FormatAngle({degrees, minutes, 0, hemisphere}, HomeStyle).str());
    };
    return text(home.LatDeg, home.LatMin, home.South ? 'S' : 'N') + u' '
           + text(home.LongDeg, home.LongMin, home.West ? 'W' : 'E');
}

void frmGridmark::ComputeDistanceBearing()
{
    // GreatCircle takes the target at whole minutes: the seconds play no part.
    const GreatCircleResult result = GreatCircle(HomeLat, HomeLong, positionOnDials());

    lblDistance->setCaption(numberText(result.km) + QStringLiteral(" Km."));
    lblBearing->setCaption(numberText(result.bearing) + QStringLiteral(" deg."));
    // Kept without the " deg." of the label, because dialBearingValue() reads it back as a number.
    // It must be set before UpdateDial() below.
    DialBearing = numberText(result.bearing);
    // Rounded to the nearest whole mile, halves away from zero: 99.5 shows as 100.
    lblMiles->setCaption(numberText(std::llround(result.miles)) + QStringLiteral(" Miles."));
    UpdateDial();
}

// The finder is made at the first request and then reused, so it keeps its state between openings;
// closing the main window only hides it.
void frmGridmark::cmdFindCoOrds_Click()
{
    if (!finder_)
        finder_ = std::make_unique<frmFindLatLong>(platform_);
    finder_->show();
    // show() does nothing for a finder already open behind another window, so it is also raised
    // and given the focus.
    finder_->raise();
    finder_->activateWindow();
}

// ------------------------------------------------------------ bearing dial

void frmGridmark::UpdateDial()
{
    // Each look turns the bearing into a needle position with its own needleValue(), so a change
    // of look must be followed by this method.
    const int bearing = dialBearingValue();
    if (mnuCompass->isChecked())
        gagDeg->setValue(CompassBearing.needleValue(bearing));
    if (mnuRotator->isChecked())
        gagDeg->setValue(RotatorBearing.needleValue(bearing));
    // The station hears of every bearing shown, to compare the antenna with it.
    station_->showBearing(DistanceMode ? std::optional<int>(bearing) : std::nullopt,
                          mnuRotator->isChecked() ? RotatorBearing.needleValue : CompassBearing.needleValue);
}

int frmGridmark::dialBearingValue() const
{
    // Text that is no number, an empty one included, reads as 0, so the needle has a value before
    // the first calculation.
    return DialBearing.trimmed().toInt();
}

bool frmGridmark::cmdDistShows(const char *caption) const
{
    return cmdDist->caption() == QLatin1String(caption);
}

// Returns false only when the picture is missing during start-up, and then before the look, the
// place or any letter has changed.
bool frmGridmark::applyLook(const BearingLook &look)
{
    // Only the program's data folder: a picture of the same name in the
    // folder the user starts from must not take the face's place.
    const bool loaded = gagDeg->loadPicture(QString::fromLatin1(look.dial.picture), {dataDir_});
    // At start-up a missing face skips the rest, as every start-up failure
    // does; from the menu the look applies all the same, so the needle
    // always matches the check mark.
    if (!loaded && startingUp_)
        return false;
    gagDeg->setLook(look.dial);
    gagDeg->move(twipsPoint(look.left, look.top));
    // The rotator's settings name the window's light yellow; the compass
    // keeps the one the dial was made with, which is the same.
    gagDeg->setBackgroundColour(LightYellow);
    moveLetter(lblW, look.w);
    moveLetter(lblN, look.n);
    moveLetter(lblE, look.e);
    moveLetter(lblS, look.s);
    moveLetter(lblSR, look.sr);
    return true;
}

// Form_Load() calls this too, which makes the compass the look at start-up. The check marks come
// first because UpdateDial() chooses the scale by them.
void frmGridmark::mnuCompass_Click()
{
    mnuCompass->setChecked(true);
    mnuRotator->setChecked(false);
    lblSR->hide();
    // Only start-up can end here, and Form_Load() calls UpdateDial() itself straight afterwards.
    if (!applyLook(CompassBearing))
        return;
    UpdateDial();
}

// The result of applyLook() can be ignored here: start-up chooses the compass, and from the menu
// the look applies even without its picture.
void frmGridmark::mnuRotator_Click()
{
    mnuRotator->setChecked(true);
    mnuCompass->setChecked(false);
    applyLook(RotatorBearing);
    // Outside distance mode the dial and its letters are hidden, so this one waits for
    // cmdDist_Click() to show it.
    if (cmdDistShows(CancelCaption))
        lblSR->show();
    UpdateDial();
}

} // namespace gridmark
