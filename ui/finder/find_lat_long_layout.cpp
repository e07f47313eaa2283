// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/finder/find_lat_long.h"

#include "ui/finder/character_dial_accessible.h"

#include "core/locator.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/label.h"
#include "ui/widgets/twips.h"

#include <QPalette>

namespace gridmark {
namespace {

// Where the window stands on the screen and the size of its client area.
constexpr int WindowLeft = 3615; // twips, outer top-left corner
constexpr int WindowTop = 1335;  // twips
constexpr int ClientWidth = 2085;  // twips
constexpr int ClientHeight = 3765; // twips
constexpr double WindowFontPoints = 8.25;
const QString Face = QStringLiteral("MS Sans Serif");

// The three read-out labels: blue bold text on light yellow, centred,
// auto-sizing, with a single border. Sizes are those of the captions here,
// which the load handler replaces before the first showing.
struct LabelRow {
    const char *name;
    const char *caption;
    int left, top, width, height; // twips
    double points;
    const char *description;
};
constexpr LabelRow LocatorLabel{"lblGrid", "KG50EI", 360, 180, 1395, 465, 18, "Locator"};
constexpr LabelRow LongitudeLabel{"lblLong", "30-24-00E", 360, 2460, 1335, 330, 12, "Corner longitude"};
constexpr LabelRow LatitudeLabel{"lblLat", "29-39-35S", 360, 2880, 1335, 330, 12, "Corner latitude"};

// The six character dials side by side in locator order; the values are
// character codes from the locator's alphabet, the first character at the
// top.
struct DialRow {
    const char *name;
    int left; // twips
    const char *accessibleName;
};
constexpr int DialTop = 840;     // twips
constexpr int DialWidth = 255;   // twips
constexpr int DialHeight = 1515; // twips
constexpr int DialStep = 1;      // one character for an arrow and for the trough
constexpr std::array<DialRow, LocatorLength> Dials{{
    {"vsbC1", 180, "Longitude field"},
    {"vsbC2", 480, "Latitude field"},
    {"vsbC3", 780, "Longitude square"},
    {"vsbC4", 1080, "Latitude square"},
    {"vsbC5", 1380, "Longitude subsquare"},
    {"vsbC6", 1680, "Latitude subsquare"},
}};

struct ButtonRow {
    const char *name;
    const char *caption;
    int left, top, width, height; // twips
};
constexpr ButtonRow ReturnButton{"cmdReturn", "Return", 420, 3300, 1275, 375};

Label *makeLabel(const LabelRow &row, QWidget *parent)
{
    auto *label = new Label(QString::fromLatin1(row.caption), parent);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setAccessibleDescription(QString::fromLatin1(row.description));
    // The font comes first: an auto-sizing label measures its caption with it.
    label->setFont(layoutFont(Face, row.points, true));
    label->setColours(ResultBlue, LightYellow);
    label->setSingleBorder(true);
    label->place(row.left, row.top, row.width, row.height, Qt::AlignCenter, Label::Sizing::Auto);
    return label;
}

} // namespace

void frmFindLatLong::buildLayout()
{
    setObjectName(QStringLiteral("frmFindLatLong"));
    // A fixed client area: nothing here follows a change of size, so the
    // title bar offers only closing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Find LatLong"));
    // The finder never keeps the program alive once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setPalette(windowPalette());
    setAutoFillBackground(true);
    setFont(layoutFont(Face, WindowFontPoints));
    setFixedSize(twipsSize(ClientWidth, ClientHeight));
    move(twipsPoint(WindowLeft, WindowTop));

    // Created top to bottom, which is also the Tab sequence of the controls
    // that take the focus.
    lblGrid = makeLabel(LocatorLabel, this);

    for (std::size_t k = 0; k < Dials.size(); ++k) {
        const DialRow &row = Dials[k];
        auto *dial = new Dial(this);
        // Its value is a character code: a screen reader hears the character.
        // Marked first, before anything asks for its accessible interface.
        MarkAsCharacterDial(dial);
        dial->setObjectName(QString::fromLatin1(row.name));
        dial->setAccessibleName(QString::fromLatin1(row.accessibleName));
        keepDefaultColours(dial);
        dial->setGeometry(twipsRect(row.left, DialTop, DialWidth, DialHeight));
        dial->setRange(LocatorMinChar[k], LocatorMaxChar[k]);
        dial->setSteps(DialStep, DialStep);
        dial->assign(LocatorMinChar[k]);
        vsbC[k] = dial;
    }

    lblLong = makeLabel(LongitudeLabel, this);
    lblLat = makeLabel(LatitudeLabel, this);

    cmdReturn = new CommandButton(QString::fromLatin1(ReturnButton.caption), this);
    cmdReturn->setObjectName(QString::fromLatin1(ReturnButton.name));
    keepDefaultColours(cmdReturn);
    // The button shows the window's font, as a control that sets none of its own.
    cmdReturn->setFont(font());
    cmdReturn->setGeometry(
        twipsRect(ReturnButton.left, ReturnButton.top, ReturnButton.width, ReturnButton.height));

    QWidget *previous = vsbC.front();
    for (std::size_t k = 1; k < vsbC.size(); ++k) {
        setTabOrder(previous, vsbC[k]);
        previous = vsbC[k];
    }
    setTabOrder(previous, cmdReturn);
    // The first showing starts on the longitude field dial.
    vsbC.front()->setFocus();
}

} // namespace gridmark
