// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "core/position_ranges.h"
#include "ui/main/window_tables.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/frame3d.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/readout_box.h"
#include "ui/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace gridmark {
namespace {

// The client area's top-left corner on the screen, and its size.
constexpr int ClientLeft = 1470;   // twips
constexpr int ClientTop = 1215;    // twips
constexpr int ClientWidth = 6495;  // twips
constexpr int ClientHeight = 4875; // twips

const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Arial = QStringLiteral("Arial");

struct FontChoice {
    const QString *face = nullptr; // none: the window's own font
    double points = 0;
    bool bold = false;
};
const FontChoice DefaultFont{};
const FontChoice LocatorFont{&SansSerif, 13.5, true};
const FontChoice StatusFont{&SansSerif, 12, false};
const FontChoice HomeFont{&Arial, 8.25, false};
const FontChoice ResultFont{&Arial, 12, false};
// The station's state lines, small as the home position beside the locator.
const FontChoice &StationFont = HomeFont;

// How a label starts. A hidden one placed while hidden is shaped only when
// it first shows; the compass letters are fitted at once all the same, as
// the looks keep a letter's Left from where it stands.
enum class AtStart { Shown, Hidden, HiddenFitted };

struct LabelRow {
    Label *frmGridmark::*member;
    const char *name;
    const char *caption;
    int left, top, width, height; // twips
    FontChoice font;
    Qt::Alignment alignment;
    Label::Sizing sizing;
    AtStart start;
    const char *description;
};

constexpr auto Auto = Label::Sizing::Auto;
constexpr auto Fixed = Label::Sizing::Fixed;
constexpr auto Shown = AtStart::Shown;
constexpr auto Hidden = AtStart::Hidden;
constexpr auto HiddenFitted = AtStart::HiddenFitted;


struct ButtonRow {
    CommandButton *frmGridmark::*member;
    const char *name;
    const char *caption;
    int left, top, width, height; // twips
    FontChoice font;
    const char *description;
};

// The two large frames and, inside each, the captionless hemisphere frame.
struct FrameRow {
    Frame3D *frmGridmark::*member;
    Frame3D *frmGridmark::*container; // null: the window
    const char *name;
    const char *caption;
    int left, top, width, height; // twips
    bool blackText;
    const char *accessibleName;   // for a frame without a caption
};

// One column of a large frame: heading, read-out box and dial, top to
// bottom, in PositionPart order; each dial's range is its part's. The
// latitude and longitude columns differ only in the degrees column's Left.
struct ColumnRow {
    const char *heading;   // heading label's name
    const char *readout;   // read-out box's name
    const char *dial;      // dial's name
    const char *caption;
    int textLeft;          // twips, heading and read-out
    int dialLeft;          // twips
    const char *accessibleName;
};
constexpr int HeadingTop = 270, HeadingWidth = 870, HeadingHeight = 225;   // twips
constexpr int ReadoutTop = 540, ReadoutWidth = 870, ReadoutHeight = 280;   // twips
constexpr int DialTop = 945, DialWidth = 250, DialHeight = 1500;           // twips
constexpr int SmallStep = 1, LargeStep = 10;
constexpr std::array<ColumnRow, PositionPartCount> Columns{{
    {"lblLatDeg", "txtLatDeg", "vsbLatDeg", "Degrees", 120, 445, "Latitude degrees"},
    {"lblLatMin", "txtLatMin", "vsbLatMin", "Minutes", 1080, 1390, "Latitude minutes"},
    {"lblLatSec", "txtLatSec", "vsbLatSec", "Seconds", 2025, 2335, "Latitude seconds"},
    {"lblLongDeg", "txtLongDeg", "vsbLongDeg", "Degrees", 135, 445, "Longitude degrees"},
    {"lblLongMin", "txtLongMin", "vsbLongMin", "Minutes", 1080, 1390, "Longitude minutes"},
    {"lblLongSec", "txtLongSec", "vsbLongSec", "Seconds", 2025, 2335, "Longitude seconds"},
}};

// Only the latitude seconds box stays a Tab stop; the focus handler sends
// the focus on to the dial wherever it comes from.
constexpr std::array<bool, PositionPartCount> ReadoutIsTabStop{false, false, true, false, false, false};

struct OptionRow {
    Option3D *frmGridmark::*member;
    Frame3D *frmGridmark::*frame;
    const char *name;
    const char *caption;
    int left, top, width, height; // twips
    bool selected;
    bool blackText;
};

// The Tab key's order; the controls that are not Tab stops are passed over.
const char *const TabSequence[] = {
    "optSouth", "txtLongSec", "vsbLatDeg", "vsbLatMin", "vsbLatSec", "vsbLongDeg",
    "vsbLongMin", "vsbLongSec", "optEast", "cmdDist", "optNorth", "txtLongMin",
    "txtLongDeg", "txtLatSec", "txtLatMin", "txtLatDeg", "optWest", "cmdFindCoOrds",
};

// A control that names no face keeps the client area's font, which it
// inherits: setting the same font again costs a font change event apiece.
void setFontOf(QWidget *control, const FontChoice &choice)
{
    if (choice.face)
        control->setFont(layoutFont(*choice.face, choice.points, choice.bold));
}

// Every option is a Tab stop of its own, as the Tab sequence lists them; Qt
// would leave only the option last focused in each frame one.
class TabStopOption final : public Option3D {
public:
    using Option3D::Option3D;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        Option3D::focusInEvent(event);
        for (QWidget *sibling : parentWidget()->findChildren<Option3D *>(Qt::FindDirectChildrenOnly))
            sibling->setFocusPolicy(Qt::StrongFocus);
    }
};

void setBlackText(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

} // namespace

void frmGridmark::buildLayout()
{
    // Containers before what they hold; the window's labels and the bearing
    // dial last, so they stand above the frames.
    QWidget *client = buildClientArea();
    buildButtons(client);
    buildFrames(client);
    buildColumns();
    buildOptions();
    buildWindowLabels(client);
    buildBearingDial(client);
}

QWidget *frmGridmark::buildClientArea()
{
    setObjectName(QStringLiteral("frmGridmark"));
    setWindowTitle(QStringLiteral("Gridmark Locator"));

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setPalette(windowPalette());
    client->setAutoFillBackground(true);
    client->setFont(defaultControlFont());
    client->setFixedSize(twipsSize(ClientWidth, ClientHeight));
    setCentralWidget(client);
    return client;
}

// Each table names the members it fills, so it lives in a member function,
// where the members can be reached.

void frmGridmark::buildButtons(QWidget *client)
{
    static const ButtonRow Buttons[] = {
        {&frmGridmark::cmdFindCoOrds, "cmdFindCoOrds", "Find Co-ords", 120, 60, 1215, 375, DefaultFont,
         "Open the locator finder"},
        {&frmGridmark::cmdDist, "cmdDist", DistanceCaption, 120, 420, 1215, 375, FontChoice{&SansSerif, 9.75, true},
         "Switch distance mode on or off"},
    };
    for (const ButtonRow &row : Buttons) {
        auto *button = new CommandButton(QString::fromLatin1(row.caption), client);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setAccessibleDescription(QString::fromLatin1(row.description));
        keepDefaultColours(button);
        setFontOf(button, row.font);
        button->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
        this->*row.member = button;
    }
}

void frmGridmark::buildFrames(QWidget *client)
{
    static const FrameRow Frames[] = {
        {&frmGridmark::fraLatitude, nullptr, "fraLatitude", "Latitude", 135, 855, 3045, 3120, false, nullptr},
        {&frmGridmark::fraLongitude, nullptr, "fraLongitude", "Longitude", 3300, 855, 3045, 3120, true, nullptr},
        {&frmGridmark::fraNorSou, &frmGridmark::fraLatitude, "fraNorSou", "", 135, 2460, 2760, 510, true,
         "Latitude hemisphere"},
        {&frmGridmark::fraEastWest, &frmGridmark::fraLongitude, "fraEastWest", "", 120, 2460, 2760, 510, true,
         "Longitude hemisphere"},
    };
    for (const FrameRow &row : Frames) {
        QWidget *container = row.container ? static_cast<QWidget *>(this->*row.container) : client;
        auto *frame = new Frame3D(QString::fromLatin1(row.caption), container);
        frame->setObjectName(QString::fromLatin1(row.name));
        if (row.accessibleName)
            frame->setAccessibleName(QString::fromLatin1(row.accessibleName));
        if (row.blackText)
            setBlackText(frame);
        frame->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
        this->*row.member = frame;
    }
}

void frmGridmark::buildColumns()
{
    // Headings and read-outs keep the client area's font, inherited.
    const QColor defaultText = windowPalette().color(QPalette::WindowText);
    for (int k = 0; k < PositionPartCount; ++k) {
        const ColumnRow &row = Columns.at(k);
        Frame3D *frame = k < LongDegPart ? fraLatitude : fraLongitude;

        auto *heading = new Label(QString::fromLatin1(row.caption), frame);
        heading->setObjectName(QString::fromLatin1(row.heading));
        heading->setAccessibleDescription(QString::fromLatin1(row.accessibleName) + QStringLiteral(" heading"));
        heading->setColours(defaultText, LightYellow);
        heading->setSingleBorder(true);
        heading->place(row.textLeft, HeadingTop, HeadingWidth, HeadingHeight, Qt::AlignHCenter, Fixed);
        lblHeading.at(k) = heading;

        auto *readout = new ReadoutBox(frame);
        readout->setObjectName(QString::fromLatin1(row.readout));
        readout->setAccessibleName(QString::fromLatin1(row.accessibleName) + QStringLiteral(" read-out"));
        readout->setGeometry(twipsRect(row.textLeft, ReadoutTop, ReadoutWidth, ReadoutHeight));
        if (!ReadoutIsTabStop.at(k))
            readout->setFocusPolicy(Qt::ClickFocus);
        txt.at(k) = readout;

        auto *dial = new Dial(frame);
        dial->setObjectName(QString::fromLatin1(row.dial));
        dial->setAccessibleName(QString::fromLatin1(row.accessibleName));
        keepDefaultColours(dial);
        dial->setGeometry(twipsRect(row.dialLeft, DialTop, DialWidth, DialHeight));
        dial->setRange(PositionRanges.at(k).min, PositionRanges.at(k).max);
        dial->setSteps(SmallStep, LargeStep);
        vsb.at(k) = dial;
    }
}

void frmGridmark::buildOptions()
{
    static const OptionRow Options[] = {
        {&frmGridmark::optNorth, &frmGridmark::fraNorSou, "optNorth", "North", 360, 210, 735, 195, false, false},
        {&frmGridmark::optSouth, &frmGridmark::fraNorSou, "optSouth", "South", 1680, 210, 780, 195, true, true},
        {&frmGridmark::optWest, &frmGridmark::fraEastWest, "optWest", "West", 270, 210, 780, 195, false, false},
        {&frmGridmark::optEast, &frmGridmark::fraEastWest, "optEast", "East", 1710, 210, 645, 195, true, false},
    };
    // The options keep the client area's font, inherited.
    for (const OptionRow &row : Options) {
        Option3D *option = new TabStopOption(QString::fromLatin1(row.caption), this->*row.frame);
        option->setObjectName(QString::fromLatin1(row.name));
        if (row.blackText)
            setBlackText(option);
        option->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
        if (row.selected)
            option->select();
        this->*row.member = option;
    }
}

void frmGridmark::buildWindowLabels(QWidget *client)
{
    // Labels on the window itself, all blue on light yellow. The captions of
    // blanks hold the places until distance mode or a load writes them.
    static const LabelRow WindowLabels[] = {
        {&frmGridmark::lblFrom, "lblFrom", "        ", 2460, 60, 735, 360, LocatorFont, Qt::AlignRight, Auto, Hidden,
         "Home locator"},
        {&frmGridmark::lblMH, "lblMH", "     ", 2715, 450, 480, 360, LocatorFont, Qt::AlignRight, Auto, Shown,
         "Grid locator"},
        {&frmGridmark::lblFileFrom, "lblFileFrom", "      ", 3380, 100, 360, 300, StatusFont, Qt::AlignLeft, Auto, Shown,
         "Location file of the home point"},
        {&frmGridmark::lblStatus, "lblStatus", "     ", 3380, 495, 300, 300, StatusFont, Qt::AlignLeft, Auto, Shown,
         "Location file loaded"},
        {&frmGridmark::lblLatLong, "lblLatLong", "   ", 6180, 180, 135, 210, HomeFont, Qt::AlignRight, Auto, Hidden,
         "Home latitude and longitude"},

        {&frmGridmark::lblDist, "lblDist", "Distance :", 2160, 4095, 1050, 270, ResultFont, Qt::AlignLeft, Auto, Hidden,
         "Distance heading"},
        {&frmGridmark::lblDistance, "lblDistance", "km", 3300, 4095, 315, 270, ResultFont, Qt::AlignLeft, Auto, Hidden,
         "Distance in kilometres"},
        {&frmGridmark::lblMiles, "lblMiles", "Miles", 4680, 4095, 555, 270, ResultFont, Qt::AlignLeft, Auto, Hidden,
         "Distance in miles"},
        {&frmGridmark::lblBear, "lblBear", "Bearing :", 2280, 4440, 945, 270, ResultFont, Qt::AlignLeft, Auto, Hidden,
         "Bearing heading"},
        {&frmGridmark::lblBearing, "lblBearing", "deg", 3300, 4440, 405, 270, ResultFont, Qt::AlignLeft, Auto, Hidden,
         "Bearing in degrees"},
        {&frmGridmark::lblN, "lblN", "N", 1200, 3960, 165, 195, DefaultFont, Qt::AlignHCenter, Auto, HiddenFitted, "North"},
        {&frmGridmark::lblW, "lblW", "W", 720, 4320, 210, 195, DefaultFont, Qt::AlignHCenter, Auto, HiddenFitted, "West"},
        {&frmGridmark::lblE, "lblE", "E", 1620, 4320, 165, 195, DefaultFont, Qt::AlignHCenter, Auto, HiddenFitted, "East"},
        {&frmGridmark::lblS, "lblS", "S", 1200, 4680, 165, 195, DefaultFont, Qt::AlignHCenter, Auto, HiddenFitted, "South"},
        {&frmGridmark::lblSR, "lblSR", "S", 1860, 4320, 195, 195, DefaultFont, Qt::AlignHCenter, Fixed, Hidden,
         "South, right end"},

        // The station's lines, clear of the results: the antenna's heading
        // and the GPS at the top right, under the home point; the rotator's
        // state in the bottom right corner beside the bearing, in two lines
        // for its longest words.
        {&frmGridmark::lblAntennaHeading, "lblAntennaHeading", "", 4815, 390, 1500, 210, StationFont, Qt::AlignRight,
         Auto, Hidden, "Antenna heading"},
        {&frmGridmark::lblGps, "lblGps", "", 4815, 615, 1500, 210, StationFont, Qt::AlignRight, Auto, Hidden,
         "GPS state"},
        {&frmGridmark::lblAntenna, "lblAntenna", "", 4440, 4440, 1935, 435, StationFont,
         Qt::AlignRight | Qt::AlignTop, Fixed, Hidden, "Antenna rotator state"},
    };
    for (const LabelRow &row : WindowLabels) {
        auto *label = new Label(QString::fromLatin1(row.caption), client);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setAccessibleDescription(QString::fromLatin1(row.description));
        // The font comes first: an auto-sizing label measures its caption with it.
        setFontOf(label, row.font);
        label->setColours(ResultBlue, LightYellow);
        if (row.start == Hidden)
            label->hide();
        label->place(row.left, row.top, row.width, row.height, row.alignment, row.sizing);
        label->setVisible(row.start == Shown);
        this->*row.member = label;
    }
    lblAntenna->setWordWrap(true);
}

void frmGridmark::buildBearingDial(QWidget *client)
{
    // Made in the compass look, in the compass place; the Options menu's
    // looks move it from there.
    gagDeg = new NeedleDial(client);
    gagDeg->setObjectName(QStringLiteral("gagDeg"));
    gagDeg->setAccessibleName(QStringLiteral("Bearing dial"));
    gagDeg->setBackgroundColour(LightYellow);
    gagDeg->setGeometry(twipsRect(CompassBearing.left, CompassBearing.top, CompassBearing.dial.widthTwips,
                                  CompassBearing.dial.heightTwips));
    gagDeg->hide();
}

void frmGridmark::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    const auto item = [](QMenu *menu, const char *name, const char *caption) {
        QAction *action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    QMenu *mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSave = item(mnuFile, "mnuSave", "Save");
    mnuLoad = item(mnuFile, "mnuLoad", "Load");
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSep"));
    mnuSaveExit = item(mnuFile, "mnuSaveExit", "Save + Exit");
    mnuExit = item(mnuFile, "mnuExit", "E&xit");

    QMenu *mnuOptions = bar->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuCompass = item(mnuOptions, "mnuCompass", "Compass");
    mnuRotator = item(mnuOptions, "mnuRotator", "Rotator Dial");
    // Not an action group: the two handlers set both check marks themselves.
    mnuCompass->setCheckable(true);
    mnuRotator->setCheckable(true);
    // The station after the looks. Turning follows distance mode's bearing,
    // so it waits for distance mode.
    // Each item after the separator has an access key of its own.
    mnuOptions->addSeparator()->setObjectName(QStringLiteral("mnuStationSep"));
    mnuStationSettings = item(mnuOptions, "mnuStationSettings", "Station &Settings...");
    mnuTurnAntenna = item(mnuOptions, "mnuTurnAntenna", "&Turn Antenna");
    mnuTurnAntenna->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuFollowTarget = item(mnuOptions, "mnuFollowTarget", "&Follow Target");
    mnuFollowTarget->setCheckable(true);
    mnuStopAntenna = item(mnuOptions, "mnuStopAntenna", "Stop &Antenna");
    mnuTurnLongPath = item(mnuOptions, "mnuTurnLongPath", "Turn Antenna &Long Path");
    mnuTurnLongPath->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    for (QAction *turning : {mnuTurnAntenna, mnuStopAntenna, mnuTurnLongPath})
        turning->setEnabled(false);
    mnuPositionFromGps = item(mnuOptions, "mnuPositionFromGps", "Position from &GPS");
    mnuPositionFromGps->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    actTypeLocator = item(mnuOptions, "actTypeLocator", "T&ype Locator...");
    actTypeLocator->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // Follow Target's check mark is read from the settings only when
    // shown, so that start-up reads no settings.
    connect(mnuOptions, &QMenu::aboutToShow, this, &frmGridmark::mnuOptions_Popup);

    // Commands on the menu bar itself, without a drop-down.
    mnuAbout = bar->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    mnuInfo = bar->addAction(QStringLiteral("&Info"));
    mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
}

void frmGridmark::setTabSequence()
{
    // One walk over the controls, not one search of the whole window a name.
    QHash<QString, QWidget *> byName;
    for (QWidget *control : centralWidget()->findChildren<QWidget *>())
        byName.insert(control->objectName(), control);
    QWidget *previous = nullptr;
    for (const char *name : TabSequence) {
        QWidget *widget = byName.value(QString::fromLatin1(name));
        Q_ASSERT(widget);
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    // The first control of the sequence holds the focus when the window opens.
    optSouth->setFocus();
}

void frmGridmark::placeWindow()
{
    // Nothing follows a change of size, so the window keeps the size of its
    // client area plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    // The client area, not the frame, stands at the given place: the menu
    // bar sits above it.
    const QPoint clientOffset = centralWidget()->mapTo(this, QPoint(0, 0));
    setGeometry(QRect(twipsPoint(ClientLeft, ClientTop) - clientOffset, size()));
}

} // namespace gridmark
