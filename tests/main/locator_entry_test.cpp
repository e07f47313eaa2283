// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/readout_box.h"
#include "ui/widgets/twips.h"

#include "tests/support/main_window_controls.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// Locators copied, pasted and typed in the main window: the context menu
// opened by real right-clicks and the Menu key, the keys pressed on the
// focused control, the clipboard and the text box through the stand-in.

using namespace gridmark;

namespace {

// How the user asks for a locator: the key, the context menu's item, or the text box.
enum class Way { CtrlV, PasteItem, CtrlL };
enum class Opened { ByRightClick, ByMenuKey, ByShiftF10 };

QString readouts(const frmGridmark &w)
{
    QStringList shown;
    for (const QString &name : ReadoutNames)
        shown << child<ReadoutBox>(w, name)->text();
    return shown.join(QLatin1Char(' '));
}

// The keys go where the keyboard sends them: to the control with the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "no control has the focus");
    QTest::keyClick(target, key, modifiers);
}

// The figures of distance mode as its labels show them.
QString shownResults(const frmGridmark &w)
{
    return QStringList{caption(w, "lblMH"), caption(w, "lblDistance"), caption(w, "lblBearing"),
                       caption(w, "lblMiles"), QString::number(child<NeedleDial>(w, "gagDeg")->value())}
        .join(QLatin1Char('|'));
}

} // namespace

Q_DECLARE_METATYPE(Dialled)

class LocatorEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void contextMenuOpens_data();
    void contextMenuOpens();
    void menuBarKeepsItsItems();

    void copyLocator_data();
    void copyLocator();
    void copyPosition_data();
    void copyPosition();
    void copyDistanceAndBearing_data();
    void copyDistanceAndBearing();
    void noDistanceToCopyOutsideDistanceMode();

    void locatorSetsTheCellsCentre_data();
    void locatorSetsTheCellsCentre();
    void everyWayInSetsTheDials_data();
    void everyWayInSetsTheDials();
    void locatorGoesThroughTheDialsNotifications();
    void locatorInDistanceModeSetsTheTarget();
    void textThatIsNoLocatorChangesNothing_data();
    void textThatIsNoLocatorChangesNothing();
    void textBoxSaysWhatIsWrongAsTyped_data();
    void textBoxSaysWhatIsWrongAsTyped();

private:
    // A loaded, shown and active window; its program folder holds the dial pictures.
    std::unique_ptr<frmGridmark> makeWindow();
    // Puts the text in through `way`, the stand-in answering for the clipboard or the box.
    void enter(frmGridmark &w, Way way, const QString &text);

    ScriptedPlatform m_platform;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
};

void LocatorEntryTest::init()
{
    m_platform = ScriptedPlatform{};
    m_programDir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_userDir->isValid());
    for (const char *picture : {"circyell.bmp", "domeyell.bmp"}) {
        const QString name = QString::fromLatin1(picture);
        QVERIFY(QFile::copy(QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(name), m_programDir->filePath(name)));
    }
}

void LocatorEntryTest::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // Every box and text box a test expects, it takes.
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    QCOMPARE(m_platform.textRequests.size(), std::size_t(0));
    QCOMPARE(m_platform.requests.size(), std::size_t(0));
}

std::unique_ptr<frmGridmark> LocatorEntryTest::makeWindow()
{
    auto window = std::make_unique<frmGridmark>(m_platform, m_programDir->path(), m_userDir->path());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("window not active");
    return window;
}

void LocatorEntryTest::enter(frmGridmark &w, Way way, const QString &text)
{
    switch (way) {
    case Way::CtrlV:
        m_platform.clipboard = text;
        press(Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::PasteItem:
        m_platform.clipboard = text;
        rightClick(w, child(w, "fraLongitude"));
        QVERIFY(openPopup());
        choose(openPopup(), QStringLiteral("Paste locator"));
        break;
    case Way::CtrlL:
        m_platform.typedAnswers = {text};
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(m_platform.textRequests.size(), std::size_t(1));
        m_platform.textRequests.clear();
        break;
    }
}

// ------------------------------------------------------------ the menu

void LocatorEntryTest::contextMenuOpens_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<QString>("control");
    QTest::addColumn<DistanceMode>("mode");

    const struct {
        const char *name;
        Opened opened;
        const char *control;
    } places[] = {
        {"right-click-frame", Opened::ByRightClick, "fraLatitude"},
        {"right-click-dial", Opened::ByRightClick, "vsbLongMin"},
        {"right-click-readout", Opened::ByRightClick, "txtLatSec"},
        {"right-click-locator", Opened::ByRightClick, "lblMH"},
        {"menu-key-on-dial", Opened::ByMenuKey, "vsbLatDeg"},
        {"menu-key-on-option", Opened::ByMenuKey, "optSouth"},
        {"shift-f10-on-dial", Opened::ByShiftF10, "vsbLatDeg"},
        {"shift-f10-on-option", Opened::ByShiftF10, "optNorth"},
    };
    for (const auto &place : places) {
        QTest::addRow("%s-distance-off", place.name) << place.opened << place.control << DistanceMode::Off;
        QTest::addRow("%s-distance-on", place.name) << place.opened << place.control << DistanceMode::On;
    }
}

void LocatorEntryTest::contextMenuOpens()
{
    QFETCH(Opened, opened);
    QFETCH(QString, control);
    QFETCH(DistanceMode, mode);

    const auto w = makeWindow();
    if (mode == DistanceMode::On)
        child<CommandButton>(*w, "cmdDist")->click();
    QWidget *on = child(*w, control);
    if (opened == Opened::ByRightClick) {
        // A frame's middle is one of its dials: below the hemispheres instead.
        if (control.startsWith(QLatin1String("fra"))) {
            QCOMPARE(on->childAt(twipsPoint(1500, 3050)), nullptr);
            rightClick(*w, on, twipsPoint(1500, 3050));
        } else
            rightClick(*w, on);
    } else if (opened == Opened::ByMenuKey) {
        on->setFocus();
        press(Qt::Key_Menu);
    } else {
        on->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    }

    QMenu *menu = openPopup();
    QVERIFY(menu);
    QCOMPARE(menu, child<QMenu>(*w, "mnuContext"));
    QStringList items;
    QList<bool> enabled;
    for (QAction *action : menu->actions()) {
        items << action->text();
        enabled << action->isEnabled();
    }
    QCOMPARE(items, (QStringList{"Copy locator", "Copy position", "Copy distance and bearing", "Paste locator", "",
                                 "&Turn Antenna", "Position from &GPS", "T&ype Locator..."}));
    QVERIFY(menu->actions().at(4)->isSeparator());
    // Turning follows distance mode's bearing, here as in the Options menu.
    const bool distance = mode == DistanceMode::On;
    QCOMPARE(enabled, (QList<bool>{true, true, distance, true, true, distance, true, true}));
    QCOMPARE(itemOf(menu, QStringLiteral("Type Locator..."))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    // The menu names the keys that do the same.
    QCOMPARE(itemOf(menu, QStringLiteral("Copy locator"))->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(itemOf(menu, QStringLiteral("Paste locator"))->shortcut(), QKeySequence(QKeySequence::Paste));
    QCOMPARE(itemOf(menu, QStringLiteral("Turn Antenna"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(itemOf(menu, QStringLiteral("Position from GPS"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

    QTest::keyClick(menu, Qt::Key_Escape);
    QVERIFY(!openPopup());
    QVERIFY(m_platform.clipboard.isEmpty());
}

// The context menu adds nothing to the bar, and the bar's items open no
// context menu of their own.
void LocatorEntryTest::menuBarKeepsItsItems()
{
    const auto w = makeWindow();
    QStringList bar;
    for (QAction *action : w->menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{"&File", "&Options", "&About", "&Info"}));
    // Each item with the keys it has: the station's own, and none of the
    // context menu's.
    for (const char *menu : {"mnuFile", "mnuOptions"}) {
        QStringList items;
        for (QAction *action : child<QMenu>(*w, QString::fromLatin1(menu))->actions()) {
            items << action->text();
            if (!action->shortcut().isEmpty())
                items.back() += QStringLiteral(" (") + action->shortcut().toString() + u')';
        }
        QCOMPARE(items, QString::fromLatin1(menu) == QLatin1String("mnuFile")
                            ? (QStringList{"Save", "Load", "", "Save + Exit", "E&xit"})
                            : (QStringList{"Compass", "Rotator Dial", "", "Station &Settings...",
                                           "&Turn Antenna (Ctrl+T)", "&Follow Target", "Stop &Antenna",
                                           "Turn Antenna &Long Path (Ctrl+Shift+T)", "Position from &GPS (Ctrl+G)",
                                           "T&ype Locator... (Ctrl+L)"}));
    }
}

// ------------------------------------------------------------ copying

void LocatorEntryTest::copyLocator_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<DistanceMode>("mode");
    QTest::newRow("ctrl-c") << true << DistanceMode::Off;
    QTest::newRow("ctrl-c-in-distance-mode") << true << DistanceMode::On;
    QTest::newRow("menu-item") << false << DistanceMode::Off;
    QTest::newRow("menu-item-in-distance-mode") << false << DistanceMode::On;
}

void LocatorEntryTest::copyLocator()
{
    QFETCH(bool, byKey);
    QFETCH(DistanceMode, mode);

    const auto w = makeWindow();
    if (mode == DistanceMode::On) {
        dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
        child<CommandButton>(*w, "cmdDist")->click();
    }
    dialIn(*w, {29, 39, 35, S, 30, 24, 0, E});
    QCOMPARE(caption(*w, "lblMH"), mode == DistanceMode::On ? QStringLiteral("To KG50EI") : QStringLiteral("KG50EI"));

    dial(*w, "vsbLatSec")->setFocus();
    if (byKey) {
        press(Qt::Key_C, Qt::ControlModifier);
    } else {
        rightClick(*w, dial(*w, "vsbLatSec"));
        choose(openPopup(), QStringLiteral("Copy locator"));
    }
    QCOMPARE(m_platform.clipboard, QStringLiteral("KG50EI"));
    // Copying changes nothing in the window.
    QCOMPARE(onDials(*w), (Dialled{29, 39, 35, S, 30, 24, 0, E}));
}

void LocatorEntryTest::copyPosition_data()
{
    QTest::addColumn<Dialled>("position");
    QTest::addColumn<QString>("copied");
    QTest::newRow("south-east") << Dialled{29, 39, 35, S, 30, 24, 0, E} << "29°39'35\"S 30°24'0\"E";
    QTest::newRow("north-west-single-digits") << Dialled{5, 7, 9, N, 4, 5, 3, W} << "5°7'9\"N 4°5'3\"W";
    QTest::newRow("zero") << Dialled{0, 0, 0, N, 0, 0, 0, E} << "0°0'0\"N 0°0'0\"E";
    QTest::newRow("range-ends") << Dialled{89, 59, 59, S, 179, 59, 59, W} << "89°59'59\"S 179°59'59\"W";
}

void LocatorEntryTest::copyPosition()
{
    QFETCH(Dialled, position);
    QFETCH(QString, copied);

    const auto w = makeWindow();
    dialIn(*w, position);
    rightClick(*w, child(*w, "fraLatitude"));
    choose(openPopup(), QStringLiteral("Copy position"));
    QCOMPARE(m_platform.clipboard, copied);
    // The numbers are the read-outs' own.
    QCOMPARE(readouts(*w), QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(position.latDeg).arg(position.latMin).arg(position.latSec)
                               .arg(position.longDeg).arg(position.longMin).arg(position.longSec));
}

void LocatorEntryTest::copyDistanceAndBearing_data()
{
    QTest::addColumn<Dialled>("home");
    QTest::addColumn<Dialled>("target");
    QTest::addColumn<QString>("copied");

    QTest::newRow("north-east") << Dialled{50, 0, 0, N, 10, 0, 0, E} << Dialled{52, 0, 0, N, 14, 0, 0, E}
                                << "From JO50AA to JO72AA: 357 km, 222 miles, bearing 50°";
    // The home point drops its seconds, but "From" names the locator they make.
    QTest::newRow("home-seconds-in-its-locator") << Dialled{50, 2, 30, N, 10, 0, 0, E}
                                                 << Dialled{47, 30, 0, N, 13, 0, 0, E}
                                                 << "From JO50AB to JN67MM: 357 km, 222 miles, bearing 141°";
    QTest::newRow("south-west-over-the-equator") << Dialled{10, 0, 0, S, 20, 0, 0, W}
                                                 << Dialled{5, 0, 0, N, 25, 30, 0, W}
                                                 << "From II00AA to HJ75GA: 1775 km, 1103 miles, bearing 340°";
    QTest::newRow("just-west-of-north") << Dialled{50, 0, 0, N, 10, 0, 0, E} << Dialled{58, 0, 0, N, 9, 56, 0, E}
                                        << "From JO50AA to JO48XA: 890 km, 553 miles, bearing 360°";
}

void LocatorEntryTest::copyDistanceAndBearing()
{
    QFETCH(Dialled, home);
    QFETCH(Dialled, target);
    QFETCH(QString, copied);

    const auto w = makeWindow();
    dialIn(*w, home);
    child<CommandButton>(*w, "cmdDist")->click();
    dialIn(*w, target);
    rightClick(*w, child(*w, "gagDeg"));
    choose(openPopup(), QStringLiteral("Copy distance and bearing"));
    QCOMPARE(m_platform.clipboard, copied);

    // Every figure is the one its label shows.
    const QString shown = QStringLiteral("%1 to %2: %3 km, %4 miles, bearing %5°")
                              .arg(caption(*w, "lblFrom"), caption(*w, "lblMH").mid(3),
                                   caption(*w, "lblDistance").chopped(4).trimmed(),
                                   caption(*w, "lblMiles").chopped(7).trimmed(),
                                   caption(*w, "lblBearing").chopped(5).trimmed());
    QCOMPARE(m_platform.clipboard, shown);
}

void LocatorEntryTest::noDistanceToCopyOutsideDistanceMode()
{
    const auto w = makeWindow();
    auto *cmdDist = child<CommandButton>(*w, "cmdDist");
    auto *copyDistance = child<QAction>(*w, "mnuCopyDistance");
    m_platform.clipboard = QStringLiteral("left alone");
    // Before distance mode, and after it was on and off again.
    for (int round = 0; round < 2; ++round) {
        rightClick(*w, child(*w, "fraLatitude"));
        QVERIFY(openPopup());
        QVERIFY(!copyDistance->isEnabled());
        copyDistance->trigger();
        QTest::keyClick(openPopup(), Qt::Key_Escape);
        QCOMPARE(m_platform.clipboard, QStringLiteral("left alone"));
        cmdDist->click();
        cmdDist->click();
    }
}

// ------------------------------------------------------------ pasting and typing

void LocatorEntryTest::locatorSetsTheCellsCentre_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Dialled>("centre");
    QTest::addColumn<QString>("locator");

    QTest::newRow("field") << "JJ" << Dialled{5, 0, 0, N, 10, 0, 0, E} << "JJ55AA";
    QTest::newRow("square") << "IO91" << Dialled{51, 30, 0, N, 1, 0, 0, W} << "IO91MM";
    QTest::newRow("subsquare") << "KG50EI" << Dialled{29, 38, 45, S, 30, 22, 30, E} << "KG50EI";
    QTest::newRow("lower-case-with-blanks") << "  kg50ei\n" << Dialled{29, 38, 45, S, 30, 22, 30, E} << "KG50EI";
    // 51°30'52.5": the half second goes north.
    QTest::newRow("extended-square") << "IO91WM43" << Dialled{51, 30, 53, N, 0, 7, 45, W} << "IO91WM";
    QTest::newRow("extended-subsquare") << "IO91WM43AA" << Dialled{51, 30, 45, N, 0, 7, 59, W} << "IO91WM";
    // 45.625" to 46.25" holds no whole second: the nearest one in the
    // eight-character cell, taken without a word.
    QTest::newRow("ten-without-a-whole-second") << "IO91WM43AB" << Dialled{51, 30, 46, N, 0, 7, 59, W} << "IO91WM";
    QTest::newRow("south-west") << "FF00AA" << Dialled{39, 58, 45, S, 79, 57, 30, W} << "FF00AA";
    QTest::newRow("north-east-end") << "RR99XX" << Dialled{89, 58, 45, N, 179, 57, 30, E} << "RR99XX";
    QTest::newRow("south-west-end") << "AA00AA" << Dialled{89, 58, 45, S, 179, 57, 30, W} << "AA00AA";
}

void LocatorEntryTest::locatorSetsTheCellsCentre()
{
    QFETCH(QString, text);
    QFETCH(Dialled, centre);
    QFETCH(QString, locator);

    const auto w = makeWindow();
    // Somewhere else in every part, each hemisphere the other way round.
    dialIn(*w, {12, 34, 56, centre.northSouth == N ? S : N, 98, 7, 6, centre.eastWest == E ? W : E});
    enter(*w, Way::CtrlV, text);

    QCOMPARE(onDials(*w), centre);
    QCOMPARE(readouts(*w), QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(centre.latDeg).arg(centre.latMin).arg(centre.latSec)
                               .arg(centre.longDeg).arg(centre.longMin).arg(centre.longSec));
    QCOMPARE(caption(*w, "lblMH"), locator);
    QCOMPARE(caption(*w, "lblStatus"), QString());
}

void LocatorEntryTest::everyWayInSetsTheDials_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("ctrl-v") << Way::CtrlV;
    QTest::newRow("paste-item") << Way::PasteItem;
    QTest::newRow("ctrl-l") << Way::CtrlL;
}

void LocatorEntryTest::everyWayInSetsTheDials()
{
    QFETCH(Way, way);

    const auto w = makeWindow();
    dial(*w, "vsbLongDeg")->setFocus();
    enter(*w, way, QStringLiteral("pm95uq"));
    QCOMPARE(onDials(*w), (Dialled{35, 41, 15, N, 139, 42, 30, E}));
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("PM95UQ"));
    QVERIFY(m_platform.boxes.empty());
}

// The dials and options are set as a Load sets them: each dial that moves
// raises its one change, which blanks the status line and enables its
// read-out again.
void LocatorEntryTest::locatorGoesThroughTheDialsNotifications()
{
    const auto w = makeWindow();
    dialIn(*w, {29, 0, 45, N, 30, 22, 30, W});
    QTest::mouseClick(child(*w, "txtLatMin"), Qt::LeftButton);
    QTest::mouseClick(child(*w, "txtLatSec"), Qt::LeftButton);
    QVERIFY(!child(*w, "txtLatMin")->isEnabled());
    QVERIFY(!child(*w, "txtLatSec")->isEnabled());
    label(*w, "lblStatus")->setCaption(QStringLiteral("holiday"));
    std::vector<std::unique_ptr<QSignalSpy>> changes;
    for (const QString &name : DialNames)
        changes.push_back(std::make_unique<QSignalSpy>(dial(*w, name), &Dial::changed));
    QSignalSpy south(option(*w, "optSouth"), &Option3D::chosen);
    QSignalSpy east(option(*w, "optEast"), &Option3D::chosen);

    enter(*w, Way::CtrlV, QStringLiteral("KG50EI"));

    QCOMPARE(onDials(*w), (Dialled{29, 38, 45, S, 30, 22, 30, E}));
    // Degrees and both seconds stood where they had to go already.
    QList<qsizetype> counts;
    for (const auto &spy : changes)
        counts << spy->count();
    QCOMPARE(counts, (QList<qsizetype>{0, 1, 0, 0, 0, 0}));
    QCOMPARE(south.count(), 1);
    QCOMPARE(east.count(), 1);
    QVERIFY(child(*w, "txtLatMin")->isEnabled());
    QVERIFY(!child(*w, "txtLatSec")->isEnabled());
    QCOMPARE(caption(*w, "lblStatus"), QString());
}

// In distance mode a locator moves the target and the home point stays:
// the results, the needle and "To " are those of the same position dialled.
void LocatorEntryTest::locatorInDistanceModeSetsTheTarget()
{
    const auto w = makeWindow();
    const auto dialled = std::make_unique<frmGridmark>(m_platform, m_programDir->path(), m_userDir->path());
    dialled->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialled.get()));
    for (frmGridmark *window : {w.get(), dialled.get()}) {
        dialIn(*window, {50, 0, 0, N, 10, 0, 0, E});
        child<CommandButton>(*window, "cmdDist")->click();
        child<QAction>(*window, "mnuRotator")->trigger();
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    child(*w, "cmdDist")->setFocus();

    const struct {
        const char *text;
        Dialled centre;
    } stations[] = {{"JO72AA", {52, 1, 15, N, 14, 2, 30, E}}, {"JN67MM", {47, 31, 15, N, 13, 2, 30, E}},
                    {"FN31PR", {41, 43, 45, N, 72, 42, 30, W}}};
    for (const auto &station : stations) {
        enter(*w, Way::CtrlV, QString::fromLatin1(station.text));
        dialIn(*dialled, station.centre);
        QCOMPARE(shownResults(*w), shownResults(*dialled));
        QCOMPARE(caption(*w, "lblMH"), QStringLiteral("To ") + QString::fromLatin1(station.text));
        QCOMPARE(w->formState().homeLat, 50.0);
        QCOMPARE(w->formState().homeLong, 10.0);
        QCOMPARE(caption(*w, "lblFrom"), QStringLiteral("From JO50AA"));
        QCOMPARE(caption(*w, "lblLatLong"), QStringLiteral(" 50° 0' N  10° 0' E"));
    }
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 6138 Km."));
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 296 deg."));
}

void LocatorEntryTest::textThatIsNoLocatorChangesNothing_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString lengths = QStringLiteral("a locator must have 2, 4, 6, 8 or 10 characters");
    QTest::newRow("empty-clipboard") << Way::CtrlV << "" << "The clipboard holds no text to read as a locator.";
    QTest::newRow("only-blanks-on-the-clipboard")
        << Way::PasteItem << " \t\n" << "The clipboard holds no text to read as a locator.";
    QTest::newRow("bad-square") << Way::CtrlV << "JO6Z"
                                << "\"JO6Z\" is not a locator: character 4 must be a digit from 0 to 9.";
    QTest::newRow("field-beyond-R") << Way::PasteItem << "SO62"
                                    << "\"SO62\" is not a locator: character 1 must be a letter from A to R.";
    QTest::newRow("odd-length") << Way::CtrlV << "JO6"
                                << "\"JO6\" is not a locator: " + lengths + ", and this has 3.";
    QTest::newRow("too-long") << Way::PasteItem << "JO62QM12AB3"
                              << "\"JO62QM12AB3\" is not a locator: " + lengths + ", and this has 11.";
    // The text's own "%1" stays as it is in the sentence.
    QTest::newRow("percent-sign-past-ten") << Way::CtrlV << "JO62QM12AB%1"
                                           << "\"JO62QM12AB%1\" is not a locator: " + lengths + ", and this has 12.";
    QTest::newRow("counted-by-characters") << Way::CtrlV << "JO62QM12AB\U0001F4E1"
                                           << "\"JO62QM12AB\U0001F4E1\" is not a locator: " + lengths
                                                  + ", and this has 11.";
    QTest::newRow("inner-blank") << Way::CtrlV << "JO 62"
                                 << "\"JO 62\" is not a locator: character 3 must be a digit from 0 to 9.";
    // Ł is U+0141: cut to a byte it would read as A.
    QTest::newRow("letter-beyond-ascii") << Way::CtrlV << "JO62QŁ"
                                         << "\"JO62QŁ\" is not a locator: character 6 must be a letter from A to X.";
    QTest::newRow("line-break-inside") << Way::CtrlV << "JO62\nQM"
                                       << "\"JO62 QM\" is not a locator: character 5 must be a letter from A to X.";
    QTest::newRow("a-sentence-is-cut") << Way::CtrlV << "Please work me on JO62QM tomorrow"
                                       << "\"Please work me on JO...\" is not a locator: character 3 must be a "
                                          "digit from 0 to 9.";
    QTest::newRow("typed-bad-subsquare") << Way::CtrlL << "JO62QY"
                                         << "\"JO62QY\" is not a locator: character 6 must be a letter from A to X.";
    QTest::newRow("typed-nothing") << Way::CtrlL << "  " << "No locator was typed.";
}

void LocatorEntryTest::textThatIsNoLocatorChangesNothing()
{
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, message);

    const auto w = makeWindow();
    const Dialled before{29, 39, 35, S, 30, 24, 0, E};
    dialIn(*w, before);
    label(*w, "lblStatus")->setCaption(QStringLiteral("holiday"));
    dial(*w, "vsbLatDeg")->setFocus();
    enter(*w, way, text);

    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    QCOMPARE(m_platform.boxes.front().text, message);
    // No title of its own: the application's.
    QCOMPARE(m_platform.boxes.front().title, QString());
    m_platform.boxes.clear();
    QCOMPARE(onDials(*w), before);
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KG50EI"));
    QCOMPARE(caption(*w, "lblStatus"), QStringLiteral("holiday"));
}

void LocatorEntryTest::textBoxSaysWhatIsWrongAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("reason");

    const QString lengths = QStringLiteral("a locator must have 2, 4, 6, 8 or 10 characters.");
    QTest::newRow("nothing-yet") << "" << false << "";
    QTest::newRow("one-letter") << "j" << false << "Not complete: " + lengths;
    QTest::newRow("field") << "JO" << true << "";
    QTest::newRow("square-with-blanks") << " jo62 " << true << "";
    QTest::newRow("five-good-characters") << "JO62Q" << false << "Not complete: " + lengths;
    QTest::newRow("ten") << "JO62QM12AB" << true << "";
    QTest::newRow("eleven") << "JO62QM12AB1" << false << "Too long: " + lengths;
    QTest::newRow("letter-for-a-digit") << "JOX" << false << "Character 3 must be a digit from 0 to 9, not \"X\".";
    QTest::newRow("field-beyond-R") << "S" << false << "Character 1 must be a letter from A to R, not \"S\".";
    QTest::newRow("subsquare-beyond-X") << "jo62qy" << false << "Character 6 must be a letter from A to X, not \"y\".";
    QTest::newRow("bad-before-too-long") << "JO62QM12A!BC" << false
                                         << "Character 10 must be a letter from A to X, not \"!\".";
    QTest::newRow("beyond-ascii") << "JŁ" << false << "Character 2 must be a letter from A to R, not \"Ł\".";
    QTest::newRow("beyond-the-basic-plane") << "J\U0001F4E1" << false
                                            << "Character 2 must be a letter from A to R, not \"\U0001F4E1\".";
}

void LocatorEntryTest::textBoxSaysWhatIsWrongAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, acceptable);
    QFETCH(QString, reason);

    const auto w = makeWindow();
    const Dialled before = onDials(*w);
    dial(*w, "vsbLatMin")->setFocus();
    // No answer scripted: the user looks at the box and cancels.
    press(Qt::Key_L, Qt::ControlModifier);

    QCOMPARE(m_platform.textRequests.size(), std::size_t(1));
    const TextRequest request = m_platform.textRequests.front();
    m_platform.textRequests.clear();
    QCOMPARE(request.title, QStringLiteral("Type Locator"));
    QCOMPARE(request.prompt, QStringLiteral("A locator of 2 to 10 characters, for example JO62QM:"));
    QVERIFY(request.check);
    const TextCheck verdict = request.check(typed);
    QCOMPARE(verdict.acceptable, acceptable);
    QCOMPARE(verdict.reason, reason);
    // A cancelled box changes nothing and says nothing.
    QCOMPARE(onDials(*w), before);
    QVERIFY(m_platform.boxes.empty());
}

QTEST_MAIN(LocatorEntryTest)
#include "locator_entry_test.moc"
