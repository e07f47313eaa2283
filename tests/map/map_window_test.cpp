// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "core/position.h"
#include "maprender/map_style.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/option3d.h"

#include "tests/support/contrast.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/map_window_probe.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/screen_reader.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QXmlStreamReader>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

// The map window as a user meets it: opened from the main window's menu,
// following its dials and setting them from a click or the keyboard.

using namespace gridmark;

namespace {

// Half the Earth's circumference in kilometres, the radius of a map that reaches the antipode:
// 3.14159 * 6371.0088 gives 20015.114. Kept as text with three decimals, so radii are compared
// after rounding and not bit by bit.
const QString WorldKm = QString::number(3.14159265358979323846 * 6371.0088, 'f', 3);

// These three helpers read the open map window, so a test calls openMap before it uses them.
QString description() { return canvas()->accessibleDescription(); }
QString status() { return child<QLabel>(*mapWindow(), QStringLiteral("lblMapStatus"))->text(); }
// A missing property would read as 0, which is why the zoom tests also check a lower bound and not
// just an upper one.
double radius() { return mapWindow()->property("radiusKm").toDouble(); }

// A click at a point between pixels, where the mouse of a dense screen or a
// tablet can land: QTest's clicks go to whole pixels only.
void clickAt(QWidget *on, QPointF at)
{
    // Press and release carry the same fractional position, local and global. The button state
    // differs: the left button is down during the press and already up at the release. sendEvent
    // delivers at once, so a test can read the result on its next line.
    const QPointF global = on->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(on, &press);
    QApplication::sendEvent(on, &release);
}

// Moves the pointer with no button held. Delivery is immediate, so status() can be read straight
// afterwards without waiting for the event loop.
void moveTo(QWidget *on, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, on->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(on, &move);
}

void wheel(QWidget *on, int notches)
{
    // One notch is 120 units of angle delta, and all the notches travel in a single event:
    // wheel(on, -60) sends -7200 at once. Positive notches zoom in.
    const QPointF at = QRectF(on->rect()).center();
    QWheelEvent event(at, on->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(on, &event);
}

// Seconds of arc between what the dials hold and a point.
double secondsApart(const Dialled &d, double lat, double lon)
{
    // The hemisphere's sign is applied after degrees, minutes and seconds are summed; on the
    // degrees alone, 33 52 7 S would become -33 plus 52 minutes. The larger of the two differences
    // counts, times 3600. Longitudes are compared as plain numbers, with no wrap at 180 degrees
    // and no narrowing towards the poles.
    const double dLat = (d.latDeg + d.latMin / 60.0 + d.latSec / 3600.0) * (d.northSouth == S ? -1 : 1);
    const double dLon = (d.longDeg + d.longMin / 60.0 + d.longSec / 3600.0) * (d.eastWest == W ? -1 : 1);
    return std::max(std::abs(dLat - lat), std::abs(dLon - lon)) * 3600;
}

// The number a label of the main window shows, " 6400 Km." read as 6400.
QString figure(const frmGridmark &w, const char *name)
{
    // SectionSkipEmpty drops the empty field before the leading space; without it, field 0 of "
    // 6400 Km." would be empty.
    return caption(w, name).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

// What the map should say, from what the main window shows.
QString expectedDescription(const frmGridmark &w)
{
    // The main window's labels are the reference, so the map is checked against what the user
    // reads there and not against a second calculation. Outside distance mode lblMH names the
    // centre. In distance mode lblFrom names it and lblMH holds the target, each after a prefix
    // that is cut off here.
    const QString shown = caption(w, "lblMH");
    if (!w.formState().distanceMode)
        return QStringLiteral("Map centred on %1").arg(shown);
    const QString from = caption(w, "lblFrom").mid(QStringLiteral("From ").size());
    return QStringLiteral("Map centred on %1; target %2, %3 km, bearing %4\u00B0")
        .arg(from, shown.startsWith(QLatin1String("To ")) ? shown.mid(3) : shown, figure(w, "lblDistance"),
             figure(w, "lblBearing"));
}

// The accessibility events Qt sends while a handler listens.
std::vector<std::pair<QObject *, QAccessible::Event>> heard;
// Qt takes a plain function pointer as its update handler, which cannot capture, so the record is
// kept at namespace scope. A test has to clear it before listening.
void listen(QAccessibleEvent *event) { heard.emplace_back(event->object(), event->type()); }

// Counts by object identity and event type together, over everything heard since the last clear,
// so successive counts are running totals.
int heardOf(QObject *object, QAccessible::Event type)
{
    return int(std::count(heard.begin(), heard.end(), std::make_pair(object, type)));
}

// How a test row asks for the map, and below it what a row changes in the main window. Each value
// is handled in the test that fetches it.
enum class Opening { MenuItem, CtrlM, AccessKeys };
enum class Change { DialStep, DistanceModeOn, DistanceModeOff, Paste, TargetDialStep, TargetPaste };

} // namespace

// QTest carries column values in a QVariant, so both enums need a metatype before addColumn and
// QFETCH can use them. The macro belongs at global scope, outside the namespace above.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Opening)

class MapWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before and cleanup after every row of a data table, not just once for each
    // test, so rows share no folders, answers or recorded requests.
    void init();
    void cleanup();

    // QtTest pairs a function with its table by the _data suffix, so the two names have to change
    // together.
    void opensFromTheMenuAndComesForward_data();
    void opensFromTheMenuAndComesForward();
    void followsTheMainWindow_data();
    void followsTheMainWindow();
    void clickSetsTheDials_data();
    void clickSetsTheDials();
    void pointingMatchesThePicture();
    void hoverSaysWhereThePointerIs();
    void crossHairByKeyboard_data();
    void crossHairByKeyboard();
    void zoomStaysWithinItsLimits_data();
    void zoomStaysWithinItsLimits();
    void keepsItsSettingsBetweenRuns();
    void greyLineAtAChosenTime_data();
    void greyLineAtAChosenTime();
    void opensWithoutCoastlines();
    void savesTheMap_data();
    void savesTheMap();
    void saveThatFailsSaysSo_data();
    void saveThatFailsSaysSo();
    void printsThroughThePrintDialog_data();
    void printsThroughThePrintDialog();
    void keepsItsColoursUnderADarkPalette();
    void sharpAtItsDensity();
    void toldToAScreenReader();

private:
    // The caller owns the window. In each test it is a local, so it is destroyed before cleanup
    // runs and before init replaces the platform and folders it was given.
    std::unique_ptr<frmGridmark> makeWindow();
    void openMap(frmGridmark &w);

    // Stands in for the clipboard, the file dialogs and the message boxes. Tests fill in answers
    // beforehand and read the recorded requests afterwards, even once the window exists.
    ScriptedPlatform m_platform;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
};

void MapWindowTest::init()
{
    // A fresh platform drops the answers, clipboard text and requests left by the row before.
    m_platform = ScriptedPlatform{};
    m_programDir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_userDir->isValid());
    // Paris, 48 51 24 N 2 21 3 E, as the program's folder would start it.
    putFile(m_programDir->filePath("init.loc"), "48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n");
    // QFile::copy refuses to overwrite, which cannot arise here because the folder was made a
    // moment ago. No coastline data is among the copied files.
    for (const char *file : {"circyell.bmp", "domeyell.bmp", "gridmark-mapwindow.so"}) {
        const QString name = QString::fromLatin1(file);
        QVERIFY(QFile::copy(QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(name), m_programDir->filePath(name)));
    }
}

void MapWindowTest::cleanup()
{
    // A test that stops at a failed check may leave windows showing; hidden, they cannot keep the
    // focus that the next row's key presses depend on.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // Set only by opensWithoutCoastlines. Left in place, it would point every later test at that
    // test's deleted folder.
    qunsetenv("GRIDMARK_GSHHG_DIR");
    // A message box that a test did not expect fails it here. A test that does expect one has to
    // clear the list itself. This check comes last, so the tidying above is done even when it
    // fails.
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

std::unique_ptr<frmGridmark> MapWindowTest::makeWindow()
{
    // Program files and the user's settings get separate folders. Two windows made within one test
    // share both, which is how a second run finds the settings of the first.
    auto window = std::make_unique<frmGridmark>(m_platform, m_programDir->path(), m_userDir->path());
    window->show();
    window->activateWindow();
    // Several tests send keys to QApplication::focusWidget(), which is null while no window is
    // active. qFatal is used because QVERIFY returns without a value and so does not compile in a
    // function that returns one.
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("window not active");
    return window;
}

void MapWindowTest::openMap(frmGridmark &w)
{
    // Waits for the map to be exposed, not active. A test that next needs the keyboard in the main
    // window activates that window again itself.
    child<QAction>(w, "mnuGreatCircleMap")->trigger();
    QVERIFY(mapWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mapWindow()));
}

void MapWindowTest::opensFromTheMenuAndComesForward_data()
{
    QTest::addColumn<Opening>("way");
    QTest::newRow("menu-item") << Opening::MenuItem;
    QTest::newRow("ctrl-m") << Opening::CtrlM;
    QTest::newRow("alt-o-then-m") << Opening::AccessKeys;
}

void MapWindowTest::opensFromTheMenuAndComesForward()
{
    QFETCH(Opening, way);
    const auto w = makeWindow();
    // Makes sure the map found below was opened by the request and was not there from the start.
    QVERIFY(!mapWindow());
    const auto ask = [&] {
        if (way == Opening::CtrlM) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        } else if (way == Opening::AccessKeys) {
            // The Options menu by its access key, then the item by its own.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            // The opened menu is a popup that takes the keyboard, so the second key goes to it and
            // not to the main window's focus widget.
            QWidget *menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_M);
        } else {
            child<QAction>(*w, "mnuGreatCircleMap")->trigger();
        }
    };
    ask();
    QVERIFY(mapWindow());
    QVERIFY(QTest::qWaitForWindowActive(mapWindow()));
    QCOMPARE(mapWindow()->windowTitle(), QStringLiteral("Great Circle Map"));
    // Kept to compare addresses later: a second map window with the same title would otherwise
    // pass.
    QWidget *first = mapWindow();
    // Asked again from the main window, the same window comes forward.
    w->activateWindow();
    // The keyboard ways act on the focus widget, which has to be back in the main window before
    // the second request.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ask();
    QVERIFY(QTest::qWaitForWindowActive(mapWindow()));
    QCOMPARE(mapWindow(), first);
    // It closes with the main window.
    w->close();
    QVERIFY(!mapWindow());
}

void MapWindowTest::followsTheMainWindow_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("dial-step") << Change::DialStep;
    QTest::newRow("distance-mode-on") << Change::DistanceModeOn;
    QTest::newRow("distance-mode-off") << Change::DistanceModeOff;
    QTest::newRow("pasted-locator") << Change::Paste;
    QTest::newRow("target-dial-step") << Change::TargetDialStep;
    QTest::newRow("target-pasted-far-away") << Change::TargetPaste;
}

void MapWindowTest::followsTheMainWindow()
{
    QFETCH(Change, change);
    const auto w = makeWindow();
    openMap(*w);
    // JN18EU follows from the starting dials. Longitude 2.351 + 180 = 182.351 gives J (9 * 20),
    // then 1 (one step of 2), then E (0.351 * 12 = 4.2). Latitude 48.857 + 90 = 138.857 gives N
    // (13 * 10), then 8, then U (0.857 * 24 = 20.6).
    QCOMPARE(description(), QStringLiteral("Map centred on JN18EU"));
    // These rows start in distance mode, where the dials hold the target and the centre stays at
    // home. The button toggles, so distance-mode-off presses it once here and once more in the
    // switch.
    const bool distance = change == Change::DistanceModeOff || change == Change::TargetDialStep
                          || change == Change::TargetPaste;
    if (distance)
        child<CommandButton>(*w, "cmdDist")->click();
    // Taken after distance mode is set up, so the change under test is the only difference.
    const QString before = description();
    switch (change) {
    case Change::DialStep:
    case Change::TargetDialStep:
        // Nine steps of the longitude's degrees: a cell further east.
        for (int i = 0; i < 9; ++i)
            dial(*w, "vsbLongDeg")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // The target row takes the same steps as the plain one; the mode alone decides whether
        // they move the centre or the target.
        break;
    case Change::DistanceModeOn:
    case Change::DistanceModeOff:
        child<CommandButton>(*w, "cmdDist")->click();
        break;
    case Change::Paste:
    case Change::TargetPaste:
        // Sydney: the other side of the world, the long path shorter than half.
        m_platform.clipboard = QStringLiteral("QF56OD");
        // Opening the map may have taken the activation, and Ctrl+V has to reach the main window.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        break;
    }
    // Proves that the map reacted at all. The distance-mode-off row is exempt and rests on the
    // comparison below, which rebuilds the expected text from the labels as they are now.
    QVERIFY2(description() != before || change == Change::DistanceModeOff, qPrintable(description()));
    QCOMPARE(description(), expectedDescription(*w));
    // The comparison above would also hold if neither window had taken the paste, so the target is
    // checked by name.
    if (change == Change::TargetPaste)
        QVERIFY2(description().contains(QLatin1String("target QF56OD")), qPrintable(description()));
}

void MapWindowTest::clickSetsTheDials_data()
{
    // Degrees, minutes and seconds are summed inside the brackets and negated as a whole: -(33 +
    // 52 / 60.0 + 7 / 3600.0) is -33.8686. The divisors are floating point, as 52 / 60 in integers
    // would be 0.
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("distance");
    // Points away from the rim, where a pixel spans less of the Earth.
    QTest::newRow("sydney-as-target") << -(33 + 52 / 60.0 + 7 / 3600.0) << 151 + 12 / 60.0 + 33 / 3600.0 << true;
    QTest::newRow("sydney-on-the-dials") << -(33 + 52 / 60.0 + 7 / 3600.0) << 151 + 12 / 60.0 + 33 / 3600.0 << false;
    QTest::newRow("new-york-as-target") << 40 + 42 / 60.0 + 46 / 3600.0 << -(74 + 0 / 60.0 + 22 / 3600.0) << true;
    QTest::newRow("reykjavik-on-the-dials") << 64 + 8 / 60.0 + 49 / 3600.0 << -(21 + 56 / 60.0 + 24 / 3600.0) << false;
    QTest::newRow("cape-town-as-target") << -(33 + 55 / 60.0 + 31 / 3600.0) << 18 + 25 / 60.0 + 26 / 3600.0 << true;
}

void MapWindowTest::clickSetsTheDials()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(bool, distance);
    const auto w = makeWindow();
    if (distance)
        child<CommandButton>(*w, "cmdDist")->click();
    // Read after the mode is set and before the click, to show later that the click moved the
    // dials.
    const Dialled home = onDials(*w);
    openMap(*w);
    // placeOf answers NaN for a point outside the drawn map, so this is checked before anything is
    // clicked.
    const QPointF at = placeOf(lat, lon);
    QVERIFY2(!std::isnan(at.x()), "the point is off the map");
    clickAt(canvas(), at);
    // The dials hold whole seconds, so an exact match cannot be asked for. The second allowed is
    // about 31 m on the ground, while with 20015 km across a disc of 1000 pixels' radius one pixel
    // is 20 km; the click therefore has to keep its fractions all the way to the dials.
    QVERIFY2(secondsApart(onDials(*w), lat, lon) <= 1.0, qPrintable(QStringLiteral("%1").arg(secondsApart(onDials(*w), lat, lon))));
    // The dials' own notifications ran: the locator and the map followed.
    QCOMPARE(description(), expectedDescription(*w));
    if (distance) {
        // The home point stays; the map's centre with it.
        QVERIFY(description().startsWith(QStringLiteral("Map centred on JN18EU; target ")));
        QVERIFY(onDials(*w) != home);
    } else {
        QVERIFY(description() != QStringLiteral("Map centred on JN18EU"));
        // The new centre, clicked again at the middle of the disc, stays put.
        const Dialled there = onDials(*w);
        // The place is asked for again because the map has been recentred and the old position now
        // shows another point. Equality is exact: a rounding drift of one second per click would
        // fail.
        clickAt(canvas(), placeOf(lat, lon));
        QCOMPARE(onDials(*w), there);
    }
}

// Where a click lands is where the picture shows the point: the centre's
// marker lies under the place the canvas gives for the centre.
void MapWindowTest::pointingMatchesThePicture()
{
    const auto w = makeWindow();
    const Dialled d = onDials(*w);
    openMap(*w);
    // placeOf works in the canvas's own units and the picture in device pixels, hence the factor
    // below: at a ratio of 2, (200.5, 150) becomes pixel (401, 300).
    const QImage picture = settledGrab();
    const double lat = (d.latDeg + d.latMin / 60.0 + d.latSec / 3600.0) * (d.northSouth == S ? -1 : 1);
    const double lon = (d.longDeg + d.longMin / 60.0 + d.longSec / 3600.0) * (d.eastWest == W ? -1 : 1);
    const QPointF at = placeOf(lat, lon) * picture.devicePixelRatio();
    QCOMPARE(picture.pixelColor(at.toPoint()), maprender::Style::Centre);
}

void MapWindowTest::hoverSaysWhereThePointerIs()
{
    const auto w = makeWindow();
    child<CommandButton>(*w, "cmdDist")->click();
    openMap(*w);
    // Sydney from Paris: the same figures the main window shows for it.
    const QPointF at = placeOf(-33.868, 151.209);
    moveTo(canvas(), at);
    const QString hovered = status();
    // -33.868 is 33 degrees 52 minutes 4.8 seconds, shown as 5; 151.209 is 151 degrees 12 minutes
    // 32.4 seconds, shown as 32.
    QVERIFY2(hovered.startsWith(QStringLiteral("QF56OD  33\u00B052'5\"S 151\u00B012'32\"E  ")), qPrintable(hovered));
    // A click at the hovered point makes it the target, so the main window's own distance and
    // bearing can be held against the hover text.
    clickAt(canvas(), at);
    const QString km = figure(*w, "lblDistance"), bearing = figure(*w, "lblBearing");
    QVERIFY2(hovered.endsWith(QStringLiteral("%1 km, bearing %2\u00B0").arg(km, bearing)), qPrintable(hovered));
    // Off the disc the line says nothing of a place.
    moveTo(canvas(), QPointF(2, canvas()->height() - 2));
    QCOMPARE(status(), QString());
}

void MapWindowTest::crossHairByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("north"); // the sign of the latitude's change
    QTest::addColumn<int>("east");
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << -1;
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 1 << 0;
    QTest::newRow("down") << int(Qt::Key_Down) << -1 << 0;
}

void MapWindowTest::crossHairByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, north);
    QFETCH(int, east);
    const auto w = makeWindow();
    const Dialled start = onDials(*w);
    openMap(*w);
    // Key presses steer the cross-hair only while the canvas has the focus.
    canvas()->setFocus();
    QVERIFY(canvas()->hasFocus());
    // Arrows alone move the cross-hair, not the dials.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(canvas(), Qt::Key(key));
    QCOMPARE(onDials(*w), start);
    QVERIFY(!status().isEmpty());
    // Return is what hands the cross-hair's place to the dials.
    QTest::keyClick(canvas(), Qt::Key_Return);
    const Dialled end = onDials(*w);
    const auto degrees = [](int d, int m, int s, bool negative) { return (d + m / 60.0 + s / 3600.0) * (negative ? -1 : 1); };
    const double dLat = degrees(end.latDeg, end.latMin, end.latSec, end.northSouth == S)
                        - degrees(start.latDeg, start.latMin, start.latSec, start.northSouth == S);
    const double dLon = degrees(end.longDeg, end.longMin, end.longSec, end.eastWest == W)
                        - degrees(start.longDeg, start.longMin, start.longSec, start.eastWest == W);
    // Five long steps on the whole world move it degrees, not seconds.
    // Across, along a great circle that leaves the parallel; up and down,
    // along the centre's own meridian.
    const auto sign = [](double v) { return std::abs(v) < 0.5 ? 0 : v > 0 ? 1 : -1; };
    // Changes under half a degree count as none: 3.2 gives 1, -3.2 gives -1 and 0.1 gives 0.
    if (east == 0) {
        QCOMPARE(sign(dLat), north);
        // Moving along the meridian may still shift the longitude by one second when the dials
        // round; the 1e-9 absorbs the floating point error in that second.
        QCOMPARE_LT(std::abs(dLon), 1 / 3600.0 + 1e-9);
    } else {
        QCOMPARE(sign(dLon), east);
    }
}

void MapWindowTest::zoomStaysWithinItsLimits_data()
{
    QTest::addColumn<bool>("byWheel");
    QTest::newRow("wheel") << true;
    QTest::newRow("plus-and-minus") << false;
}

void MapWindowTest::zoomStaysWithinItsLimits()
{
    QFETCH(bool, byWheel);
    const auto w = makeWindow();
    openMap(*w);
    QCOMPARE(QString::number(radius(), 'f', 3), WorldKm);
    const QString centre = description();
    // By wheel the steps go out as one event, by keyboard as that many presses. The limits have to
    // hold for both, one big jump and many small ones.
    const auto zoom = [&](int steps) {
        if (byWheel)
            wheel(canvas(), steps);
        else
            for (int i = 0; i < std::abs(steps); ++i)
                QTest::keyClick(canvas(), steps > 0 ? Qt::Key_Plus : Qt::Key_Minus);
    };
    canvas()->setFocus();
    zoom(1);
    // One step has to zoom in, but by less than half. At the factor of 1.25 that the settings test
    // expects, the radius would be about 16012 km.
    QCOMPARE_LT(radius(), 20015.0);
    QCOMPARE_GT(radius(), 10000.0);
    // Far more than needed: at 1.25 a step, 17 steps take 20015 km below 500. The surplus shows
    // that the radius stops at the limit, and since it is then the limit itself, it can be
    // compared exactly.
    zoom(40);
    QCOMPARE(radius(), 500.0);
    zoom(1);
    QCOMPARE(radius(), 500.0);
    // The centre stays through it all.
    QCOMPARE(description(), centre);
    // Overshoots the other way and has to end at the whole world, not beyond it.
    zoom(-60);
    QCOMPARE(QString::number(radius(), 'f', 3), WorldKm);
}

void MapWindowTest::keepsItsSettingsBetweenRuns()
{
    {
        // The inner scope destroys the first window before the second is made, so the settings can
        // pass between them only through the user folder.
        const auto w = makeWindow();
        openMap(*w);
        mapWindow()->resize(530, 610);
        child<QAction>(*mapWindow(), "mnuFieldGrid")->trigger();
        child<QAction>(*mapWindow(), "mnuResolutioncrude")->trigger();
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_Plus);
        QTest::keyClick(canvas(), Qt::Key_Plus);
        w->close();
    }
    const auto w = makeWindow();
    openMap(*w);
    QCOMPARE(mapWindow()->size(), QSize(530, 610));
    QVERIFY(child<QAction>(*mapWindow(), "mnuFieldGrid")->isChecked());
    QVERIFY(child<QAction>(*mapWindow(), "mnuResolutioncrude")->isChecked());
    // Two presses divide the radius by 1.25 twice, which is 1.5625: 20015.114 / 1.5625 = 12809.7.
    // One decimal is enough for a value that has been through a settings file.
    QCOMPARE(QString::number(radius(), 'f', 1), QString::number(3.14159265358979323846 * 6371.0088 / 1.5625, 'f', 1));
    // The settings belong in the user folder, not beside the program.
    QVERIFY(QFile::exists(QDir(m_userDir->path()).filePath("map.conf")));
}

void MapWindowTest::greyLineAtAChosenTime_data()
{
    QTest::addColumn<QString>("typed"); // empty: the box is cancelled
    QTest::addColumn<QString>("checked");
    // The second column names the one menu entry that should be checked afterwards; a cancelled
    // box leaves the choice where it was.
    QTest::newRow("solstice-noon") << "2026-06-21T12:00" << "mnuGreyLineChosen";
    QTest::newRow("with-seconds-and-zone") << "2026-03-20T14:46:00Z" << "mnuGreyLineChosen";
    QTest::newRow("cancelled") << "" << "mnuGreyLineOff";
}

void MapWindowTest::greyLineAtAChosenTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, checked);
    const auto w = makeWindow();
    openMap(*w);
    // With no typed answer queued, the scripted platform cancels the box.
    if (!typed.isEmpty())
        m_platform.typedAnswers = {typed};
    // From no grey line, so the clock plays no part in what is compared.
    child<QAction>(*mapWindow(), "mnuGreyLineOff")->trigger();
    const QImage now = settledGrab();
    child<QAction>(*mapWindow(), "mnuGreyLineChosen")->trigger();
    QCOMPARE(m_platform.textRequests.size(), std::size_t(1));
    // The box says what is wrong while the time cannot be read.
    const TextRequest request = m_platform.textRequests.front();
    // The request was copied out first, so its check can still be called after the list is
    // emptied.
    m_platform.textRequests.clear();
    QVERIFY(!request.check(QStringLiteral("tomorrow")).acceptable);
    QVERIFY(!request.check(QStringLiteral("tomorrow")).reason.isEmpty());
    QVERIFY(request.check(QStringLiteral("2026-06-21T12:00")).acceptable);
    // All three entries are looked at, which also proves that exactly one of them is checked.
    for (const char *name : {"mnuGreyLineOff", "mnuGreyLineNow", "mnuGreyLineChosen"})
        QCOMPARE(child<QAction>(*mapWindow(), name)->isChecked(), checked == QLatin1String(name));
    // Another night side is drawn, unless the box was cancelled.
    QCOMPARE(settledGrab() != now, !typed.isEmpty());
}

void MapWindowTest::opensWithoutCoastlines()
{
    QTemporaryDir empty;
    // Has to be set before the window is made. The folder exists but is empty, and it lives until
    // the test ends.
    qputenv("GRIDMARK_GSHHG_DIR", empty.path().toLocal8Bit());
    const auto w = makeWindow();
    openMap(*w);
    QVERIFY2(status().contains(QLatin1String("gmt-gshhg-low")), qPrintable(status()));
    // Everything else is drawn: the sea inside the disc, away from the
    // graticule's lines; by day, whatever the hour of the test.
    child<QAction>(*mapWindow(), "mnuGreyLineOff")->trigger();
    const QImage grab = settledGrab();
    grab.save(QStringLiteral(GRIDMARK_ARTIFACTS_DIR "/map-without-coastlines.png"));
    const QColor sea(0xc6, 0xdf, 0xee), land(0xf1, 0xe6, 0xc4);
    // The sweep has 23 latitudes (-80 to 74) by 33 longitudes (-177 to 175), at most 759 points.
    // If all are on the map, more than 569 have to be pure sea. samples * 3 / 4 multiplies first,
    // as 3 / 4 alone would be 0 in integers.
    int seaSeen = 0, landSeen = 0, samples = 0;
    for (int lat = -80; lat <= 80; lat += 7)
        for (int lon = -177; lon <= 177; lon += 11) {
            const QPointF at = placeOf(lat, lon);
            // Points outside the map have no pixel to read and are left out of the total as well.
            if (std::isnan(at.x()))
                continue;
            ++samples;
            const QColor seen = colourAt(grab, at);
            // A comparison adds 1 or 0. The match is exact, so a pixel blended with a line or a
            // letter counts as neither sea nor land.
            seaSeen += seen == sea;
            landSeen += seen == land;
        }
    // Lines, labels and the markers cover some of the points, never land.
    QCOMPARE_GT(seaSeen, samples * 3 / 4);
    QCOMPARE(landSeen, 0);
    const QPointF seaward = placeOf(-7.3, -21.7); // the South Atlantic
    // Said once: the next change leaves the line to the pointer.
    moveTo(canvas(), seaward);
    QVERIFY2(!status().contains(QLatin1String("gmt-gshhg-low")), qPrintable(status()));
    // A dial step makes the map follow the main window again, and that must not bring the message
    // back.
    dial(*w, "vsbLatDeg")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QVERIFY2(!status().contains(QLatin1String("gmt-gshhg-low")), qPrintable(status()));
}

void MapWindowTest::savesTheMap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    QTest::newRow("png-a4") << "map.png" << "a4";
    QTest::newRow("png-window-size") << "map.PNG" << "window";
    QTest::newRow("svg-letter") << "map.svg" << "letter";
    QTest::newRow("svg-window-size") << "map.svg" << "window";
    QTest::newRow("pdf-a4") << "map.pdf" << "a4";
    QTest::newRow("pdf-letter") << "map.pdf" << "letter";
}

void MapWindowTest::savesTheMap()
{
    QFETCH(QString, name);
    QFETCH(QString, page);
    const auto w = makeWindow();
    // Distance mode with a far target gives the saved map a title with a distance to look for. The
    // paste comes before openMap, while the main window still has the keyboard.
    child<CommandButton>(*w, "cmdDist")->click();
    m_platform.clipboard = QStringLiteral("QF56OD");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    openMap(*w);
    mapWindow()->resize(500, 560);
    child<QAction>(*mapWindow(), QStringLiteral("mnuPage") + page)->trigger();
    QTemporaryDir out;
    const QString path = out.filePath(name);
    // Queued before Ctrl+S, because the save dialog is answered while the key press is being
    // handled.
    m_platform.answers = {path};
    QTest::keyClick(canvas(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_platform.requests.size(), std::size_t(1));
    const FileDialogRequest request = m_platform.requests.front();
    m_platform.requests.clear();
    QCOMPARE(request.kind, FileDialogRequest::Kind::SaveAs);
    QVERIFY(request.flags.testFlag(FileDialogFlag::OverwritePrompt));
    // The suggested name comes from the home locator and not from the target.
    QCOMPARE(request.initialFileName, QStringLiteral("map-JN18EU.png"));
    QVERIFY2(request.filter.contains(QLatin1String("*.pdf")) && request.filter.contains(QLatin1String("*.svg")),
             qPrintable(request.filter));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QSize window = canvas()->size();
    // The ending is compared in lower case, so map.PNG has to be saved as a PNG too.
    const QString kind = name.section(QLatin1Char('.'), -1).toLower();
    if (kind == QLatin1String("png")) {
        // A4 is 210 x 297 mm: 210 / 25.4 * 300 = 2480.3 and 297 / 25.4 * 300 = 3507.9, hence 2480
        // x 3508.
        QImage image;
        QVERIFY(image.loadFromData(bytes, "PNG"));
        // A4 at 300 dots an inch, or the map's own size on screen.
        QCOMPARE(image.size(), page == QLatin1String("a4") ? QSize(2480, 3508) : window);
    } else if (kind == QLatin1String("svg")) {
        // Reading to the end also proves the file well formed, since a syntax error ends the loop
        // and is reported just after it. Text drawn as outlines would leave nothing to collect.
        QXmlStreamReader xml(bytes);
        QStringList texts;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::Characters)
                texts << xml.text().toString();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The title line as text, with the main window's own figures.
        const QString all = texts.join(QLatin1Char(' '));
        QVERIFY2(all.contains(QStringLiteral("%1 km").arg(figure(*w, "lblDistance"))), qPrintable(all.left(400)));
        QVERIFY2(all.contains(QLatin1String("QF56OD")), qPrintable(all.left(400)));
        // The legend names the sums those figures come from.
        QVERIFY2(all.contains(QLatin1String("Distances and bearings: the main window's sphere")),
                 qPrintable(all.right(400)));
        QVERIFY2(!all.contains(QLatin1String("WGS84")), qPrintable(all.right(400)));
    } else {
        QVERIFY(bytes.startsWith("%PDF-"));
        // Trimmed first, because a line break may follow the end marker.
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // Points: A4 595 x 842, Letter 612 x 792.
        const QByteArray box = page == QLatin1String("a4") ? "/MediaBox [0 0 595" : "/MediaBox [0 0 612";
        // The search text stops after the whole points of the width: 210 mm is 595.28 points, and
        // how the decimals are written is left open.
        QVERIFY2(bytes.contains(box), bytes.left(600).constData());
    }
    QVERIFY2(status().contains(path), qPrintable(status()));
}

void MapWindowTest::saveThatFailsSaysSo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    // One name fails on its ending, the other on a folder that does not exist below the temporary
    // one.
    QTest::newRow("unknown-ending") << "map.jpg" << "end the name with .png, .svg or .pdf";
    QTest::newRow("folder-missing") << "missing/map.pdf" << "could not be saved to";
}

void MapWindowTest::saveThatFailsSaysSo()
{
    QFETCH(QString, name);
    QFETCH(QString, said);
    const auto w = makeWindow();
    openMap(*w);
    QTemporaryDir out;
    m_platform.answers = {out.filePath(name)};
    child<QAction>(*mapWindow(), "mnuSaveMapAs")->trigger();
    m_platform.requests.clear();
    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    QVERIFY2(m_platform.boxes.front().text.contains(said), qPrintable(m_platform.boxes.front().text));
    // Emptied because cleanup fails any test that leaves a box behind.
    m_platform.boxes.clear();
    // A failed save leaves nothing: no partial file, and no folder created to make the path work.
    QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void MapWindowTest::printsThroughThePrintDialog_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("printed") << true;
    QTest::newRow("cancelled") << false;
}

void MapWindowTest::printsThroughThePrintDialog()
{
    QFETCH(bool, accepted);
    const auto w = makeWindow();
    openMap(*w);
    QTemporaryDir out;
    const QString path = out.filePath("printed.pdf");
    // The user picks printing to a file in Qt's dialog, then OK or Cancel.
    m_platform.dialogAnswers = {[&](QDialog &dialog) {
        // Any other kind of dialog is refused, so the test then fails on the missing file and not
        // on a bad cast.
        auto *print = qobject_cast<QPrintDialog *>(&dialog);
        if (!print)
            return false;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return accepted;
    }};
    QTest::keyClick(canvas(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_platform.dialogsRun, QStringList{QStringLiteral("Print Map")});
    // The cancelled row has set a file name too, so this shows that the name alone prints nothing.
    QCOMPARE(QFile::exists(path), accepted);
    if (accepted) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
    }
}

void MapWindowTest::keepsItsColoursUnderADarkPalette()
{
    // The palette belongs to the whole application and outlives this test, so it is put back
    // before the first comparison that could return early.
    const QPalette light = QApplication::palette();
    const auto w = makeWindow();
    child<CommandButton>(*w, "cmdDist")->click();
    m_platform.clipboard = QStringLiteral("QF56OD");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    openMap(*w);
    // By day, so the two grabs cannot fall either side of a minute.
    child<QAction>(*mapWindow(), "mnuGreyLineOff")->trigger();
    const QString artifacts = QStringLiteral(GRIDMARK_ARTIFACTS_DIR "/");
    const QImage before = settledGrab();
    mapWindow()->grab().save(artifacts + "map-far-target.png");

    QApplication::setPalette(darkPalette());
    // Fills the status line, so that there is text to measure. The label is grabbed below while
    // the dark palette still applies.
    moveTo(canvas(), placeOf(-33.868, 151.209));
    const QImage after = settledGrab();
    mapWindow()->grab().save(artifacts + "map-dark-palette.png");
    const QImage status = child<QLabel>(*mapWindow(), "lblMapStatus")->grab().toImage();
    QApplication::setPalette(light);
    QCOMPARE(after, before);

    // The title line and the status line, each against what is behind it.
    const int line = QFontMetrics(canvas()->font()).height();
    const TextColours title = textColours(after, QRect(4, 4, after.width() / 2, line));
    // 4.5 to 1 is the contrast WCAG asks for in text of normal size.
    QCOMPARE_GE(contrast(title.ink, title.background), 4.5);
    auto *label = child<QLabel>(*mapWindow(), "lblMapStatus");
    QVERIFY(!label->text().isEmpty());
    const TextColours said = textColours(status, label->contentsRect());
    QCOMPARE_GE(contrast(said.ink, said.background), 4.5);
}

void MapWindowTest::sharpAtItsDensity()
{
    const auto w = makeWindow();
    child<CommandButton>(*w, "cmdDist")->click();
    m_platform.clipboard = QStringLiteral("FN31PR");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    openMap(*w);
    child<QAction>(*mapWindow(), "mnuFieldGrid")->trigger();
    // Down to about 1000 km round the centre.
    canvas()->setFocus();
    // 13 steps of 1.25 divide by 18.19, and 20015 / 18.19 is 1100 km. The bounds below admit only
    // that count: 12 steps would give 1375 km and 14 would give 880.
    for (int i = 0; i < 13; ++i)
        QTest::keyClick(canvas(), Qt::Key_Plus);
    QCOMPARE_LT(radius(), 1150.0);
    QCOMPARE_GT(radius(), 900.0);
    const QImage shot = settledGrab();
    const qreal ratio = canvas()->devicePixelRatioF();
    shot.save(QStringLiteral(GRIDMARK_ARTIFACTS_DIR "/map-1000km-ratio-%1.png").arg(ratio));
    QCOMPARE(shot.devicePixelRatio(), ratio);
    QCOMPARE(shot.size(), (QSizeF(canvas()->size()) * ratio).toSize());
    // The size checks above hold at any ratio; the comparison of neighbouring pixels means
    // something only from two device pixels a point.
    if (ratio < 2)
        QSKIP("drawn at one device pixel a point here; the dense run checks the rest");
    // Drawn at the screen's own density, not a picture of half the size
    // blown up: neighbouring device pixels of the title's glyphs differ.
    const int line = QFontMetrics(canvas()->font()).height();
    // The pairs start at even columns. A picture doubled from half size repeats each column, so
    // both pixels of a pair would be equal and nothing would differ. In a shot 1000 pixels wide
    // each row gives 250 pairs, and on average more than 5 of them have to differ.
    int pairs = 0, differing = 0;
    for (int y = 4 * ratio; y < (4 + line) * ratio; ++y)
        for (int x = 0; x + 1 < shot.width() / 2; x += 2) {
            ++pairs;
            differing += shot.pixel(x, y) != shot.pixel(x + 1, y);
        }
    QCOMPARE_GT(differing, pairs / 50);
}

// A screen reader hears the map's new description at each change of the
// dials, once, and the status line's new text as the pointer moves.
void MapWindowTest::toldToAScreenReader()
{
    const auto w = makeWindow();
    child<CommandButton>(*w, "cmdDist")->click();
    openMap(*w);
    // Whatever opening the map announces is let through and then cleared, so the counts begin with
    // the first dial step.
    waitForScreenReader();
    auto *label = child<QLabel>(*mapWindow(), QStringLiteral("lblMapStatus"));
    QAccessible::queryAccessibleInterface(canvas());
    QAccessible::queryAccessibleInterface(label);
    heard.clear();
    const auto previous = QAccessible::installUpdateHandler(listen);
    dial(*w, "vsbLongDeg")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The counts are running totals: 1 here and still 1 after the seconds' step means that the
    // second step announced nothing.
    const int afterStep = heardOf(canvas(), QAccessible::DescriptionChanged);
    // The seconds play no part in the figures: nothing new to say.
    dial(*w, "vsbLongSec")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int afterSeconds = heardOf(canvas(), QAccessible::DescriptionChanged);
    moveTo(canvas(), placeOf(-33.868, 151.209));
    const int statusHeard = heardOf(label, QAccessible::NameChanged);
    // Qt's former handler is put back before the comparisons, as a failed one returns and would
    // leave this listener installed for later tests.
    QAccessible::installUpdateHandler(previous);
    QCOMPARE(afterStep, 1);
    QCOMPARE(afterSeconds, 1);
    // A label's text is its accessible name, so new text arrives as a name change. At least one is
    // asked for, not exactly one.
    QCOMPARE_GE(statusHeard, 1);
}

// Makes a main() that creates the QApplication and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
