// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "ui/widgets/colours.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/frame3d.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/readout_box.h"
#include "ui/widgets/twips.h"

#include "tests/support/dial_input.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_station_platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace gridmark;

namespace {

// Controls are looked up by object name, so the names used in these tests are a contract: renaming
// a control in the window breaks the lookup here even when nothing the user sees has changed.
ReadoutBox *readout(const QWidget &w, const QString &name) { return child<ReadoutBox>(w, name); }
QAction *action(const QWidget &w, const QString &name) { return child<QAction>(w, name); }

// The names stand for the arrow buttons of an upright scroll bar, not for the direction of the
// number. Down is clicked as the add-line part and raises the value, so it is the one tried at 89
// or 59; Up lowers it and is tried at 0.
enum class Arrow { Up, Down };
enum class Look { Compass, Rotator };

QRect twips(int left, int top, int width, int height) { return twipsRect(left, top, width, height); }

} // namespace

// Drives the real main window through mouse, keys and menu, and reads the outcome back from
// captions, geometry, needle value and grabbed pixels. Tests of the created state construct
// frmGridmark directly and never show it; the others go through makeWindow and see the state after
// loading. Most compare a dial position with the locator, distance or bearing worked out for it.
// The folders and the platform object are members because the windows are built on them, and init
// renews them for each test row so that no row sees what another left behind.
class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void layoutGeometry_data();
    void layoutGeometry();
    void autoSizingLabelsKeepTheirEdge_data();
    void autoSizingLabelsKeepTheirEdge();
    void stateBeforeLoad();
    void fontsAndColours();
    void headingsAreDrawnOnLightYellow();
    void windowSizeAndPlace();
    void menuBar();
    void accessibleNames();
    void stateAfterLoad();

    void dialSteps_data();
    void dialSteps();
    void arrowsAtRangeEndsChangeNothing_data();
    void arrowsAtRangeEndsChangeNothing();
    void failingAssignment_data();
    void failingAssignment();
    void dragShowsEveryValueAndBlanksStatusAtRelease_data();
    void dragShowsEveryValueAndBlanksStatusAtRelease();
    void optionsExclusiveWithinFrameOnly();
    void tabSequence();
    void readoutPassesFocusAndStaysDisabled_data();
    void readoutPassesFocusAndStaysDisabled();
    void workedLocator();

    void needleTable_data();
    void needleTable();
    void looks_data();
    void looks();
    void pictureNeverFromWorkingDirectory_data();
    void pictureNeverFromWorkingDirectory();
    void dataFolderApartFromProgramFolder();
    void missingPictureAtStartKeepsCreationDial();
    void missingPictureFromMenuKeepsOldPicture();
    void missingCompassFromMenuStillAppliesTheLook();
    void windowPictures();

    void distanceOn_data();
    void distanceOn();
    void distanceWorkedExamples_data();
    void distanceWorkedExamples();
    void secondsChangeNoResult();
    void dragRecomputesDistance();
    void statusMovesUpAndIsCleared();
    void homeIgnoresSeconds();
    void offAndOnTakesNewHome();
    void findCoOrdsOpensOneFinder();
    void windowsShareNothing();

private:
    // A loaded, shown window; the program folder holds the dial pictures
    // unless told otherwise.
    std::unique_ptr<frmGridmark> makeWindow(bool withPictures = true);
    void copyPicture(const QString &name, const QString &folder);

    // Nothing here may be asked of it.
    ScriptedStationPlatform m_platform;
    // Three separate folders, so that a file found tells which path was searched: the program
    // folder and the user folder are handed to the window, while the working folder is merely the
    // current directory and should contribute nothing. Replacing a pointer deletes the old folder
    // with its contents.
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
    std::unique_ptr<QTemporaryDir> m_workDir;
    QString m_savedWorkDir;
};

// QtTest runs this before each data row as well as before each plain test, so a picture copied for
// one row is gone for the next.
void MainWindowTest::init()
{
    // Assigning a fresh object drops the boxes, requests, launches and settings recorded by the
    // previous row. Without it one stray launch would make the check in cleanup fail for the rows
    // that follow too.
    m_platform = ScriptedStationPlatform{};
    m_programDir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    m_workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_userDir->isValid() && m_workDir->isValid());
    // A working directory of our own, so that no picture is found there by chance.
    m_savedWorkDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_workDir->path()));
}

// Restoring and hiding come before the comparisons because a failing QCOMPARE returns from the
// function at once. In the other order one unexpected launch would leave the process in a
// temporary folder that the next init deletes.
void MainWindowTest::cleanup()
{
    QDir::setCurrent(m_savedWorkDir);
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // The four lists record what a window asked of the platform. A test that causes a launch on
    // purpose has to check it and clear the list itself before it ends, as
    // dataFolderApartFromProgramFolder does.
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    QCOMPARE(m_platform.requests.size(), std::size_t(0));
    QCOMPARE(m_platform.launches.size(), std::size_t(0));
    QCOMPARE(m_platform.settingsShown.size(), std::size_t(0));
}

// QFile::copy does not overwrite, so copying the same picture twice into one folder fails the
// test. That is why a test that has placed a picture in the program folder calls
// makeWindow(false), and why makeWindow() with its default can run just once in a test. A failed
// QVERIFY leaves this helper alone; the caller carries on with the failure recorded.
void MainWindowTest::copyPicture(const QString &name, const QString &folder)
{
    QVERIFY(QFile::copy(QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(name), QDir(folder).filePath(name)));
}

// Builds the window, shows it and waits until it is on the screen. A window that is merely
// constructed still has empty read-outs and South and East selected, whereas the one returned here
// has been loaded. The pictures must be in place before that, because the load picks the dial's
// face.
std::unique_ptr<frmGridmark> MainWindowTest::makeWindow(bool withPictures)
{
    if (withPictures) {
        copyPicture(QStringLiteral("circyell.bmp"), m_programDir->path());
        copyPicture(QStringLiteral("domeyell.bmp"), m_programDir->path());
    }
    auto window = std::make_unique<frmGridmark>(m_platform, m_programDir->path(), m_userDir->path());
    window->show();
    // QVERIFY cannot be used here: it returns without a value, which does not compile in a
    // function that returns a pointer. qFatal ends the whole run instead, as no later step makes
    // sense without a visible window.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("window not exposed");
    return window;
}

// ------------------------------------------------------------------ layout

void MainWindowTest::layoutGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    // The numbers in the rows are twips, but twips() has already converted them when a row is
    // stored. The column therefore holds pixels and is compared with geometry() as it is.
    QTest::addColumn<QRect>("twipsPlace");

    const QString window = QStringLiteral("clientArea");
    QTest::newRow("cmdFindCoOrds") << "cmdFindCoOrds" << window << twips(120, 60, 1215, 375);
    QTest::newRow("cmdDist") << "cmdDist" << window << twips(120, 420, 1215, 375);
    QTest::newRow("fraLatitude") << "fraLatitude" << window << twips(135, 855, 3045, 3120);
    QTest::newRow("fraLongitude") << "fraLongitude" << window << twips(3300, 855, 3045, 3120);
    QTest::newRow("fraNorSou") << "fraNorSou" << "fraLatitude" << twips(135, 2460, 2760, 510);
    QTest::newRow("fraEastWest") << "fraEastWest" << "fraLongitude" << twips(120, 2460, 2760, 510);
    // The two frames repeat one pattern of three columns, 945 twips apart, and differ only in
    // where the degrees texts start. For longitude 135, 1080 and 2025 are evenly spaced; for
    // latitude the first is 120, so that column's texts stand 15 twips further left while its dial
    // does not move.
    const struct {
        const char *frame, *latLong;
        int degreesLeft;
    } frames[] = {{"fraLatitude", "Lat", 120}, {"fraLongitude", "Long", 135}};
    for (const auto &f : frames) {
        const QString part = QString::fromLatin1(f.latLong);
        const QString frame = QString::fromLatin1(f.frame);
        const int textLefts[] = {f.degreesLeft, 1080, 2025};
        const int dialLefts[] = {445, 1390, 2335};
        const char *const units[] = {"Deg", "Min", "Sec"};
        for (int c = 0; c < 3; ++c) {
            // Names are put together from prefix, frame part and unit: "Lat" and "Min" give
            // lblLatMin, txtLatMin and vsbLatMin. In the minutes column the text runs from 1080
            // for 870 twips and the dial from 1390 for 250, so both are centred on 1515.
            const QString unit = part + QString::fromLatin1(units[c]);
            QTest::addRow("lbl%s", qPrintable(unit)) << "lbl" + unit << frame << twips(textLefts[c], 270, 870, 225);
            QTest::addRow("txt%s", qPrintable(unit)) << "txt" + unit << frame << twips(textLefts[c], 540, 870, 280);
            QTest::addRow("vsb%s", qPrintable(unit)) << "vsb" + unit << frame << twips(dialLefts[c], 945, 250, 1500);
        }
    }
    QTest::newRow("optNorth") << "optNorth" << "fraNorSou" << twips(360, 210, 735, 195);
    QTest::newRow("optSouth") << "optSouth" << "fraNorSou" << twips(1680, 210, 780, 195);
    QTest::newRow("optWest") << "optWest" << "fraEastWest" << twips(270, 210, 780, 195);
    QTest::newRow("optEast") << "optEast" << "fraEastWest" << twips(1710, 210, 645, 195);
    QTest::newRow("gagDeg") << "gagDeg" << window << twips(960, 4170, 615, 500);
    QTest::newRow("lblSR") << "lblSR" << window << twips(1860, 4320, 195, 195);
}

// The position is relative to the parent, so the parent is checked first: the right numbers in the
// wrong frame would put the control somewhere else on the screen. The window is never loaded,
// which makes this the layout as created, before a look moves the dial and its letters.
void MainWindowTest::layoutGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twipsPlace);

    const frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    const QWidget *control = child(w, name);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), twipsPlace);
}

// Each label is tried with captions from empty to longer than usual, since a label that resizes
// itself must keep one edge fixed whatever the length. A label anchored on the right grows
// leftwards, so "From KG50EI and more" ends at 3195 twips just as "J" does.
void MainWindowTest::autoSizingLabelsKeepTheirEdge_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("edge");
    QTest::addColumn<int>("edgeTwips");
    QTest::addColumn<int>("topTwips");

    const QStringList captions{"", "J", "JJ00AA", "To KG50EI", "From KG50EI and more"};
    for (const QString &c : captions) {
        // The empty caption gets a word of its own as its tag, so that its rows can be told apart
        // in the output and picked on the command line.
        const QByteArray tag = c.isEmpty() ? QByteArray("empty") : c.toLatin1();
        QTest::addRow("lblMH-%s", tag.constData()) << "lblMH" << c << "right" << 3195 << 450;
        QTest::addRow("lblFrom-%s", tag.constData()) << "lblFrom" << c << "right" << 3195 << 60;
        QTest::addRow("lblLatLong-%s", tag.constData()) << "lblLatLong" << c << "right" << 6315 << 180;
        QTest::addRow("lblStatus-%s", tag.constData()) << "lblStatus" << c << "left" << 3380 << 495;
        QTest::addRow("lblFileFrom-%s", tag.constData()) << "lblFileFrom" << c << "left" << 3380 << 100;
        QTest::addRow("lblDistance-%s", tag.constData()) << "lblDistance" << c << "left" << 3300 << 4095;
        QTest::addRow("lblMiles-%s", tag.constData()) << "lblMiles" << c << "left" << 4680 << 4095;
        QTest::addRow("lblBearing-%s", tag.constData()) << "lblBearing" << c << "left" << 3300 << 4440;
    }
    QTest::newRow("lblDist") << "lblDist" << "Distance :" << "left" << 2160 << 4095;
    QTest::newRow("lblBear") << "lblBear" << "Bearing :" << "left" << 2280 << 4440;
    // The centred letters keep the centre of their laid-out boxes.
    QTest::newRow("lblN") << "lblN" << "N" << "centre" << 1200 * 2 + 165 << 3960;
    QTest::newRow("lblS") << "lblS" << "S" << "centre" << 1200 * 2 + 165 << 4680;
}

void MainWindowTest::autoSizingLabelsKeepTheirEdge()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, edge);
    QFETCH(int, edgeTwips);
    QFETCH(int, topTwips);

    const frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    Label *l = label(w, name);
    l->setCaption(caption);
    const QRect g = l->geometry();
    // The size is checked before the edge. A label that kept its old width could still pass the
    // check of a left edge, and the check of a right edge says nothing without a width that fits.
    QCOMPARE(g.size(), l->captionSize());
    QCOMPARE(g.y(), twipsToPixels(topTwips));
    // The right edge is taken as x plus width because QRect::right() is one pixel less. In the
    // centred case both sides are doubled, so the tolerance of 1 is half a pixel, which is what
    // centring an odd width in an even space costs.
    if (edge == QLatin1String("right"))
        QCOMPARE(g.x() + g.width(), twipsToPixels(edgeTwips));
    else if (edge == QLatin1String("left"))
        QCOMPARE(g.x(), twipsToPixels(edgeTwips));
    else // the centre, given doubled
        QCOMPARE_LE(std::abs(2 * g.x() + g.width() - edgeTwips / TwipsPerPixel), 1);
}

// Pins the state of a window that has been created but not loaded: empty read-outs, a blank
// locator, South and East selected and neither look checked. stateAfterLoad is its counterpart,
// and the differences between the two are what the load has to set.
void MainWindowTest::stateBeforeLoad()
{
    const frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    for (const QString &name : ReadoutNames) {
        QCOMPARE(readout(w, name)->text(), QString());
        QVERIFY(readout(w, name)->isEnabled());
    }
    for (const QString &name : DialNames)
        QCOMPARE(dial(w, name)->value(), 0);
    // The blank locator is five spaces, not an empty caption, so the comparison is made without
    // trimming. The two status lines below are trimmed, because for them any blank text will do.
    QCOMPARE(caption(w, "lblMH"), QStringLiteral("     "));
    QVERIFY(option(w, "optSouth")->isSelected());
    QVERIFY(option(w, "optEast")->isSelected());
    QVERIFY(!option(w, "optNorth")->isSelected());
    QVERIFY(!option(w, "optWest")->isSelected());
    // isHidden() is used because the window itself is never shown. isVisible() would be false for
    // every child here and could not tell a control that is meant to be hidden from one that
    // merely waits for its window.
    for (const char *name : {"gagDeg", "lblN", "lblW", "lblE", "lblS", "lblSR", "lblFrom", "lblLatLong", "lblDist",
                             "lblDistance", "lblMiles", "lblBear", "lblBearing"})
        QVERIFY2(child(w, QString::fromLatin1(name))->isHidden(), name);
    for (const char *name : {"lblFileFrom", "lblStatus", "lblMH", "cmdFindCoOrds", "cmdDist"})
        QVERIFY2(!child(w, QString::fromLatin1(name))->isHidden(), name);
    QCOMPARE(caption(w, "lblStatus").trimmed(), QString());
    QCOMPARE(caption(w, "lblFileFrom").trimmed(), QString());
    QVERIFY(!action(w, "mnuCompass")->isChecked());
    QVERIFY(!action(w, "mnuRotator")->isChecked());
    QCOMPARE(child<Frame3D>(w, "fraNorSou")->title(), QString());
    QCOMPARE(child<Frame3D>(w, "fraEastWest")->title(), QString());
    QCOMPARE(child<CommandButton>(w, "cmdDist")->caption(), QStringLiteral("Distance"));
    // Degrees stop at 89 and 179, so with minutes and seconds at 59 a position stays just short of
    // the pole and of the 180th meridian. The letter arithmetic of the locator thus never reaches
    // the field after R.
    QCOMPARE(dial(w, "vsbLatDeg")->maximum(), 89);
    QCOMPARE(dial(w, "vsbLongDeg")->maximum(), 179);
    for (const char *name : {"vsbLatMin", "vsbLatSec", "vsbLongMin", "vsbLongSec"})
        QCOMPARE(dial(w, QString::fromLatin1(name))->maximum(), 59);
    for (const QString &name : DialNames) {
        QCOMPARE(dial(w, name)->singleStep(), 1);
        QCOMPARE(dial(w, name)->pageStep(), 10);
    }
}

void MainWindowTest::fontsAndColours()
{
    const frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    const QFont dist = child(w, "cmdDist")->font();
    QCOMPARE(dist.pointSizeF(), 9.75);
    QVERIFY(dist.bold());
    for (const char *name : {"lblMH", "lblFrom"}) {
        const QFont f = label(w, QString::fromLatin1(name))->font();
        QCOMPARE(f.pointSizeF(), 13.5);
        QVERIFY(f.bold());
    }
    QCOMPARE(label(w, "lblStatus")->font().pointSizeF(), 12.0);
    QVERIFY(!label(w, "lblStatus")->font().bold());
    QCOMPARE(label(w, "lblLatLong")->font().pointSizeF(), 8.25);
    QCOMPARE(label(w, "lblDistance")->font().pointSizeF(), 12.0);
    // Arial or a face with its metrics, never the window's sans serif.
    const QString resultFace = QFontInfo(label(w, "lblDistance")->font()).family();
    QVERIFY2(resultFace == QLatin1String("Arial") || resultFace == QLatin1String("Liberation Sans"),
             qPrintable(resultFace));

    QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), LightYellow);
    QVERIFY(w.centralWidget()->autoFillBackground());
    for (const char *name : {"lblMH", "lblStatus", "lblDistance", "lblN", "lblSR"}) {
        const QPalette p = label(w, QString::fromLatin1(name))->palette();
        QCOMPARE(p.color(QPalette::WindowText), ResultBlue);
        QCOMPARE(p.color(QPalette::Window), LightYellow);
    }
    // A heading shares the yellow ground of the results but not their blue: its text colour is the
    // window's ordinary one. The pixel check in headingsAreDrawnOnLightYellow relies on that
    // colour being dark.
    const Label *heading = label(w, "lblLatDeg");
    QCOMPARE(heading->palette().color(QPalette::WindowText), windowPalette().color(QPalette::WindowText));
    QCOMPARE(heading->palette().color(QPalette::Window), LightYellow);
    QCOMPARE(heading->frameShape(), QFrame::Box);
    QCOMPARE(readout(w, "txtLongMin")->palette().color(QPalette::Base), LightYellow);
    QCOMPARE(child<NeedleDial>(w, "gagDeg")->backgroundColour(), LightYellow);
}

// What the screen shows, not what the palette says: a heading inside a 3-D
// frame must not take the frame's face colour.
void MainWindowTest::headingsAreDrawnOnLightYellow()
{
    const auto w = makeWindow();
    const QImage shot = w->grab().toImage();
    // A precondition of the last check in the loop. With a light default text colour, finding no
    // dark pixel would say nothing about whether the caption was drawn.
    QCOMPARE_LT(QApplication::palette().color(QPalette::WindowText).lightness(), 128);
    for (int k = 0; k < 6; ++k) {
        // Dropping the three letters "vsb" turns a dial's name into that of its heading:
        // "vsbLatDeg" gives "LatDeg" and then "lblLatDeg".
        const QString name = QStringLiteral("lbl") + DialNames[k].mid(3);
        Label *heading = label(*w, name);
        // Inside the border, at the four corners, where the centred caption never reaches.
        const QRect inside = heading->rect().adjusted(2, 2, -3, -3);
        for (const QPoint &corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
            QCOMPARE(colourAt(shot, heading->mapTo(w.get(), corner)), LightYellow);
        // The caption is still drawn over it, dark as the default text.
        int darkest = 255;
        // Scans every pixel inside the border for the lowest lightness. The start value 255 is the
        // lightest possible, so if the caption were missing the result would stay at the lightness
        // of the yellow ground.
        for (int x = inside.left(); x <= inside.right(); ++x)
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                darkest = std::min(darkest, colourAt(shot, heading->mapTo(w.get(), QPoint(x, y))).lightness());
        QCOMPARE_LT(darkest, 128);
    }
}

void MainWindowTest::windowSizeAndPlace()
{
    const auto w = makeWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Gridmark Locator"));
    QCOMPARE(w->centralWidget()->size(), twipsSize(6495, 4875));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which the fixed
    // positions of the layout depend on.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // The placing is measured at the client area's corner and not at the frame's, so the result
    // does not depend on how thick a title bar the desktop draws.
    QCOMPARE(w->centralWidget()->mapToGlobal(QPoint(0, 0)), twipsPoint(1470, 1215));
    // The lowest compass letter ends at the client area's bottom edge.
    QCOMPARE(twipsToPixels(4680 + 195), w->centralWidget()->height());
}

void MainWindowTest::menuBar()
{
    const frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    QStringList top;
    // The mark " >" is added by the test to entries that open a menu. It tells &File and &Options
    // from &About and &Info, which act at once.
    for (QAction *a : w.menuBar()->actions())
        top << a->text() + (a->menu() ? QStringLiteral(" >") : QString());
    QCOMPARE(top, (QStringList{"&File >", "&Options >", "&About", "&Info"}));

    QStringList file;
    for (QAction *a : child<QMenu>(w, "mnuFile")->actions())
        file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(file, (QStringList{"Save", "Load", "-", "Save + Exit", "E&xit"}));

    // The two looks first, then the station's items with their shortcuts,
    // then the map with its access key.
    QStringList options;
    for (QAction *a : child<QMenu>(w, "mnuOptions")->actions()) {
        // The number of entries listed so far serves as the index of the current one, so this has
        // to be read before the entry is appended. It is true for the first two, the looks, and
        // for the item that switches following on and off.
        const bool checkable = options.size() < 2 || a->objectName() == QLatin1String("mnuFollowTarget");
        options << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(a->isCheckable(), checkable);
        // The shortcut is attached to the entry just appended, so this must come after the text
        // has gone into the list. The expected "&Turn Antenna (Ctrl+T)" is therefore a text and a
        // shortcut joined here, not the item's caption.
        if (!a->shortcut().isEmpty())
            options.back() += QStringLiteral(" (") + a->shortcut().toString() + u')';
    }
    QCOMPARE(options, (QStringList{"Compass", "Rotator Dial", "-", "Station &Settings...", "&Turn Antenna (Ctrl+T)",
                                   "&Follow Target", "Stop &Antenna", "Turn Antenna &Long Path (Ctrl+Shift+T)",
                                   "Position from &GPS (Ctrl+G)", "T&ype Locator... (Ctrl+L)", "-",
                                   "Great Circle &Map (Ctrl+M)"}));
    // Every item after the looks has an access key of its own.
    QStringList keys;
    for (QAction *a : child<QMenu>(w, "mnuOptions")->actions()) {
        // The access key is the letter after the ampersand: "T&ype Locator..." gives Y and "Stop
        // &Antenna" gives A. Compass, Rotator Dial and the separators have no ampersand and add
        // nothing.
        const qsizetype amp = a->text().indexOf(u'&');
        if (amp >= 0)
            keys << a->text().mid(amp + 1, 1).toUpper();
    }
    QStringList distinct = keys;
    distinct.removeDuplicates();
    // The count is checked as well as the distinctness. Without it an item that lost its ampersand
    // would simply drop out of the list, and the remaining keys would still be distinct.
    QCOMPARE(keys.size(), 8);
    QCOMPARE(keys, distinct);
    // Turning follows distance mode's bearing: off until the mode is on.
    QVERIFY(!action(w, "mnuTurnAntenna")->isEnabled());
    QVERIFY(action(w, "mnuPositionFromGps")->isEnabled());
    QVERIFY(action(w, "mnuStationSettings")->isEnabled());
}

void MainWindowTest::accessibleNames()
{
    const frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    // The order has to match DialNames and ReadoutNames, because one index picks the dial, its
    // read-out and the expected words.
    const QStringList parts{"Latitude degrees", "Latitude minutes", "Latitude seconds",
                            "Longitude degrees", "Longitude minutes", "Longitude seconds"};
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(dial(w, DialNames[k])->accessibleName(), parts[k]);
        QCOMPARE(readout(w, ReadoutNames[k])->accessibleName(), parts[k] + QStringLiteral(" read-out"));
    }
    QCOMPARE(child(w, "gagDeg")->accessibleName(), QStringLiteral("Bearing dial"));
    QCOMPARE(child(w, "fraNorSou")->accessibleName(), QStringLiteral("Latitude hemisphere"));
    QCOMPARE(child(w, "fraEastWest")->accessibleName(), QStringLiteral("Longitude hemisphere"));
    QCOMPARE(label(w, "lblMH")->accessibleDescription(), QStringLiteral("Grid locator"));
    QCOMPARE(label(w, "lblDistance")->accessibleDescription(), QStringLiteral("Distance in kilometres"));
    // A caption is its own name: a set name would hide it from screen readers.
    for (const Label *l : w.findChildren<Label *>()) {
        QVERIFY2(l->accessibleName().isEmpty(), qPrintable(l->objectName()));
        QVERIFY2(!l->accessibleDescription().isEmpty(), qPrintable(l->objectName()));
    }
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>())
        QVERIFY2(b->accessibleName().isEmpty(), qPrintable(b->objectName()));
}

// What the load leaves behind: zeros in the read-outs, North and West selected, and the compass
// look applied. Zero degrees north and west is the corner of square JJ00AA. Distance mode is off,
// so the needle's 90, which is north in this look, is set but not yet on view.
void MainWindowTest::stateAfterLoad()
{
    const auto w = makeWindow();
    for (const QString &name : ReadoutNames) {
        QCOMPARE(readout(*w, name)->text(), QStringLiteral("0"));
        QVERIFY(readout(*w, name)->isEnabled());
    }
    QVERIFY(option(*w, "optNorth")->isSelected());
    QVERIFY(option(*w, "optWest")->isSelected());
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("JJ00AA"));
    // Fitted to the locator the load wrote, on the edge the layout keeps.
    QCOMPARE(label(*w, "lblMH")->size(), label(*w, "lblMH")->captionSize());
    // QRect::right() is the last pixel inside the label, so 1 is added to get the edge on which
    // the layout puts it.
    QCOMPARE(label(*w, "lblMH")->geometry().right() + 1, twipsToPixels(3195));
    QVERIFY(action(*w, "mnuCompass")->isChecked());
    QVERIFY(!action(*w, "mnuRotator")->isChecked());
    QCOMPARE(child<NeedleDial>(*w, "gagDeg")->value(), 90);
    QVERIFY(!w->formState().distanceMode);
    // The compass look gives lblS a fixed left of 1220 twips. On a window that is only created it
    // is centred over its box instead, so this value shows that the look was really applied.
    QCOMPARE(label(*w, "lblS")->x(), twipsToPixels(1220));
}

// ------------------------------------------------------------ position entry

void MainWindowTest::dialSteps_data()
{
    QTest::addColumn<QString>("dialName");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("locator");

    QTest::newRow("lat-deg-down-arrow") << "vsbLatDeg" << "down-arrow" << 0 << 1 << "JJ01AA";
    QTest::newRow("lat-deg-up-arrow") << "vsbLatDeg" << "up-arrow" << 11 << 10 << "JK00AA";
    QTest::newRow("lat-deg-trough-below") << "vsbLatDeg" << "trough-below" << 0 << 10 << "JK00AA";
    QTest::newRow("lat-deg-trough-above") << "vsbLatDeg" << "trough-above" << 20 << 10 << "JK00AA";
    // A page is 10, but a step from 85 ends at 89 and does not fail. This differs from assign(),
    // which refuses a value out of range and changes nothing.
    QTest::newRow("lat-deg-trough-stops-at-max") << "vsbLatDeg" << "trough-below" << 85 << 89 << "JR09AA";
    QTest::newRow("long-deg-key-down") << "vsbLongDeg" << "key-down" << 0 << 1 << "IJ90MA";
    QTest::newRow("long-deg-page-down") << "vsbLongDeg" << "page-down" << 0 << 10 << "IJ50AA";
    QTest::newRow("long-deg-page-up-stops-at-0") << "vsbLongDeg" << "page-up" << 4 << 0 << "JJ00AA";
    QTest::newRow("lat-min-key-up") << "vsbLatMin" << "key-up" << 6 << 5 << "JJ00AC";
    QTest::newRow("long-sec-down-arrow") << "vsbLongSec" << "down-arrow" << 0 << 1 << "IJ90XA";
}

void MainWindowTest::dialSteps()
{
    QFETCH(QString, dialName);
    QFETCH(QString, how);
    QFETCH(int, start);
    QFETCH(int, expected);
    QFETCH(QString, locator);

    const auto w = makeWindow();
    Dial *d = dial(*w, dialName);
    QVERIFY(d->assign(start));
    // The status text and the spy are set up after the dial has been brought to its start. A
    // change of value blanks the status, so a text set earlier would be gone, and the start itself
    // might be counted as the change under test.
    label(*w, "lblStatus")->setCaption(QStringLiteral("home"));
    QSignalSpy changed(d, &Dial::changed);

    if (how == QLatin1String("down-arrow"))
        clickPart(d, QStyle::SC_ScrollBarAddLine);
    else if (how == QLatin1String("up-arrow"))
        clickPart(d, QStyle::SC_ScrollBarSubLine);
    else if (how == QLatin1String("trough-below"))
        clickPart(d, QStyle::SC_ScrollBarAddPage);
    else if (how == QLatin1String("trough-above"))
        clickPart(d, QStyle::SC_ScrollBarSubPage);
    else {
        d->setFocus();
        const Qt::Key key = how == QLatin1String("key-down") ? Qt::Key_Down
                            : how == QLatin1String("key-up") ? Qt::Key_Up
                            : how == QLatin1String("page-down") ? Qt::Key_PageDown
                                                                : Qt::Key_PageUp;
        QTest::keyClick(d, key);
    }

    QCOMPARE(changed.count(), 1);
    QCOMPARE(d->value(), expected);
    // A dial and its read-out have the same index in their two name lists. The pairing is by place
    // and not by spelling, so the lists must be kept in the same order.
    QCOMPARE(readout(*w, ReadoutNames[DialNames.indexOf(dialName)])->text(), QString::number(expected));
    QCOMPARE(caption(*w, "lblMH"), locator);
    QCOMPARE(caption(*w, "lblStatus"), QString());
}

void MainWindowTest::arrowsAtRangeEndsChangeNothing_data()
{
    QTest::addColumn<QString>("dialName");
    QTest::addColumn<int>("start");
    QTest::addColumn<Arrow>("arrow");

    for (const QString &name : DialNames)
        QTest::addRow("%s-up-at-0", qPrintable(name)) << name << 0 << Arrow::Up;
    QTest::newRow("vsbLatDeg-down-at-89") << "vsbLatDeg" << 89 << Arrow::Down;
    QTest::newRow("vsbLongDeg-down-at-179") << "vsbLongDeg" << 179 << Arrow::Down;
    QTest::newRow("vsbLatMin-down-at-59") << "vsbLatMin" << 59 << Arrow::Down;
    QTest::newRow("vsbLongSec-down-at-59") << "vsbLongSec" << 59 << Arrow::Down;
}

// The counterpart of dialSteps: a click that cannot move the value must not be treated as an
// entry. No signal is sent, and the status text stays, since it is blanked only when the position
// really changes.
void MainWindowTest::arrowsAtRangeEndsChangeNothing()
{
    QFETCH(QString, dialName);
    QFETCH(int, start);
    QFETCH(Arrow, arrow);

    const auto w = makeWindow();
    Dial *d = dial(*w, dialName);
    QVERIFY(d->assign(start));
    label(*w, "lblStatus")->setCaption(QStringLiteral("home"));
    const QString box = readout(*w, ReadoutNames[DialNames.indexOf(dialName)])->text();
    const QString locator = caption(*w, "lblMH");
    QSignalSpy changed(d, &Dial::changed);

    clickPart(d, arrow == Arrow::Down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);

    QCOMPARE(changed.count(), 0);
    QCOMPARE(d->value(), start);
    QCOMPARE(readout(*w, ReadoutNames[DialNames.indexOf(dialName)])->text(), box);
    QCOMPARE(caption(*w, "lblMH"), locator);
    QCOMPARE(caption(*w, "lblStatus"), QStringLiteral("home"));
}

void MainWindowTest::failingAssignment_data()
{
    QTest::addColumn<QString>("dialName");
    QTest::addColumn<int>("value");

    QTest::newRow("lat-deg-90") << "vsbLatDeg" << 90;
    QTest::newRow("long-deg-180") << "vsbLongDeg" << 180;
    QTest::newRow("lat-min-60") << "vsbLatMin" << 60;
    QTest::newRow("long-sec-minus-1") << "vsbLongSec" << -1;
}

// Assigning a value out of range is refused as a whole, not cut to the nearest limit: asked for
// 90, a latitude dial at 7 stays at 7. Read-out, locator and status keep what they showed, and no
// signal goes out.
void MainWindowTest::failingAssignment()
{
    QFETCH(QString, dialName);
    QFETCH(int, value);

    const auto w = makeWindow();
    Dial *d = dial(*w, dialName);
    QVERIFY(d->assign(7));
    label(*w, "lblStatus")->setCaption(QStringLiteral("home"));
    const QString locator = caption(*w, "lblMH");
    QSignalSpy changed(d, &Dial::changed);

    QVERIFY(!d->assign(value));

    QCOMPARE(d->value(), 7);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(readout(*w, ReadoutNames[DialNames.indexOf(dialName)])->text(), QStringLiteral("7"));
    QCOMPARE(caption(*w, "lblMH"), locator);
    QCOMPARE(caption(*w, "lblStatus"), QStringLiteral("home"));
}

void MainWindowTest::dragShowsEveryValueAndBlanksStatusAtRelease_data()
{
    QTest::addColumn<int>("pixels");
    QTest::newRow("down") << 40;
    QTest::newRow("down-past-the-end") << 200;
}

// While the grip is dragged, read-out and locator follow each value, but the status text and the
// disabled read-out stay as they were. The release is what counts as the change: it blanks the
// status and enables the box again.
void MainWindowTest::dragShowsEveryValueAndBlanksStatusAtRelease()
{
    QFETCH(int, pixels);

    const auto w = makeWindow();
    Dial *d = dial(*w, "vsbLatMin");
    ReadoutBox *box = readout(*w, "txtLatMin");
    // The box stays disabled through the drag and still shows every value.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isEnabled());
    label(*w, "lblStatus")->setCaption(QStringLiteral("home"));

    QStringList shownBoxes, shownLocators, expectedBoxes, expectedLocators, statuses;
    // Connected after the window's own handler, so this sees what the user sees.
    connect(d, &Dial::scrolled, this, [&](int value) {
        expectedBoxes << QString::number(value);
        // At 0° N, 0° the latitude subsquare letter steps every 2.5 minutes.
        expectedLocators << QStringLiteral("JJ00A") + QChar(u'A' + static_cast<char16_t>(value * 2 / 5));
        shownBoxes << box->text();
        shownLocators << caption(*w, "lblMH");
        statuses << caption(*w, "lblStatus");
    });

    const QPoint grip = d->partRect(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(d, Qt::LeftButton, {}, grip);
    // The pointer moves one pixel at a time, so that the signals come as they would in a slow drag
    // and not as one jump.
    for (int dy = 1; dy <= pixels; ++dy)
        moveWithButtonHeld(d, grip + QPoint(0, dy));

    // Guards against an empty proof: if the drag had missed the grip, all the lists would be empty
    // and the comparisons below would pass.
    QCOMPARE_GT(expectedBoxes.size(), 5);
    QCOMPARE(shownBoxes, expectedBoxes);
    QCOMPARE(shownLocators, expectedLocators);
    QCOMPARE(statuses, QStringList(statuses.size(), QStringLiteral("home")));
    QCOMPARE(caption(*w, "lblStatus"), QStringLiteral("home"));
    QVERIFY(!box->isEnabled());

    QTest::mouseRelease(d, Qt::LeftButton, {}, grip + QPoint(0, pixels));
    QCOMPARE(caption(*w, "lblStatus"), QString());
    QCOMPARE(box->text(), QString::number(d->value()));
    QVERIFY(box->isEnabled());
    // The longer drag goes well beyond the trough, so the value must stand at the maximum of 59
    // and not at some number worked out from the pixels.
    if (pixels > 100)
        QCOMPARE(d->value(), 59);
}

void MainWindowTest::optionsExclusiveWithinFrameOnly()
{
    const auto w = makeWindow();
    QVERIFY(dial(*w, "vsbLatDeg")->assign(10));
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("JK00AA"));
    label(*w, "lblStatus")->setCaption(QStringLiteral("home"));

    QTest::mouseClick(option(*w, "optSouth"), Qt::LeftButton);
    QVERIFY(option(*w, "optSouth")->isSelected());
    QVERIFY(!option(*w, "optNorth")->isSelected());
    QVERIFY(option(*w, "optWest")->isSelected());
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("JI00AA"));
    QCOMPARE(caption(*w, "lblStatus"), QString());

    QVERIFY(dial(*w, "vsbLongDeg")->assign(20));
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("II00AA"));
    label(*w, "lblStatus")->setCaption(QStringLiteral("home"));
    QTest::mouseClick(option(*w, "optEast"), Qt::LeftButton);
    QVERIFY(option(*w, "optEast")->isSelected());
    QVERIFY(!option(*w, "optWest")->isSelected());
    QVERIFY(option(*w, "optSouth")->isSelected());
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KI00AA"));
    QCOMPARE(caption(*w, "lblStatus"), QString());

    QTest::mouseClick(option(*w, "optNorth"), Qt::LeftButton);
    QVERIFY(!option(*w, "optSouth")->isSelected());
    QVERIFY(option(*w, "optEast")->isSelected());
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KK00AA"));
}

// Follows the focus with the Tab key for 22 presses. The first ten include the detour from
// txtLatSec back to vsbLatSec; the other twelve are one full lap without the box, ending on
// vsbLatSec again, which shows that the ring is closed.
void MainWindowTest::tabSequence()
{
    const auto w = makeWindow();
    // Without an active window there is no focus widget, and the next line would call objectName()
    // through a null pointer. The wait is needed because the window system grants activation in
    // its own time.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optSouth"));

    QStringList visited;
    for (int k = 0; k < 22; ++k) {
        // The focus widget is fetched anew for each press, because the key has to go to the
        // control that holds the focus now, not to the one that had it at the start.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The read-out boxes other than txtLatSec are no Tab stops; txtLatSec
    // hands the focus to its dial and, disabled, is passed over from then on.
    const QStringList expected{
        "vsbLatDeg", "vsbLatMin", "vsbLatSec", "vsbLongDeg", "vsbLongMin", "vsbLongSec", "optEast", "cmdDist",
        "optNorth", "vsbLatSec",
        "vsbLongDeg", "vsbLongMin", "vsbLongSec", "optEast", "cmdDist", "optNorth", "optWest", "cmdFindCoOrds",
        "optSouth", "vsbLatDeg", "vsbLatMin", "vsbLatSec",
    };
    QCOMPARE(visited, expected);
    QVERIFY(!readout(*w, "txtLatSec")->isEnabled());
}

void MainWindowTest::readoutPassesFocusAndStaysDisabled_data()
{
    QTest::addColumn<int>("index");
    for (int k = 0; k < 6; ++k)
        QTest::addRow("%s", qPrintable(ReadoutNames[k])) << k;
}

// A click on a read-out sends the focus to its dial and disables the box. It becomes enabled again
// only when its own dial changes: a second click and a step on a neighbouring dial both leave it
// disabled.
void MainWindowTest::readoutPassesFocusAndStaysDisabled()
{
    QFETCH(int, index);

    const auto w = makeWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ReadoutBox *box = readout(*w, ReadoutNames[index]);
    Dial *own = dial(*w, DialNames[index]);
    // The neighbour is found with a wrap, so the last read-out, index 5, is tested against the
    // dial at index 0.
    Dial *other = dial(*w, DialNames[(index + 1) % 6]);

    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), own);
    QVERIFY(!box->isEnabled());
    QCOMPARE(box->text(), QStringLiteral("0"));
    // Only the clicked box: passing the focus on must not reach another one.
    for (int k = 0; k < 6; ++k)
        if (k != index)
            QVERIFY2(readout(*w, ReadoutNames[k])->isEnabled(), qPrintable(ReadoutNames[k]));

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isEnabled());
    clickPart(other, QStyle::SC_ScrollBarAddLine);
    QVERIFY(!box->isEnabled());
    QTest::keyClick(own, Qt::Key_Down);
    QVERIFY(box->isEnabled());
    QCOMPARE(box->text(), QStringLiteral("1"));
}

// Carries one position through by hand. 30° 24' E is 210.4 degrees from the 180th meridian, which
// gives K, 5 and E; 29° 39' 35" S is about 60.34 degrees from the south pole, which gives G, 0 and
// I. Interleaved, these are KG50EI.
void MainWindowTest::workedLocator()
{
    const auto w = makeWindow();
    dialIn(*w, {29, 39, 35, S, 30, 24, 0, E});
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KG50EI"));
    QCOMPARE(readout(*w, "txtLatMin")->text(), QStringLiteral("39"));
    QCOMPARE(readout(*w, "txtLongSec")->text(), QStringLiteral("0"));

    child<CommandButton>(*w, "cmdDist")->click();
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KG50EI"));
    // Switching distance mode on leaves the locator without a prefix; "To " appears with the first
    // dial change. One step down and one up cause such changes while the position ends where it
    // began.
    QTest::keyClick(dial(*w, "vsbLatSec"), Qt::Key_Down);
    QTest::keyClick(dial(*w, "vsbLatSec"), Qt::Key_Up);
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("To KG50EI"));
}

// ------------------------------------------------------------ bearing dial

void MainWindowTest::needleTable_data()
{
    QTest::addColumn<int>("bearing");
    QTest::addColumn<int>("latDeg");
    QTest::addColumn<int>("latMin");
    QTest::addColumn<int>("longDeg");
    QTest::addColumn<int>("longMin");
    QTest::addColumn<int>("compass");
    QTest::addColumn<int>("rotator");

    // Targets north of the equator and east of Greenwich whose bearing from
    // 50° 0' N 10° 0' E is the row's.
    const int rows[][7] = {{0, 50, 1, 10, 0, 90, 180},     {45, 50, 7, 10, 11, 135, 225}, {90, 50, 0, 10, 1, 180, 270},
                           {135, 49, 53, 10, 11, 225, 315}, {180, 49, 59, 10, 0, 270, 360}, {181, 49, 35, 9, 59, 271, 1},
                           {225, 49, 53, 9, 49, 315, 45},   {269, 49, 54, 6, 45, 359, 89},  {270, 50, 0, 9, 59, 0, 90},
                           {271, 49, 59, 9, 10, 1, 91},     {315, 50, 7, 9, 49, 45, 135},   {359, 50, 25, 9, 59, 89, 179},
                           {360, 51, 12, 9, 59, 90, 180}};
    for (const auto &row : rows)
        QTest::addRow("bearing-%d", row[0]) << row[0] << row[1] << row[2] << row[3] << row[4] << row[5] << row[6];
}

void MainWindowTest::needleTable()
{
    QFETCH(int, bearing);
    QFETCH(int, latDeg);
    QFETCH(int, latMin);
    QFETCH(int, longDeg);
    QFETCH(int, longMin);
    QFETCH(int, compass);
    QFETCH(int, rotator);

    const auto w = makeWindow();
    auto *needle = child<NeedleDial>(*w, "gagDeg");
    dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
    child<CommandButton>(*w, "cmdDist")->click();
    dialIn(*w, {latDeg, latMin, 0, N, longDeg, longMin, 0, E});
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" %1 deg.").arg(bearing));
    QCOMPARE(needle->value(), compass);

    // Changing the look has to move the needle at once, without a new computation: the bearing is
    // the same, but the value that stands for it depends on the look. Going back must restore the
    // earlier value exactly.
    action(*w, "mnuRotator")->trigger();
    QCOMPARE(needle->value(), rotator);
    action(*w, "mnuCompass")->trigger();
    QCOMPARE(needle->value(), compass);
    // A new computation of the same bearing aims the needle the same way.
    QVERIFY(dial(*w, "vsbLatSec")->assign(30));
    QCOMPARE(needle->value(), compass);
    // What the user sees: north straight up, east to the right (compass) or
    // up-right (rotator).
    const double seen = std::fmod(450.0 - bearing, 360.0);
    QCOMPARE_LT(std::abs(std::remainder(needle->needleAngle() - seen, 360.0)), 1e-9);
}

void MainWindowTest::looks_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<DistanceMode>("mode");
    QTest::newRow("compass") << Look::Compass << DistanceMode::On;
    QTest::newRow("rotator") << Look::Rotator << DistanceMode::On;
    QTest::newRow("rotator-chosen-while-off") << Look::Rotator << DistanceMode::Off;
}

// Checks the two looks with distance mode on, and the rotator chosen while it is off. Style,
// range, margins, place and picture must change at once in either mode, while the dial and its
// letters may be seen only when distance mode is on.
void MainWindowTest::looks()
{
    QFETCH(Look, look);
    QFETCH(DistanceMode, mode);
    const bool rotator = look == Look::Rotator;
    const bool distanceMode = mode == DistanceMode::On;

    const auto w = makeWindow();
    auto *needle = child<NeedleDial>(*w, "gagDeg");
    // lblN keeps its Left through both looks.
    const int nAtCompass = label(*w, "lblN")->x();
    if (distanceMode)
        child<CommandButton>(*w, "cmdDist")->click();
    action(*w, rotator ? "mnuRotator" : "mnuCompass")->trigger();
    QCOMPARE(action(*w, "mnuRotator")->isChecked(), rotator);
    QCOMPARE(action(*w, "mnuCompass")->isChecked(), !rotator);

    struct Letter {
        const char *name;
        int left, top;
    };
    if (rotator) {
        QCOMPARE(needle->needleStyle(), NeedleDial::HalfCircle);
        QCOMPARE(needle->maximum(), 360);
        QCOMPARE(needle->innerMargins(), QMargins(1, 0, 0, 25));
        QCOMPARE(needle->geometry(), twips(720, 4140, 1095, 725));
        QCOMPARE(needle->picture().size(), QImage(m_programDir->filePath("domeyell.bmp")).size());
        QCOMPARE(label(*w, "lblN")->x(), nAtCompass);
        QCOMPARE(label(*w, "lblN")->y(), twipsToPixels(3960));
        for (const Letter &l : {Letter{"lblW", 660, 3960}, Letter{"lblE", 1680, 3960},
                                Letter{"lblS", 540, 4350}, Letter{"lblSR", 1860, 4350}}) {
            QCOMPARE(label(*w, QString::fromLatin1(l.name))->pos(), twipsPoint(l.left, l.top));
        }
    } else {
        QCOMPARE(needle->needleStyle(), NeedleDial::FullCircle);
        QCOMPARE(needle->maximum(), 359);
        QCOMPARE(needle->innerMargins(), QMargins(1, 1, 1, 1));
        QCOMPARE(needle->geometry(), twips(960, 4170, 615, 500));
        QCOMPARE(needle->picture().size(), QImage(m_programDir->filePath("circyell.bmp")).size());
        for (const Letter &l : {Letter{"lblW", 720, 4320}, Letter{"lblE", 1620, 4320}, Letter{"lblS", 1220, 4680}})
            QCOMPARE(label(*w, QString::fromLatin1(l.name))->pos(), twipsPoint(l.left, l.top));
        // lblN stands where the layout put it, centred over its box.
        QCOMPARE(label(*w, "lblN")->y(), twipsToPixels(3960));
    }
    // The message prints the opposite of the wanted state, since that is what was found if the
    // check fails.
    for (const char *name : {"gagDeg", "lblN", "lblW", "lblE", "lblS"})
        QVERIFY2(child(*w, QString::fromLatin1(name))->isVisible() == distanceMode,
                 qPrintable(QStringLiteral("%1 visible: %2").arg(QLatin1String(name)).arg(!distanceMode)));
    // The right-hand S belongs to the half circle alone, so it needs both conditions: the rotator
    // look and distance mode.
    QCOMPARE(label(*w, "lblSR")->isVisible(), rotator && distanceMode);

    // For the look chosen while the mode was off, this shows that the choice was remembered:
    // switching the mode on must bring up the second S without another visit to the menu.
    if (!distanceMode) {
        child<CommandButton>(*w, "cmdDist")->click();
        QVERIFY(label(*w, "lblSR")->isVisible());
        QVERIFY(label(*w, "lblS")->isVisible());
    }
    // Back to the compass in distance mode: the right-hand S goes at once.
    action(*w, "mnuCompass")->trigger();
    QVERIFY(!label(*w, "lblSR")->isVisible());
    QVERIFY(label(*w, "lblS")->isVisible());
}

void MainWindowTest::pictureNeverFromWorkingDirectory_data()
{
    QTest::addColumn<bool>("rotator");
    QTest::addColumn<bool>("picturesInProgramFolder");

    QTest::newRow("compass-at-start") << false << true;
    QTest::newRow("rotator-from-menu") << true << true;
    // With no face of its own the dial keeps its built-in one rather than
    // take the planted one.
    QTest::newRow("compass-none-of-its-own") << false << false;
    QTest::newRow("rotator-none-of-its-own") << true << false;
}

// A program is often started from a folder that holds other people's files, so a picture is taken
// from the program folder or not at all. Pictures of the right names in plain magenta lie in the
// working folder here, and none of them may turn up on the dial.
void MainWindowTest::pictureNeverFromWorkingDirectory()
{
    QFETCH(bool, rotator);
    QFETCH(bool, picturesInProgramFolder);
    // Pictures of the dial's names, and their dense companions, in the
    // folder the user starts from, in a colour no face of ours has.
    QImage planted(20, 10, QImage::Format_RGB32);
    planted.fill(Qt::magenta);
    for (const char *name : {"circyell.bmp", "domeyell.bmp", "circyell@2x.bmp", "domeyell@2x.bmp"})
        QVERIFY(planted.save(QDir(m_workDir->path()).filePath(QLatin1String(name)), "BMP"));
    // The face of a dial that was never given a picture, taken from a fresh dial. It is what the
    // window must keep showing when its own folder has none.
    const QImage builtIn = NeedleDial().picture();

    const auto w = makeWindow(picturesInProgramFolder);
    if (rotator)
        action(*w, "mnuRotator")->trigger();

    const auto *needle = child<NeedleDial>(*w, "gagDeg");
    const QString face = m_programDir->filePath(QLatin1String(rotator ? "domeyell.bmp" : "circyell.bmp"));
    const QImage expected = picturesInProgramFolder ? QImage(face) : builtIn;
    QCOMPARE(needle->picture().size(), expected.size());
    // Both sides are brought to the same pixel format first, because images with equal colours in
    // different formats do not compare as equal.
    QCOMPARE(needle->picture().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    // Asks for the face at double scale, where an "@2x" file would come into play. The dense
    // companions exist only in the working folder, so the size must still be that of the expected
    // face.
    QCOMPARE(needle->pictureFor(2).size(), expected.size());
}

void MainWindowTest::dataFolderApartFromProgramFolder()
{
    // As installed: the program folder holds the program alone, and the
    // pictures, the default start position and the help text lie in the
    // data folder. The same files in the program folder would be wrong ones.
    const QTemporaryDir dataDir;
    QVERIFY(dataDir.isValid());
    copyPicture(QStringLiteral("circyell.bmp"), dataDir.path());
    copyPicture(QStringLiteral("domeyell.bmp"), dataDir.path());
    // The lines are degrees, minutes and seconds of latitude, then of longitude, then two
    // hemisphere choices. 48° 51' 24" N, 2° 21' 3" E gives the JN18EU expected below. The file put
    // in the program folder holds 10 degrees for both, which cannot give that locator, so a wrong
    // folder shows up in the caption.
    putFile(dataDir.filePath(QStringLiteral("init.loc")), "48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n");
    QImage wrong(20, 10, QImage::Format_RGB32);
    wrong.fill(Qt::magenta);
    QVERIFY(wrong.save(m_programDir->filePath(QStringLiteral("circyell.bmp")), "BMP"));
    putFile(m_programDir->filePath(QStringLiteral("init.loc")), "10\r\n0\r\n0\r\n10\r\n0\r\n0\r\n1\r\n0\r\n");
    const QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // A script that does nothing, under the name of the desktop's opener. With PATH reduced to its
    // folder, a search for xdg-open succeeds on any machine, including one without a desktop.
    putFile(bin.filePath(QStringLiteral("xdg-open")), "#!/bin/sh\nexit 0\n");
    QVERIFY(QFile::setPermissions(bin.filePath(QStringLiteral("xdg-open")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));

    frmGridmark w(m_platform, frmGridmark::ProgramFolders{m_programDir->path(), dataDir.path()}, m_userDir->path());
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    action(w, "mnuInfo")->trigger();
    // PATH is put back before the comparisons, since a failing one returns at once and would leave
    // the later tests with a search path that leads to a deleted folder.
    qputenv("PATH", path);

    QCOMPARE(child<NeedleDial>(w, "gagDeg")->picture().size(), QImage(dataDir.filePath(QStringLiteral("circyell.bmp"))).size());
    QCOMPARE(caption(w, "lblMH"), QStringLiteral("JN18EU"));
    QCOMPARE(int(m_platform.launches.size()), 1);
    QCOMPARE(m_platform.launches.front().arguments, QStringList{dataDir.filePath(QStringLiteral("readme.gmk"))});
    // This launch was intended and has been checked. It has to be removed, or cleanup would report
    // it as one that nobody asked for.
    m_platform.launches.clear();
}

// With no picture at start the dial keeps its built-in face and everything else stays as created,
// including the place of lblS, while the Compass item is checked all the same. The expected values
// come from a second window that is never loaded.
void MainWindowTest::missingPictureAtStartKeepsCreationDial()
{
    QDir(m_workDir->path()).mkdir(QStringLiteral("empty"));
    QVERIFY(QDir::setCurrent(m_workDir->filePath("empty")));
    frmGridmark created(m_platform, m_programDir->path(), m_userDir->path());
    const QPoint sAtCreation = label(created, "lblS")->pos();
    const QImage builtIn = child<NeedleDial>(created, "gagDeg")->picture();

    const auto w = makeWindow(false);
    auto *needle = child<NeedleDial>(*w, "gagDeg");
    QVERIFY(action(*w, "mnuCompass")->isChecked());
    QVERIFY(!action(*w, "mnuRotator")->isChecked());
    QCOMPARE(needle->picture(), builtIn);
    QCOMPARE(needle->geometry(), twips(960, 4170, 615, 500));
    QCOMPARE(needle->needleStyle(), NeedleDial::FullCircle);
    QCOMPARE(needle->maximum(), 359);
    QCOMPARE(label(*w, "lblS")->pos(), sAtCreation);
    QCOMPARE(needle->value(), 90);
}

// Only the compass picture exists, so choosing the rotator finds no face to load. The old picture
// stays under the new style, range and place. The target is still the home point, so the bearing
// is 0 and the needle stands at 180, which is north in the rotator look.
void MainWindowTest::missingPictureFromMenuKeepsOldPicture()
{
    copyPicture(QStringLiteral("circyell.bmp"), m_programDir->path());
    const auto w = makeWindow(false);
    auto *needle = child<NeedleDial>(*w, "gagDeg");
    const QImage compass = needle->picture();
    QCOMPARE(compass.size(), QImage(m_programDir->filePath("circyell.bmp")).size());

    child<CommandButton>(*w, "cmdDist")->click();
    action(*w, "mnuRotator")->trigger();
    QCOMPARE(needle->picture(), compass);
    // The rest of the look applies all the same.
    QCOMPARE(needle->needleStyle(), NeedleDial::HalfCircle);
    QCOMPARE(needle->geometry(), twips(720, 4140, 1095, 725));
    QCOMPARE(needle->value(), 180);
    QVERIFY(label(*w, "lblSR")->isVisible());
}

// Only start-up skips the rest of the compass look for a missing picture;
// from the menu, after the rotator, the look under the check mark is the
// compass's, on the picture the dial had.
void MainWindowTest::missingCompassFromMenuStillAppliesTheLook()
{
    copyPicture(QStringLiteral("domeyell.bmp"), m_programDir->path());
    const auto w = makeWindow(false);
    auto *needle = child<NeedleDial>(*w, "gagDeg");
    child<CommandButton>(*w, "cmdDist")->click();
    action(*w, "mnuRotator")->trigger();
    const QImage rotator = needle->picture();
    QCOMPARE(rotator.size(), QImage(m_programDir->filePath("domeyell.bmp")).size());
    QCOMPARE(needle->needleStyle(), NeedleDial::HalfCircle);

    action(*w, "mnuCompass")->trigger();

    QVERIFY(action(*w, "mnuCompass")->isChecked());
    QVERIFY(!action(*w, "mnuRotator")->isChecked());
    QCOMPARE(needle->picture(), rotator);
    QCOMPARE(needle->needleStyle(), NeedleDial::FullCircle);
    QCOMPARE(needle->maximum(), 359);
    QCOMPARE(needle->innerMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(needle->geometry(), twips(960, 4170, 615, 500));
    QCOMPARE(needle->value(), 90);
    QCOMPARE(label(*w, "lblS")->pos(), twipsPoint(1220, 4680));
    QVERIFY(!label(*w, "lblSR")->isVisible());
}

// Saves a picture of the window in each look for people to inspect, and checks what can be checked
// without looking: that the two differ and that no control sticks out of its container.
void MainWindowTest::windowPictures()
{
    const auto w = makeWindow();
    dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
    child<CommandButton>(*w, "cmdDist")->click();
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 50 deg."));
    // Set after the dials, because each change of position blanks the status. The text gives the
    // pictures a filled status line.
    label(*w, "lblStatus")->setCaption(QStringLiteral("holiday"));

    const QImage compass = w->grab().toImage();
    QVERIFY(saveArtifact(compass, QStringLiteral("main-compass.png")));
    action(*w, "mnuRotator")->trigger();
    const QImage rotator = w->grab().toImage();
    QVERIFY(saveArtifact(rotator, QStringLiteral("main-rotator.png")));
    QCOMPARE_NE(compass, rotator);

    // Every control lies wholly inside its container.
    for (QWidget *control : w->centralWidget()->findChildren<QWidget *>()) {
        // A hidden control may hold any geometry without the user noticing, so only those on view
        // are measured. The rotator look is in force at this point, so its wider dial and second S
        // are included.
        if (control->isHidden())
            continue;
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
}

// ------------------------------------------------------------ distance mode

void MainWindowTest::distanceOn_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<int>("north");
    QTest::newRow("compass") << Look::Compass << 90;
    QTest::newRow("rotator") << Look::Rotator << 180;
}

// Switching the mode on takes the current position as home and computes at once against the same
// position, so distance and bearing are both 0. Switching it off hides the results and brings back
// the Find button.
void MainWindowTest::distanceOn()
{
    QFETCH(Look, look);
    QFETCH(int, north);
    const bool rotator = look == Look::Rotator;

    const auto w = makeWindow();
    if (rotator)
        action(*w, "mnuRotator")->trigger();
    dialIn(*w, {52, 12, 5, N, 0, 7, 30, W});
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("IO92WE"));
    // A first computation elsewhere, so that "0" can only come from this one.
    auto *cmdDist = child<CommandButton>(*w, "cmdDist");
    // This round leaves a distance and a southward needle behind: home at 52 degrees, target at
    // 40, so the needle stands at 270 or 360. The mode is off again when the dial returns to 52,
    // so nothing is recomputed and the old needle value is still there to be replaced.
    cmdDist->click();
    QVERIFY(dial(*w, "vsbLatDeg")->assign(40));
    cmdDist->click();
    QVERIFY(dial(*w, "vsbLatDeg")->assign(52));
    QCOMPARE_NE(child<NeedleDial>(*w, "gagDeg")->value(), north);

    cmdDist->click();

    QCOMPARE(cmdDist->caption(), QStringLiteral("Cancel"));
    QVERIFY(w->formState().distanceMode);
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 0 Km."));
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 0 deg."));
    QCOMPARE(caption(*w, "lblMiles"), QStringLiteral(" 0 Miles."));
    QCOMPARE(w->formState().dialBearing, QStringLiteral(" 0"));
    QCOMPARE(child<NeedleDial>(*w, "gagDeg")->value(), north);
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("IO92WE"));
    QCOMPARE(caption(*w, "lblFrom"), QStringLiteral("From IO92WE"));
    QVERIFY(label(*w, "lblFrom")->font().bold());
    QCOMPARE(label(*w, "lblFrom")->font().pointSizeF(), 13.5);
    QCOMPARE(caption(*w, "lblLatLong"), QStringLiteral(" 52° 12' N  0° 7' W"));
    for (const char *name : {"lblFrom", "lblLatLong", "lblDist", "lblBear", "lblDistance", "lblBearing", "lblMiles",
                             "gagDeg", "lblN", "lblS", "lblW", "lblE", "lblMH", "lblStatus", "lblFileFrom", "cmdDist"})
        QVERIFY2(child(*w, QString::fromLatin1(name))->isVisible(), name);
    QVERIFY(!child(*w, "cmdFindCoOrds")->isVisible());
    QCOMPARE(label(*w, "lblSR")->isVisible(), rotator);

    cmdDist->click();
    QCOMPARE(cmdDist->caption(), QStringLiteral("Distance"));
    QVERIFY(!w->formState().distanceMode);
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("IO92WE"));
    for (const char *name : {"lblFrom", "lblLatLong", "lblDist", "lblBear", "lblDistance", "lblBearing", "lblMiles",
                             "gagDeg", "lblN", "lblS", "lblW", "lblE", "lblSR"})
        QVERIFY2(!child(*w, QString::fromLatin1(name))->isVisible(), name);
    QVERIFY(child(*w, "cmdFindCoOrds")->isVisible());
    // Hidden, the results keep their last texts.
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 0 Km."));
}

// The expected texts are whole numbers with a leading space. Three degrees due north are 333 km,
// about 111 km to a degree; one degree east along the 50th parallel is shorter by the cosine of 50
// degrees, about 0.64, hence 71 km. The miles follow at about 1.609 km each: 357 km give 222.
void MainWindowTest::distanceWorkedExamples_data()
{
    QTest::addColumn<int>("latDeg");
    QTest::addColumn<int>("latMin");
    QTest::addColumn<int>("longDeg");
    QTest::addColumn<int>("longMin");
    QTest::addColumn<QString>("km");
    QTest::addColumn<QString>("bearing");
    QTest::addColumn<QString>("miles");

    QTest::newRow("north-east") << 52 << 0 << 14 << 0 << " 357 Km." << " 50 deg." << " 222 Miles.";
    QTest::newRow("south-east") << 47 << 30 << 13 << 0 << " 354 Km." << " 141 deg." << " 220 Miles.";
    QTest::newRow("south-west") << 48 << 0 << 7 << 0 << " 312 Km." << " 226 deg." << " 194 Miles.";
    QTest::newRow("north-west") << 52 << 30 << 6 << 0 << " 393 Km." << " 317 deg." << " 244 Miles.";
    QTest::newRow("due-north") << 53 << 0 << 10 << 0 << " 333 Km." << " 0 deg." << " 207 Miles.";
    QTest::newRow("due-south") << 47 << 0 << 10 << 0 << " 333 Km." << " 180 deg." << " 207 Miles.";
    QTest::newRow("east-along-parallel") << 50 << 0 << 11 << 0 << " 71 Km." << " 90 deg." << " 44 Miles.";
    QTest::newRow("west-along-parallel") << 50 << 0 << 9 << 0 << " 71 Km." << " 270 deg." << " 44 Miles.";
    QTest::newRow("just-west-of-north") << 58 << 0 << 9 << 56 << " 890 Km." << " 360 deg." << " 553 Miles.";
}

void MainWindowTest::distanceWorkedExamples()
{
    QFETCH(int, latDeg);
    QFETCH(int, latMin);
    QFETCH(int, longDeg);
    QFETCH(int, longMin);
    QFETCH(QString, km);
    QFETCH(QString, bearing);
    QFETCH(QString, miles);

    const auto w = makeWindow();
    dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
    child<CommandButton>(*w, "cmdDist")->click();
    QCOMPARE(caption(*w, "lblLatLong"), QStringLiteral(" 50° 0' N  10° 0' E"));

    // The way a user would: the real dials stepped by keys.
    const auto stepTo = [&](const char *name, int value) {
        Dial *d = dial(*w, QString::fromLatin1(name));
        d->setFocus();
        while (d->value() != value)
            QTest::keyClick(d, d->value() < value ? Qt::Key_Down : Qt::Key_Up);
    };
    stepTo("vsbLatDeg", latDeg);
    stepTo("vsbLatMin", latMin);
    stepTo("vsbLongDeg", longDeg);
    stepTo("vsbLongMin", longMin);

    QCOMPARE(caption(*w, "lblDistance"), km);
    QCOMPARE(caption(*w, "lblBearing"), bearing);
    QCOMPARE(caption(*w, "lblMiles"), miles);
    // The form state holds the bearing as text without its unit, leading space included, so " 50"
    // and " deg." make up the caption.
    QCOMPARE(w->formState().dialBearing + QStringLiteral(" deg."), bearing);
    QVERIFY(caption(*w, "lblMH").startsWith(QLatin1String("To ")));
    QCOMPARE(caption(*w, "lblFrom"), QStringLiteral("From JO50AA"));
}

// Distance and bearing use degrees and minutes only. Ten seconds on each side leave all three
// results as they were, whether they come by key or by a click in the trough.
void MainWindowTest::secondsChangeNoResult()
{
    const auto w = makeWindow();
    dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
    child<CommandButton>(*w, "cmdDist")->click();
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 357 Km."));

    QTest::keyClick(dial(*w, "vsbLatSec"), Qt::Key_PageDown);
    clickPart(dial(*w, "vsbLongSec"), QStyle::SC_ScrollBarAddPage);
    QCOMPARE(dial(*w, "vsbLongSec")->value(), 10);
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 357 Km."));
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 50 deg."));
    QCOMPARE(caption(*w, "lblMiles"), QStringLiteral(" 222 Miles."));
}

// Home is 0° N, 0° and the latitude dial is dragged northwards. The results must be new at every
// step of the drag and not just at the release, while the bearing stays 0 and the needle therefore
// at 90.
void MainWindowTest::dragRecomputesDistance()
{
    const auto w = makeWindow();
    child<CommandButton>(*w, "cmdDist")->click();
    Dial *d = dial(*w, "vsbLatDeg");
    auto *needle = child<NeedleDial>(*w, "gagDeg");
    QStringList distances;
    QList<int> needles;
    connect(d, &Dial::scrolled, this, [&] {
        distances << caption(*w, "lblDistance");
        needles << needle->value();
    });

    const QPoint grip = d->partRect(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(d, Qt::LeftButton, {}, grip);
    for (int dy = 1; dy <= 20; ++dy)
        moveWithButtonHeld(d, grip + QPoint(0, dy));
    QCOMPARE_GT(distances.size(), 3);
    // Due north of the home point: the distance grows at every step.
    for (int k = 0; k < distances.size(); ++k) {
        QCOMPARE_NE(distances[k], QStringLiteral(" 0 Km."));
        QCOMPARE(needles[k], 90);
    }
    // A set drops equal texts, so equal sizes mean that no distance occurred twice. A result that
    // lagged behind by one step at some point would be caught here.
    QCOMPARE(QSet<QString>(distances.begin(), distances.end()).size(), distances.size());
    QTest::mouseRelease(d, Qt::LeftButton, {}, grip + QPoint(0, 20));
    QCOMPARE(caption(*w, "lblDistance"), distances.constLast());
}

// The status names the position on the dials. When that position becomes home, the text moves to
// the upper line beside "From" and the lower line is free for the target. Switching off clears
// both, and the target's text is not moved up.
void MainWindowTest::statusMovesUpAndIsCleared()
{
    const auto w = makeWindow();
    label(*w, "lblStatus")->setCaption(QStringLiteral("holiday"));
    auto *cmdDist = child<CommandButton>(*w, "cmdDist");
    cmdDist->click();
    QCOMPARE(caption(*w, "lblFileFrom"), QStringLiteral("holiday"));
    QCOMPARE(caption(*w, "lblStatus"), QString());
    QCOMPARE(label(*w, "lblFileFrom")->x(), twipsToPixels(3380));

    label(*w, "lblStatus")->setCaption(QStringLiteral("target"));
    cmdDist->click();
    QCOMPARE(caption(*w, "lblFileFrom"), QString());
    QCOMPARE(caption(*w, "lblStatus"), QString());
}

// The same position is taken as home with 0 and then with 59 seconds, and both times the stored
// degrees are exact: 50.0, and -(4 + 5 / 60) with west negative. Had the seconds been counted, the
// latitude would be about 0.016 higher.
void MainWindowTest::homeIgnoresSeconds()
{
    const auto w = makeWindow();
    auto *cmdDist = child<CommandButton>(*w, "cmdDist");
    QStringList homes;
    for (int seconds : {0, 59}) {
        dialIn(*w, {50, 0, seconds, N, 4, 5, seconds, W});
        cmdDist->click();
        homes << caption(*w, "lblLatLong");
        QCOMPARE(w->formState().homeLat, 50.0);
        QCOMPARE(w->formState().homeLong, -(4 + 5 / 60.0));
        // Switches the mode off again, so that the next round takes a new home instead of moving
        // the target.
        cmdDist->click();
    }
    QCOMPARE(homes, (QStringList{" 50° 0' N  4° 5' W", " 50° 0' N  4° 5' W"}));

    dialIn(*w, {50, 30, 0, N, 4, 5, 0, W});
    cmdDist->click();
    QCOMPARE(caption(*w, "lblLatLong"), QStringLiteral(" 50° 30' N  4° 5' W"));
    // Compares the character by its number, so the check does not depend on how this source file
    // is encoded. The text starts with a space and two digits, which puts the degree sign at index
    // 3.
    QCOMPARE(caption(*w, "lblLatLong").at(3), QChar(0x00B0));
}

// Home is fixed when the mode is switched on, so going off and on makes the former target the new
// home and the distance 0. 52° N 14° E is JO72AA, and dialling the old home then gives the same
// 357 km the other way.
void MainWindowTest::offAndOnTakesNewHome()
{
    const auto w = makeWindow();
    auto *cmdDist = child<CommandButton>(*w, "cmdDist");
    dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
    cmdDist->click();
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 357 Km."));

    cmdDist->click();
    cmdDist->click();
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 0 Km."));
    QCOMPARE(caption(*w, "lblFrom"), QStringLiteral("From JO72AA"));
    dialIn(*w, {50, 0, 0, N, 10, 0, 0, E});
    // The way back: the same distance, from the new home.
    QCOMPARE(caption(*w, "lblDistance"), QStringLiteral(" 357 Km."));
    QCOMPARE(caption(*w, "lblLatLong"), QStringLiteral(" 52° 0' N  14° 0' E"));
}

void MainWindowTest::findCoOrdsOpensOneFinder()
{
    const auto w = makeWindow();
    // Counts finders whether they are on view or not, so a hidden one that had been replaced by a
    // new one would raise the count to 2.
    const auto finders = [] {
        int count = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmFindLatLong"))
                ++count;
        return count;
    };
    QCOMPARE(finders(), 0);
    QTest::mouseClick(child(*w, "cmdFindCoOrds"), Qt::LeftButton);
    QCOMPARE(finders(), 1);
    QWidget *finder = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmFindLatLong"))
            finder = top;
    QVERIFY(finder->isVisible());
    // The finder is hidden without its own button. The next click has to bring the same window
    // back, so the pointer found above must be the one that becomes visible.
    finder->hide();
    QTest::mouseClick(child(*w, "cmdFindCoOrds"), Qt::LeftButton);
    QCOMPARE(finders(), 1);
    QVERIFY(finder->isVisible());
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("JJ00AA"));

    // In distance mode the finder cannot be opened; closing the main window
    // takes the finder off the screen too.
    child<CommandButton>(*w, "cmdDist")->click();
    QVERIFY(!child(*w, "cmdFindCoOrds")->isVisible());
    w->close();
    QVERIFY(!finder->isVisible());
}

// The finder and the main window never read or change each other, and the
// finder comes back from Return as it was left.
void MainWindowTest::windowsShareNothing()
{
    const auto w = makeWindow();
    QTest::mouseClick(child(*w, "cmdFindCoOrds"), Qt::LeftButton);
    QWidget *finder = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmFindLatLong"))
            finder = top;
    QVERIFY(finder);
    QVERIFY(QTest::qWaitForWindowExposed(finder));
    const QString mainLocator = caption(*w, "lblMH");
    QCOMPARE(mainLocator, QStringLiteral("JJ00AA"));

    // Finder dials K, G by keys: the main window's locator stays.
    Dial *c1 = child<Dial>(*finder, "vsbC1");
    c1->setFocus();
    // Ten steps from A reach K and six reach G, so the finder shows KG00AA while the main window
    // still shows the JJ00AA of its load.
    for (int step = 0; step < 10; ++step)
        QTest::keyClick(c1, Qt::Key_Down);
    Dial *c2 = child<Dial>(*finder, "vsbC2");
    c2->setFocus();
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(c2, Qt::Key_Down);
    QCOMPARE(caption(*finder, "lblGrid"), QStringLiteral("KG00AA"));
    QCOMPARE(caption(*w, "lblMH"), mainLocator);

    // Main-window dials and options: the finder's locator and corner stay.
    const QString finderLong = caption(*finder, "lblLong");
    const QString finderLat = caption(*finder, "lblLat");
    // 29° S 30° E lies in the same field as the finder's locator but in another square, KG51
    // against KG00, so a change leaking from one window to the other would still show.
    QVERIFY(dial(*w, "vsbLatDeg")->assign(29));
    QVERIFY(dial(*w, "vsbLongDeg")->assign(30));
    child<Option3D>(*w, "optSouth")->select();
    child<Option3D>(*w, "optEast")->select();
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KG51AA"));
    QCOMPARE(caption(*finder, "lblGrid"), QStringLiteral("KG00AA"));
    QCOMPARE(caption(*finder, "lblLong"), finderLong);
    QCOMPARE(caption(*finder, "lblLat"), finderLat);

    // Return, then Find Co-ords: the same finder, as it was left.
    QTest::mouseClick(child(*finder, "cmdReturn"), Qt::LeftButton);
    QVERIFY(!finder->isVisible());
    QTest::mouseClick(child(*w, "cmdFindCoOrds"), Qt::LeftButton);
    QVERIFY(finder->isVisible());
    QCOMPARE(caption(*finder, "lblGrid"), QStringLiteral("KG00AA"));
    QCOMPARE(caption(*finder, "lblLong"), finderLong);
    QCOMPARE(caption(*finder, "lblLat"), finderLat);
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KG51AA"));
}

// Supplies main() with the application object that widgets need and runs the private slots as
// tests. The generated file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
