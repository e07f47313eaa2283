// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/finder/find_lat_long.h"

#include "ui/widgets/colours.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/twips.h"

#include "tests/support/dial_input.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QFontMetrics>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>

using gridmark::CommandButton;
using gridmark::Dial;
using gridmark::frmFindLatLong;
using gridmark::Label;

namespace {

// Finds a dial by its object name, counted from 1: dialOf(w, 3) looks up "vsbC3". For a number
// outside 1 to 6 there is no such child and findChild gives null.
Dial *dialOf(const frmFindLatLong &w, int k)
{
    return w.findChild<Dial *>(QStringLiteral("vsbC%1").arg(k));
}

// The name must match the label's object name exactly, for instance "lblGrid"; findChild gives
// null for a name it does not know.
Label *labelOf(const frmFindLatLong &w, const char *name)
{
    return w.findChild<Label *>(QString::fromLatin1(name));
}

// These three read the captions a user sees, so a test can set them against gridChars(), the
// window's own copy of the six characters. The longitude and latitude captions begin with a blank,
// which is why the expected strings do too.
QString locatorShown(const frmFindLatLong &w) { return labelOf(w, "lblGrid")->text(); }
QString longitudeShown(const frmFindLatLong &w) { return labelOf(w, "lblLong")->text(); }
QString latitudeShown(const frmFindLatLong &w) { return labelOf(w, "lblLat")->text(); }

// Down is the arrow at the bottom: the next character.
enum class Arrow { Up, Down };
// Where a dial stands before a test clicks it.
enum class End { Top, Bottom };
// The two ways a user can put the window away. The tests expect the same result from both: the
// window is hidden and lives on.
enum class Hidden { ByReturn, ByTitleBar };

// Clicks one of the scroll bar's two arrow buttons. AddLine is the lower one and raises the value
// by one, which is the next character; SubLine lowers it.
void clickArrow(Dial *dial, Arrow arrow)
{
    clickPart(dial, arrow == Arrow::Down ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
}

// Sets up a starting locator through the dials' own assignment.
void assignLocator(frmFindLatLong &w, const QString &locator)
{
    // Locators count from 0 and dials from 1, hence the k - 1. assign() must report true even
    // where the dial already stands at that character, as with the A's and 0's of "JJ00AA" on a
    // new window.
    for (int k = 1; k <= 6; ++k)
        QVERIFY(dialOf(w, k)->assign(locator.at(k - 1).unicode()));
    // Shows that the assignment reached the caption and not just the dials. By default a failed
    // check returns from this helper alone: the test is marked as failed, but the lines after the
    // call still run.
    QCOMPARE(locatorShown(w), locator);
}

// Key tests need this first: QApplication::focusWidget() names a dial only while the window is
// active, and clicks on scroll bar parts need a laid-out window.
void showAndActivate(frmFindLatLong &w)
{
    w.show();
    // Showing and activating are carried out by the window system some time after the call, so
    // both are waited for. Without the waits the first key or click could come too early.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Turns the six one-character strings of gridChars() into one locator that can be compared with
// the caption.
QString joined(const std::array<QString, 6> &chars)
{
    QString text;
    for (const QString &c : chars)
        text += c;
    return text;
}

// A double, because a widget with an odd width has its centre on half a pixel: x 10 and width 5
// give 12.5.
double centreX(const QWidget *widget) { return widget->x() + widget->width() / 2.0; }

} // namespace

// Drives the finder window as a user would, by keys, mouse, clipboard and menu, and checks the
// captions, the dials and gridChars() against each other. Each test builds its own window on the
// shared m_platform, so no dial position carries over from one test to the next. A slot whose name
// ends in _data fills the table for the slot of the same name, which then runs once for each row.
class FindLatLongTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for a test with a
    // table around each row. It finds them by these exact names.
    void init();
    void cleanup();

    void firstOpeningShowsTheGridsSouthWestEnd();
    void everyDialAtItsEndShowsTheNorthEastEnd();
    void dialledLocatorShowsItsCorner_data();
    void dialledLocatorShowsItsCorner();
    void oneCharacterOn_data();
    void oneCharacterOn();
    void draggingTheThumbUpdatesWhileDragging_data();
    void draggingTheThumbUpdatesWhileDragging();
    void arrowAtRangeEndChangesNothing_data();
    void arrowAtRangeEndChangesNothing();
    void hidingAndShowingKeepsTheState_data();
    void hidingAndShowingKeepsTheState();
    void windowSettings();
    void controlPlaces_data();
    void controlPlaces();
    void labelLook_data();
    void labelLook();
    void dialSettings_data();
    void dialSettings();
    void tabVisitsDialsThenReturn();
    void centredLabelsKeepTheirCentre();
    void picture();

    void typingSetsEachDialAndMovesOn_data();
    void typingSetsEachDialAndMovesOn();
    void characterTheDialCannotShowChangesNothing_data();
    void characterTheDialCannotShowChangesNothing();
    void backspaceMovesBackOneDial_data();
    void backspaceMovesBackOneDial();
    void pasteSetsAllSixDials_data();
    void pasteSetsAllSixDials();
    void pasteOfNoSubsquareChangesNothing_data();
    void pasteOfNoSubsquareChangesNothing();
    void copyTakesTheLocatorShown();
    void typingStartsAtTheFirstDialAtEveryOpening_data();
    void typingStartsAtTheFirstDialAtEveryOpening();
    void dialTakingTheNextCharacterIsMarked();
    void contextMenuOpens_data();
    void contextMenuOpens();
    void typeLocatorSetsAllSixDials();
    void outsideTextIsQuotedAsItIs();

private:
    // The clipboard and the boxes; a test that expects a box takes it.
    ScriptedPlatform m_platform;
};

// Empties the clipboard, boxes and scripted answers left by the test before. The object is
// assigned to and not replaced, so m_platform stays at the same address.
void FindLatLongTest::init() { m_platform = ScriptedPlatform{}; }

void FindLatLongTest::cleanup()
{
    // Hides whatever top-level widget is still open, such as a popup, so that it cannot take the
    // focus from the next test's window.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // Fails a test that made the window put up a box nobody asked for. A test that expects a box
    // must therefore check it and then clear the list before it ends.
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

void FindLatLongTest::firstOpeningShowsTheGridsSouthWestEnd()
{
    frmFindLatLong w(m_platform);
    // The load handler has already replaced the layout's sample captions.
    QCOMPARE(locatorShown(w), QStringLiteral("AA00AA"));
    showAndActivate(w);
    QCOMPARE(locatorShown(w), QStringLiteral("AA00AA"));
    // The first character of each range is the lowest value, so AA00AA is the corner at 180
    // degrees west and 90 degrees south.
    QCOMPARE(longitudeShown(w), QString::fromUtf8(" 180° 0'W"));
    QCOMPARE(latitudeShown(w), QString::fromUtf8(" 90° 0'S"));
    QCOMPARE(joined(w.gridChars()), QStringLiteral("AA00AA"));
}

// Walks each dial to its last character by key. RR99XX starts at 160 + 18 degrees and 115 minutes,
// which is 179° 55'E, and at 80 + 9 degrees and 57.5 minutes, shown as 89° 57'N.
void FindLatLongTest::everyDialAtItsEndShowsTheNorthEastEnd()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    for (int k = 1; k <= 6; ++k) {
        Dial *dial = dialOf(w, k);
        // More presses than the dial has characters: it stops at the last one.
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(dial, Qt::Key_Down);
    }
    QCOMPARE(locatorShown(w), QStringLiteral("RR99XX"));
    QCOMPARE(longitudeShown(w), QString::fromUtf8(" 179° 55'E"));
    QCOMPARE(latitudeShown(w), QString::fromUtf8(" 89° 57'N"));
    QCOMPARE(joined(w.gridChars()), QStringLiteral("RR99XX"));
}

// How a row dials its locator: with the Down key, going from dial to dial by Tab, or with clicks
// on the lower arrow. Both must end in the same state.
enum class Input { TabAndKeys, Arrows };

void FindLatLongTest::dialledLocatorShowsItsCorner_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");

    QTest::newRow("KG50EI-by-keys") << Input::TabAndKeys << "KG50EI" << QString::fromUtf8(" 30° 20'E")
                                    << QString::fromUtf8(" 29° 40'S");
    QTest::newRow("KG50EI-by-arrows") << Input::Arrows << "KG50EI" << QString::fromUtf8(" 30° 20'E")
                                      << QString::fromUtf8(" 29° 40'S");
    // W is 22 steps of 5 minutes, 1° 50', which reaches past the first degree of the square. The
    // square starts 2 degrees west, so the corner is 0° 10'W: the degrees are 0 and only the
    // letter tells the side.
    QTest::newRow("west-north-second-degree-IO91WM")
        << Input::Arrows << "IO91WM" << QString::fromUtf8(" 0° 10'W") << QString::fromUtf8(" 51° 30'N");
    // R is 17 steps of 2.5 minutes, 42.5 in all, and the caption shows 42: the half is dropped,
    // not rounded up.
    QTest::newRow("north-half-minute-dropped-FN20XR")
        << Input::TabAndKeys << "FN20XR" << QString::fromUtf8(" 74° 5'W") << QString::fromUtf8(" 40° 42'N");
    // C is 2 steps of 2.5 minutes, exactly 5, so nothing is dropped: 34 degrees south less 5
    // minutes is 33° 55'S.
    QTest::newRow("east-south-exact-JF96FC")
        << Input::TabAndKeys << "JF96FC" << QString::fromUtf8(" 18° 25'E") << QString::fromUtf8(" 33° 55'S");
    // M is 12 steps of 5 minutes, a full 60. The caption must carry them into the degree as 1° 0'E
    // and not show 0° 60'E.
    QTest::newRow("east-subsquare-M-second-degree-JJ00MX")
        << Input::Arrows << "JJ00MX" << QString::fromUtf8(" 1° 0'E") << QString::fromUtf8(" 0° 57'N");
}

void FindLatLongTest::dialledLocatorShowsItsCorner()
{
    QFETCH(Input, input);
    QFETCH(QString, locator);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    for (int k = 1; k <= 6; ++k) {
        Dial *dial = dialOf(w, k);
        // A new window has its dials at their minimum, so the distance in character codes is the
        // number of steps: K on the first dial is 75 - 65 = 10, and 5 on the third is 53 - 48 = 5.
        const int presses = locator.at(k - 1).unicode() - dial->minimum();
        if (input == Input::TabAndKeys) {
            // Shows that the opening focus, and after it each Tab, led to the dial about to be
            // turned. Key events are sent straight to the dial, so without this check a wrong Tab
            // order would go unseen.
            QCOMPARE(QApplication::focusWidget(), dial);
            for (int i = 0; i < presses; ++i)
                QTest::keyClick(dial, Qt::Key_Down);
            // Down only turns the dial and leaves the focus where it is; Tab moves it on. After
            // the sixth dial it goes to the Return button.
            QTest::keyClick(dial, Qt::Key_Tab);
        } else {
            // This way needs no focus: the clicks go to the dial itself.
            for (int i = 0; i < presses; ++i)
                clickArrow(dial, Arrow::Down);
        }
    }
    QCOMPARE(locatorShown(w), locator);
    QCOMPARE(longitudeShown(w), longitude);
    QCOMPARE(latitudeShown(w), latitude);
    QCOMPARE(joined(w.gridChars()), locator);
}

// What makes the single step in oneCharacterOn(): a click on the lower arrow or the Down key.
enum class Step { Arrow, Key };

// One step down a dial gives the next character: subsquare L to M moves
// the corner by 5 minutes of longitude and 3 or 2 of latitude (the half
// minute is dropped), field I to J switches the hemisphere letter.
void FindLatLongTest::oneCharacterOn_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("dial");
    QTest::addColumn<Step>("by");
    QTest::addColumn<QString>("longitudeBefore");
    QTest::addColumn<QString>("latitudeBefore");
    QTest::addColumn<QString>("longitudeAfter");
    QTest::addColumn<QString>("latitudeAfter");

    // L is 11 steps of 5 minutes, 55; M is 12, which is 60 and turns 30 degrees into 31° 0'.
    QTest::newRow("dial5-east-55-to-next-degree")
        << "KG50LI" << 5 << Step::Arrow << QString::fromUtf8(" 30° 55'E") << QString::fromUtf8(" 29° 40'S")
        << QString::fromUtf8(" 31° 0'E") << QString::fromUtf8(" 29° 40'S");
    // In the west the same step makes the number smaller: the square starts at 76 degrees west, so
    // 55 minutes on is 75° 5'W and 60 minutes on is 75° 0'W.
    QTest::newRow("dial5-west-5-to-0") << "FN20LR" << 5 << Step::Arrow << QString::fromUtf8(" 75° 5'W")
                                       << QString::fromUtf8(" 40° 42'N") << QString::fromUtf8(" 75° 0'W")
                                       << QString::fromUtf8(" 40° 42'N");
    QTest::newRow("dial6-north-27-to-30") << "FN20XL" << 6 << Step::Arrow << QString::fromUtf8(" 74° 5'W")
                                          << QString::fromUtf8(" 40° 27'N") << QString::fromUtf8(" 74° 5'W")
                                          << QString::fromUtf8(" 40° 30'N");
    // South of the equator the half is dropped from the size shown: 30 degrees less 27.5 minutes
    // is 29° 32.5'S, shown as 32. The step to M then moves the caption by 2 minutes, where the
    // northern row above moves by 3.
    QTest::newRow("dial6-south-32-to-30") << "KG50EL" << 6 << Step::Arrow << QString::fromUtf8(" 30° 20'E")
                                          << QString::fromUtf8(" 29° 32'S") << QString::fromUtf8(" 30° 20'E")
                                          << QString::fromUtf8(" 29° 30'S");
    QTest::newRow("dial1-west-to-east") << "IJ90AA" << 1 << Step::Key << QString::fromUtf8(" 2° 0'W")
                                        << QString::fromUtf8(" 0° 0'N") << QString::fromUtf8(" 18° 0'E")
                                        << QString::fromUtf8(" 0° 0'N");
    // A corner exactly on the zero line counts as north and as east, so the captions read 0° 0'N
    // and 0° 0'E.
    QTest::newRow("dial2-south-to-north") << "JI00AA" << 2 << Step::Key << QString::fromUtf8(" 0° 0'E")
                                          << QString::fromUtf8(" 10° 0'S") << QString::fromUtf8(" 0° 0'E")
                                          << QString::fromUtf8(" 0° 0'N");
}

void FindLatLongTest::oneCharacterOn()
{
    QFETCH(QString, start);
    QFETCH(int, dial);
    QFETCH(Step, by);
    QFETCH(QString, longitudeBefore);
    QFETCH(QString, latitudeBefore);
    QFETCH(QString, longitudeAfter);
    QFETCH(QString, latitudeAfter);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    assignLocator(w, start);
    // The captions are checked before the step too, so that a wrong start is not taken for a wrong
    // step.
    QCOMPARE(longitudeShown(w), longitudeBefore);
    QCOMPARE(latitudeShown(w), latitudeBefore);

    if (by == Step::Arrow)
        clickArrow(dialOf(w, dial), Arrow::Down);
    else
        QTest::keyClick(dialOf(w, dial), Qt::Key_Down);

    // Only the character under the turned dial may change, and by one code. A row must not start
    // on the dial's last character, since there is no next one to expect.
    QString expected = start;
    expected[dial - 1] = QChar(start[dial - 1].unicode() + 1);
    QCOMPARE(locatorShown(w), expected);
    QCOMPARE(longitudeShown(w), longitudeAfter);
    QCOMPARE(latitudeShown(w), latitudeAfter);
}

void FindLatLongTest::draggingTheThumbUpdatesWhileDragging_data()
{
    QTest::addColumn<int>("dial");
    QTest::addColumn<QString>("locatorAtBottom");
    QTest::addColumn<QString>("longitudeAtBottom");
    QTest::addColumn<QString>("latitudeAtBottom");

    // One dial is dragged and the other five stay at their first character: field R gives 160°
    // 0'E, square 9 gives 90 - 9 = 81° 0'S, and subsquare X gives 90 degrees less 57.5 minutes,
    // 89° 2.5'S, shown as 2.
    QTest::newRow("longitude-field-to-R")
        << 1 << "RA00AA" << QString::fromUtf8(" 160° 0'E") << QString::fromUtf8(" 90° 0'S");
    QTest::newRow("latitude-square-to-9")
        << 4 << "AA09AA" << QString::fromUtf8(" 180° 0'W") << QString::fromUtf8(" 81° 0'S");
    QTest::newRow("latitude-subsquare-to-X")
        << 6 << "AA00AX" << QString::fromUtf8(" 180° 0'W") << QString::fromUtf8(" 89° 2'S");
}

void FindLatLongTest::draggingTheThumbUpdatesWhileDragging()
{
    QFETCH(int, dial);
    QFETCH(QString, locatorAtBottom);
    QFETCH(QString, longitudeAtBottom);
    QFETCH(QString, latitudeAtBottom);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    Dial *bar = dialOf(w, dial);
    // Both rectangles are taken before the drag. They depend on the style and on the dial's
    // height, so they must be read after the window is shown, and the thumb has to be at the top
    // when its place is noted.
    const QRect thumb = bar->partRect(QStyle::SC_ScrollBarSlider);
    const QRect groove = bar->partRect(QStyle::SC_ScrollBarGroove);
    QVERIFY(thumb.isValid());
    QVERIFY(groove.isValid());

    // The press must land on the thumb itself. On the groove beside it the dial would step by a
    // page, as in dialSettings(), and no drag would begin.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb.center());
    // Halfway down the groove: the locator follows the thumb at once.
    moveWithButtonHeld(bar, QPoint(thumb.center().x(), groove.center().y()));
    // The button is still held, so what follows shows that the captions change with the moving
    // thumb and do not wait for the release.
    QVERIFY(bar->isSliderDown());
    const QChar halfway = locatorShown(w).at(dial - 1);
    // No exact letter is expected, since where the middle falls depends on the style's measures.
    // It must agree with the thumb and lie strictly between the two ends, which shows that the
    // dial really moved and has not run through.
    QCOMPARE(halfway, QChar(bar->sliderPosition()));
    QCOMPARE_GT(int(halfway.unicode()), bar->minimum());
    QCOMPARE_LT(int(halfway.unicode()), bar->maximum());

    // Past the bottom of the groove: the last character, still while dragging.
    moveWithButtonHeld(bar, QPoint(thumb.center().x(), groove.bottom() + 40));
    QVERIFY(bar->isSliderDown());
    QCOMPARE(locatorShown(w), locatorAtBottom);
    QCOMPARE(longitudeShown(w), longitudeAtBottom);
    QCOMPARE(latitudeShown(w), latitudeAtBottom);

    // Released at the point the drag had reached, so that the release moves nothing itself. The
    // locator must stay as it was while dragging.
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(thumb.center().x(), groove.bottom() + 40));
    QVERIFY(!bar->isSliderDown());
    QCOMPARE(locatorShown(w), locatorAtBottom);
    QCOMPARE(joined(w.gridChars()), locatorAtBottom);
}

void FindLatLongTest::arrowAtRangeEndChangesNothing_data()
{
    QTest::addColumn<int>("dial");
    QTest::addColumn<End>("end");

    // Both ends of all six dials. At the top the upper arrow is clicked and at the bottom the
    // lower one, so each click pushes against the end.
    QTest::newRow("longitude-field-A-up") << 1 << End::Top;
    QTest::newRow("longitude-field-R-down") << 1 << End::Bottom;
    QTest::newRow("latitude-field-A-up") << 2 << End::Top;
    QTest::newRow("latitude-field-R-down") << 2 << End::Bottom;
    QTest::newRow("longitude-square-0-up") << 3 << End::Top;
    QTest::newRow("longitude-square-9-down") << 3 << End::Bottom;
    QTest::newRow("latitude-square-0-up") << 4 << End::Top;
    QTest::newRow("latitude-square-9-down") << 4 << End::Bottom;
    QTest::newRow("longitude-subsquare-A-up") << 5 << End::Top;
    QTest::newRow("longitude-subsquare-X-down") << 5 << End::Bottom;
    QTest::newRow("latitude-subsquare-A-up") << 6 << End::Top;
    QTest::newRow("latitude-subsquare-X-down") << 6 << End::Bottom;
}

void FindLatLongTest::arrowAtRangeEndChangesNothing()
{
    QFETCH(int, dial);
    QFETCH(End, end);
    const bool atBottom = end == End::Bottom;

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // A middle locator, with the dial under test moved to its end.
    QString start = QStringLiteral("KG50EI");
    // For the first dial at the bottom this gives "RG50EI". The end is read from the dial, so the
    // row needs to name only the side.
    start[dial - 1] = QChar(atBottom ? dialOf(w, dial)->maximum() : dialOf(w, dial)->minimum());
    assignLocator(w, start);
    const QString longitude = longitudeShown(w);
    const QString latitude = latitudeShown(w);
    // Created after the locator is set, so that the signals from the setup are not counted.
    QSignalSpy changes(dialOf(w, dial), &Dial::changed);

    clickArrow(dialOf(w, dial), atBottom ? Arrow::Down : Arrow::Up);

    // The captions alone would not show a signal sent without a change; the count does.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(locatorShown(w), start);
    QCOMPARE(longitudeShown(w), longitude);
    QCOMPARE(latitudeShown(w), latitude);
}

void FindLatLongTest::hidingAndShowingKeepsTheState_data()
{
    QTest::addColumn<Hidden>("hidden");

    QTest::newRow("return-button") << Hidden::ByReturn;
    QTest::newRow("title-bar-close") << Hidden::ByTitleBar;
}

void FindLatLongTest::hidingAndShowingKeepsTheState()
{
    QFETCH(Hidden, hidden);

    // Owned the way the main window owns it.
    auto owner = std::make_unique<frmFindLatLong>(m_platform);
    // A QPointer turns null when its object is destroyed, which is how the check after hiding can
    // tell a hidden window from a deleted one.
    QPointer<frmFindLatLong> w = owner.get();
    showAndActivate(*w);
    for (int k = 1; k <= 6; ++k) {
        Dial *dial = dialOf(*w, k);
        // The window is new, so the presses count from the minimum: G on the second dial is 71 -
        // 65 = 6.
        const int presses = QStringLiteral("KG50EI").at(k - 1).unicode() - dial->minimum();
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(dial, Qt::Key_Down);
    }

    if (hidden == Hidden::ByTitleBar) {
        // close() gives true only if the window accepted being closed. A close handler that hides
        // the window but ignores the event would fail here.
        QVERIFY(w->close());
    } else {
        auto *button = w->findChild<CommandButton *>(QStringLiteral("cmdReturn"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Lets posted events run, so that a deletion asked for during closing would have happened
    // before the next check.
    QTest::qWait(0);
    // The window must have outlived its closing: owner still holds it and will delete it when the
    // test ends.
    QVERIFY(w);
    QVERIFY(!w->isVisible());

    showAndActivate(*w);
    QCOMPARE(locatorShown(*w), QStringLiteral("KG50EI"));
    QCOMPARE(longitudeShown(*w), QString::fromUtf8(" 30° 20'E"));
    QCOMPARE(latitudeShown(*w), QString::fromUtf8(" 29° 40'S"));
    // The first and last dials are read as well, so that the captions are not merely old text
    // above dials that were reset.
    QCOMPARE(dialOf(*w, 1)->value(), int('K'));
    QCOMPARE(dialOf(*w, 6)->value(), int('I'));
}

void FindLatLongTest::windowSettings()
{
    frmFindLatLong w(m_platform);
    QCOMPARE(w.objectName(), QStringLiteral("frmFindLatLong"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Find LatLong"));
    QVERIFY(w.isWindow());
    QVERIFY(!w.parentWidget());
    QCOMPARE(w.palette().color(QPalette::Window), gridmark::LightYellow);
    QCOMPARE(w.font().pointSizeF(), 8.25);
    QVERIFY(!w.font().bold());
    // Closing the finder, even as the last visible window, must not make Qt quit the application.
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));
    // The window is held by a unique_ptr in its owner. If Qt deleted it on closing, that pointer
    // would be left dangling.
    QVERIFY(!w.testAttribute(Qt::WA_DeleteOnClose));

    showAndActivate(w);
    QCOMPARE(w.size(), gridmark::twipsSize(2085, 3765));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // Read only after showing, when the window has been placed. The expected values stay in the
    // layout's twips and go through the shared helpers, as in controlPlaces().
    QCOMPARE(w.pos(), gridmark::twipsPoint(3615, 1335));
}

void FindLatLongTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    // The dials stand 300 twips apart and are 255 wide, which leaves 45 between neighbours. The
    // QRect only carries left, top, width and height in twips; it is turned into pixels in the
    // test.
    QTest::newRow("vsbC1") << "vsbC1" << QRect(180, 840, 255, 1515);
    QTest::newRow("vsbC2") << "vsbC2" << QRect(480, 840, 255, 1515);
    QTest::newRow("vsbC3") << "vsbC3" << QRect(780, 840, 255, 1515);
    QTest::newRow("vsbC4") << "vsbC4" << QRect(1080, 840, 255, 1515);
    QTest::newRow("vsbC5") << "vsbC5" << QRect(1380, 840, 255, 1515);
    QTest::newRow("vsbC6") << "vsbC6" << QRect(1680, 840, 255, 1515);
    QTest::newRow("cmdReturn") << "cmdReturn" << QRect(420, 3300, 1275, 375);
}

void FindLatLongTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    auto *control = w.findChild<QWidget *>(name);
    QVERIFY(control);
    // The geometry is relative to the parent, so the place in the window is right only if the
    // window itself is the parent.
    QCOMPARE(control->parentWidget(), &w);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    QCOMPARE(control->geometry(), gridmark::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void FindLatLongTest::labelLook_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("topTwips");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("description");

    // Only the top is listed. Left and width follow the caption and are checked in
    // centredLabelsKeepTheirCentre().
    QTest::newRow("lblGrid") << "lblGrid" << 180 << 18.0 << "Locator";
    QTest::newRow("lblLong") << "lblLong" << 2460 << 12.0 << "Corner longitude";
    QTest::newRow("lblLat") << "lblLat" << 2880 << 12.0 << "Corner latitude";
}

void FindLatLongTest::labelLook()
{
    QFETCH(QString, name);
    QFETCH(int, topTwips);
    QFETCH(double, points);
    QFETCH(QString, description);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    auto *label = w.findChild<Label *>(name);
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->y(), gridmark::twipsToPixels(topTwips));
    QCOMPARE(label->font().pointSizeF(), points);
    QVERIFY(label->font().bold());
    QCOMPARE(label->palette().color(QPalette::WindowText), gridmark::ResultBlue);
    QCOMPARE(label->palette().color(QPalette::Window), gridmark::LightYellow);
    // Without this Qt would not fill the label with its own Window colour, and the palette entry
    // checked above would have no effect.
    QVERIFY(label->autoFillBackground());
    // Tested with & because the alignment may also carry a vertical flag.
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE_NE(label->frameShape(), QFrame::NoFrame);
    // A label must not take the focus, or keys typed next would go to it and not to a dial.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    // The caption is what a screen reader reads; the description says what it is.
    QVERIFY(label->accessibleName().isEmpty());
    QCOMPARE(label->accessibleDescription(), description);
}

void FindLatLongTest::dialSettings_data()
{
    QTest::addColumn<int>("dial");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("accessibleName");

    // The ranges are character codes, since a dial's value is the character it shows: 65 to 82 is
    // A to R, 48 to 57 is 0 to 9, and 65 to 88 is A to X.
    QTest::newRow("vsbC1-longitude-field") << 1 << 65 << 82 << "Longitude field";
    QTest::newRow("vsbC2-latitude-field") << 2 << 65 << 82 << "Latitude field";
    QTest::newRow("vsbC3-longitude-square") << 3 << 48 << 57 << "Longitude square";
    QTest::newRow("vsbC4-latitude-square") << 4 << 48 << 57 << "Latitude square";
    QTest::newRow("vsbC5-longitude-subsquare") << 5 << 65 << 88 << "Longitude subsquare";
    QTest::newRow("vsbC6-latitude-subsquare") << 6 << 65 << 88 << "Latitude subsquare";
}

void FindLatLongTest::dialSettings()
{
    QFETCH(int, dial);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, accessibleName);

    frmFindLatLong w(m_platform);
    Dial *bar = dialOf(w, dial);
    QVERIFY(bar);
    QCOMPARE(bar->orientation(), Qt::Vertical);
    // A vertical scroll bar that is not inverted has its minimum at the top, so going down leads
    // to later characters.
    QVERIFY(!bar->invertedAppearance());
    QCOMPARE(bar->minimum(), minimum);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), minimum);
    QCOMPARE(bar->singleStep(), 1);
    // A page is one character too, so a click in the trough cannot skip any.
    QCOMPARE(bar->pageStep(), 1);
    QCOMPARE(bar->accessibleName(), accessibleName);

    // A trough click below the thumb moves one character, like an arrow.
    showAndActivate(w);
    // At the minimum the thumb is at the top, so there is a trough below it to click. At the
    // maximum this part would be empty.
    const QRect trough = bar->partRect(QStyle::SC_ScrollBarAddPage);
    QVERIFY(trough.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, trough.center());
    QCOMPARE(bar->value(), minimum + 1);
    QCOMPARE(locatorShown(w).at(dial - 1), QChar(minimum + 1));
}

void FindLatLongTest::tabVisitsDialsThenReturn()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    QCOMPARE(QApplication::focusWidget(), dialOf(w, 1));

    QStringList visited;
    // Seven presses: five to the remaining dials, one to the Return button and one back to the
    // first dial, which shows that the order is a closed ring.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({QStringLiteral("vsbC2"), QStringLiteral("vsbC3"), QStringLiteral("vsbC4"),
                                   QStringLiteral("vsbC5"), QStringLiteral("vsbC6"), QStringLiteral("cmdReturn"),
                                   QStringLiteral("vsbC1")}));
}

void FindLatLongTest::centredLabelsKeepTheirCentre()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // The place the layout gives a label. The label itself is as wide as its caption, so only the
    // centre of this place is kept.
    struct Place {
        const char *name;
        int left, width; // twips of the layout
    };
    const Place places[] = {{"lblGrid", 360, 1395}, {"lblLong", 360, 1335}, {"lblLat", 360, 1335}};

    // Short and long captions in both hemispheres.
    const QStringList locators = {QStringLiteral("AA00AA"), QStringLiteral("JJ00AA"), QStringLiteral("RR99XX"),
                                  QStringLiteral("II99XX"), QStringLiteral("KG50EI")};
    // Collects the widths seen for each label. Being sets, they grow only when a caption really
    // has a different width.
    QMap<QString, QSet<int>> widths;
    // One window goes through all five locators, so the labels must be centred again at each
    // change and not just at opening. II99XX gives 0° 5'W and 0° 2'S, short captions just short of
    // both zero lines.
    for (const QString &locator : locators) {
        assignLocator(w, locator);
        for (const Place &place : places) {
            const Label *label = labelOf(w, place.name);
            // Left and width are turned into pixels one by one, and only then is the width halved,
            // so half a pixel is kept.
            const double centre =
                gridmark::twipsToPixels(place.left) + gridmark::twipsToPixels(place.width) / 2.0;
            // One pixel of leeway, because places and widths are whole pixels: a caption of odd
            // width cannot have the same centre as a place of even width.
            QVERIFY2(qAbs(centreX(label) - centre) <= 1.0,
                     qPrintable(QStringLiteral("%1 at %2: centre %3, expected %4")
                                    .arg(QString::fromLatin1(place.name), locator)
                                    .arg(centreX(label))
                                    .arg(centre)));
            // Nothing of the caption is cut off, and the label stays inside the window.
            const QFontMetrics metrics(label->font());
            // Measured with the label's own font, so the check holds for whatever font the machine
            // supplies.
            QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()),
                     qPrintable(QStringLiteral("%1 at %2: %3 wide for %4").arg(QLatin1String(place.name), locator)
                                    .arg(label->width()).arg(metrics.horizontalAdvance(label->text()))));
            QVERIFY2(label->height() >= metrics.height(),
                     qPrintable(QStringLiteral("%1 at %2: %3 high for %4").arg(QLatin1String(place.name), locator)
                                    .arg(label->height()).arg(metrics.height())));
            // A caption that grows spreads to both sides, so the longest ones could pass the
            // window's edge even with the centre right.
            QVERIFY2(w.rect().contains(label->geometry()), place.name);
            widths[QString::fromLatin1(place.name)].insert(label->width());
        }
    }
    // " 0° 0'E" is narrower than " 179° 55'E": the labels really take the caption's size.
    QCOMPARE_GT(widths.value(QStringLiteral("lblLong")).size(), 1);
    // More than one width must have been seen; a label of fixed size would pass the centre checks
    // without ever having to move.
    QCOMPARE_GT(widths.value(QStringLiteral("lblLat")).size(), 1);
}

// Leaves a picture of the window behind for a person to look at. Only the drawing and the saving
// are checked here, not the pixels.
void FindLatLongTest::picture()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    assignLocator(w, QStringLiteral("KG50EI"));
    QCOMPARE(longitudeShown(w), QString::fromUtf8(" 30° 20'E"));
    const QImage image = w.grab().toImage();
    QVERIFY(!image.isNull());
    QVERIFY(saveArtifact(image, QStringLiteral("finder.png")));
}

// ------------------------------------------------------------ keys

namespace {

// Each character goes where the keyboard sends it: to the dial that has the
// focus at that moment.
void typeText(const QString &text)
{
    // The focus is looked up again for each character, because a character that is accepted moves
    // it to the next dial.
    for (const QChar ch : text) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, ch.toLatin1());
    }
}

// Gives an empty string when nothing has the focus, so that a comparison fails with a readable
// message and no null pointer is followed.
QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

void FindLatLongTest::typingSetsEachDialAndMovesOn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");

    QTest::newRow("upper-case") << "KG50EI" << "KG50EI" << QString::fromUtf8(" 30° 20'E") << QString::fromUtf8(" 29° 40'S");
    QTest::newRow("lower-case") << "kg50ei" << "KG50EI" << QString::fromUtf8(" 30° 20'E") << QString::fromUtf8(" 29° 40'S");
    QTest::newRow("every-last-character") << "RR99XX" << "RR99XX" << QString::fromUtf8(" 179° 55'E")
                                          << QString::fromUtf8(" 89° 57'N");
    // The sixth dial keeps the focus, so a seventh character replaces the sixth.
    QTest::newRow("seventh-goes-to-the-sixth") << "KG50EIA" << "KG50EA" << QString::fromUtf8(" 30° 20'E")
                                               << QString::fromUtf8(" 30° 0'S");
}

void FindLatLongTest::typingSetsEachDialAndMovesOn()
{
    QFETCH(QString, typed);
    QFETCH(QString, locator);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    QCOMPARE(focusedName(), QStringLiteral("vsbC1"));
    QStringList focusAfterEach;
    // Typed one at a time so that the focus can be noted after each character; the end state alone
    // would not show a dial passed over and returned to.
    for (const QChar ch : typed) {
        typeText(QString(ch));
        focusAfterEach << focusedName();
    }
    // The focus after each of six characters: always one dial ahead, until the sixth stays where
    // it is. The loop below adds one more entry for the row with seven characters.
    QStringList expectedFocus{"vsbC2", "vsbC3", "vsbC4", "vsbC5", "vsbC6", "vsbC6"};
    while (expectedFocus.size() < typed.size())
        expectedFocus << QStringLiteral("vsbC6");
    QCOMPARE(focusAfterEach, expectedFocus);
    QCOMPARE(locatorShown(w), locator);
    QCOMPARE(longitudeShown(w), longitude);
    QCOMPARE(latitudeShown(w), latitude);
    QCOMPARE(joined(w.gridChars()), locator);
}

void FindLatLongTest::characterTheDialCannotShowChangesNothing_data()
{
    QTest::addColumn<int>("dial");
    QTest::addColumn<QChar>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Held as KeyboardModifiers because Qt Test checks the type of each value against its column,
    // and plain Qt::NoModifier is of the single enum's type.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("digit-on-a-field") << 1 << QChar('5') << none;
    // S is code 83, one past the field's last code, 82. In the same way y stands for Y, 89, one
    // past X on a subsquare dial.
    QTest::newRow("field-beyond-R") << 2 << QChar('S') << none;
    QTest::newRow("letter-on-a-square") << 3 << QChar('a') << none;
    QTest::newRow("subsquare-beyond-X") << 5 << QChar('y') << none;
    QTest::newRow("blank") << 4 << QChar(' ') << none;
    QTest::newRow("punctuation-on-the-last") << 6 << QChar('-') << none;
    // A letter the dial could show, but with Alt held: a command, not typing.
    QTest::newRow("alt-and-a-field-letter") << 1 << QChar('k') << Qt::KeyboardModifiers(Qt::AltModifier);
}

void FindLatLongTest::characterTheDialCannotShowChangesNothing()
{
    QFETCH(int, dial);
    QFETCH(QChar, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    assignLocator(w, QStringLiteral("KG50EI"));
    dialOf(w, dial)->setFocus();
    // The spy starts after the locator is set, so it counts only what the key does.
    QSignalSpy changes(dialOf(w, dial), &Dial::changed);
    QTest::keyClick(dialOf(w, dial), typed.toLatin1(), modifiers);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(locatorShown(w), QStringLiteral("KG50EI"));
    QCOMPARE(joined(w.gridChars()), QStringLiteral("KG50EI"));
    // A refused character must leave the focus too, or the next good one would land on the wrong
    // dial.
    QCOMPARE(focusedName(), QStringLiteral("vsbC%1").arg(dial));
}

void FindLatLongTest::backspaceMovesBackOneDial_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QChar>("retyped");
    QTest::addColumn<QString>("locator");
    QTest::newRow("fourth-to-third") << 4 << 3 << QChar('9') << "KG90EI";
    QTest::newRow("sixth-to-fifth") << 6 << 5 << QChar('x') << "KG50XI";
    // The first dial has none before it, so Backspace leaves the focus there and the J replaces
    // the K.
    QTest::newRow("first-stays") << 1 << 1 << QChar('J') << "JG50EI";
}

// Backspace only moves back; the character typed there then puts right
// what was mistyped, and the focus moves on again.
void FindLatLongTest::backspaceMovesBackOneDial()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QChar, retyped);
    QFETCH(QString, locator);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    assignLocator(w, QStringLiteral("KG50EI"));
    dialOf(w, from)->setFocus();
    QTest::keyClick(dialOf(w, from), Qt::Key_Backspace);
    QCOMPARE(focusedName(), QStringLiteral("vsbC%1").arg(to));
    // Backspace must not clear or reset the character it moves to.
    QCOMPARE(locatorShown(w), QStringLiteral("KG50EI"));
    typeText(QString(retyped));
    QCOMPARE(locatorShown(w), locator);
    // The retyped character moves the focus on from the dial it changed. This holds for dials 1 to
    // 5, so a row must not have 6 as its target.
    QCOMPARE(focusedName(), QStringLiteral("vsbC%1").arg(to + 1));
}

void FindLatLongTest::pasteSetsAllSixDials_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");

    QTest::newRow("six") << "KG50EI" << "KG50EI" << QString::fromUtf8(" 30° 20'E") << QString::fromUtf8(" 29° 40'S");
    QTest::newRow("lower-case-with-blanks") << " kg50ei \n" << "KG50EI" << QString::fromUtf8(" 30° 20'E")
                                            << QString::fromUtf8(" 29° 40'S");
    // A longer locator lies in the subsquare its first six characters name.
    QTest::newRow("eight") << "JO62QM12" << "JO62QM" << QString::fromUtf8(" 13° 20'E") << QString::fromUtf8(" 52° 30'N");
    QTest::newRow("ten") << "jo62qm12ab" << "JO62QM" << QString::fromUtf8(" 13° 20'E") << QString::fromUtf8(" 52° 30'N");
}

void FindLatLongTest::pasteSetsAllSixDials()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, locator);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // The third dial has the focus on purpose: a paste must fill the dials from the first, not
    // from the focused one, and leave the focus where it was.
    dialOf(w, 3)->setFocus();
    // Set after the window was built, so the window has to read the clipboard at the moment of the
    // key.
    m_platform.clipboard = clipboard;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(locatorShown(w), locator);
    QCOMPARE(joined(w.gridChars()), locator);
    QCOMPARE(longitudeShown(w), longitude);
    QCOMPARE(latitudeShown(w), latitude);
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(dialOf(w, k)->value(), int(locator.at(k - 1).unicode()));
    QCOMPARE(focusedName(), QStringLiteral("vsbC3"));
}

void FindLatLongTest::pasteOfNoSubsquareChangesNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");

    // Each row fails for its own reason and has its own text: a locator that is valid but too
    // coarse, a wrong character named by its place counted from 1, a length no locator has, and no
    // text at all.
    QTest::newRow("square-only") << "JO62"
                                 << "\"JO62\" is too short here: this window needs a locator of at least 6 characters.";
    QTest::newRow("bad-square") << "JO6Z2A" << "\"JO6Z2A\" is not a locator: character 4 must be a digit from 0 to 9.";
    QTest::newRow("odd-length") << "JO62QM1"
                                << "\"JO62QM1\" is not a locator: a locator must have 2, 4, 6, 8 or 10 characters, "
                                   "and this has 7.";
    QTest::newRow("empty") << "" << "The clipboard holds no text to read as a locator.";
}

void FindLatLongTest::pasteOfNoSubsquareChangesNothing()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, message);

    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // A locator other than the opening AA00AA, so that a paste that reset the dials would be
    // noticed.
    assignLocator(w, QStringLiteral("KG50EI"));
    m_platform.clipboard = clipboard;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    // The count is checked before front() is used, since front() on an empty list is undefined.
    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    QCOMPARE(m_platform.boxes.front().text, message);
    QCOMPARE(m_platform.boxes.front().title, QString());
    // The box was expected, so it is taken off the list; otherwise cleanup() would fail the test.
    m_platform.boxes.clear();
    QCOMPARE(locatorShown(w), QStringLiteral("KG50EI"));
    QCOMPARE(longitudeShown(w), QString::fromUtf8(" 30° 20'E"));
}

void FindLatLongTest::copyTakesTheLocatorShown()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // Typed in lower case and copied below in upper case: the copy is the locator shown, not the
    // keys pressed.
    typeText(QStringLiteral("jo62qm"));
    // From the Return button too: the keys belong to the window.
    child(w, "cmdReturn")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_platform.clipboard, QStringLiteral("JO62QM"));
    QCOMPARE(locatorShown(w), QStringLiteral("JO62QM"));
}



void FindLatLongTest::typingStartsAtTheFirstDialAtEveryOpening_data()
{
    QTest::addColumn<Hidden>("hidden");
    QTest::addColumn<bool>("mouseUsed");   // a click on the fourth dial before hiding
    QTest::newRow("return") << Hidden::ByReturn << false;
    QTest::newRow("title-bar") << Hidden::ByTitleBar << false;
    QTest::newRow("return-after-a-click") << Hidden::ByReturn << true;
}

// JO6, away, and back: FN31PR is FN31PR, not JO63PR.
void FindLatLongTest::typingStartsAtTheFirstDialAtEveryOpening()
{
    QFETCH(Hidden, hidden);
    QFETCH(bool, mouseUsed);
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // Three characters leave the focus on the fourth dial. If that survived the hiding, the next
    // locator would begin there.
    typeText(QStringLiteral("JO6"));
    if (mouseUsed)
        clickArrow(dialOf(w, 4), Arrow::Down);
    if (hidden == Hidden::ByReturn)
        QTest::mouseClick(w.findChild<CommandButton *>(QStringLiteral("cmdReturn")), Qt::LeftButton);
    else
        w.close();
    QTest::qWait(0);
    QVERIFY(!w.isVisible());
    showAndActivate(w);
    // The window's own focus: where its keys go once it is active.
    QCOMPARE(w.focusWidget(), dialOf(w, 1));
    // Asks the window for its focus widget, not the application, and anew for each character
    // because the focus moves on.
    for (const QChar ch : QStringLiteral("FN31PR"))
        QTest::keyClick(w.focusWidget(), ch.toLatin1());
    QCOMPARE(locatorShown(w), QStringLiteral("FN31PR"));
}

// The bar under a dial shows where the next character goes, after keys,
// Tab and the mouse alike.
void FindLatLongTest::dialTakingTheNextCharacterIsMarked()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    auto *mark = w.findChild<QWidget *>(QStringLiteral("typingMark"));
    QVERIFY(mark);
    // Gives the number of the dial the mark stands under, 0 if the mark is hidden, and -1 if it is
    // visible but under no dial. Under means the same centre to within a pixel and a top edge
    // below the dial's bottom.
    const auto markedDial = [&]() -> int {
        if (!mark->isVisible())
            return 0;
        for (int k = 1; k <= 6; ++k)
            if (std::abs(centreX(mark) - centreX(dialOf(w, k))) < 1 && mark->y() > dialOf(w, k)->geometry().bottom())
                return k;
        return -1;
    };
    QCOMPARE(markedDial(), 1);
    typeText(QStringLiteral("KG"));
    QCOMPARE(markedDial(), 3);
    QTest::mouseClick(dialOf(w, 5), Qt::LeftButton, Qt::NoModifier,
                      dialOf(w, 5)->partRect(QStyle::SC_ScrollBarAddLine).center());
    // Whether a click on a scroll bar moves the focus is left open. The mark must agree either
    // way: 5 if the dial took the focus, otherwise still 3.
    QCOMPARE(markedDial(), QApplication::focusWidget() == dialOf(w, 5) ? 5 : 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const int next = markedDial();
    // Tab leads to the sixth or the fourth dial, depending on the click. If the mark were hidden
    // or misplaced, next would be 0 or -1, no dial has that number, and the comparison fails.
    QCOMPARE(QApplication::focusWidget(), dialOf(w, next));
    // On the Return button no dial takes a character: no mark.
    w.findChild<CommandButton *>(QStringLiteral("cmdReturn"))->setFocus();
    QCOMPARE(markedDial(), 0);
    // What a person sees: the bar, in the picture.
    const QImage shot = w.grab().toImage();
    dialOf(w, 2)->setFocus();
    QCOMPARE(markedDial(), 2);
    const QImage marked = w.grab().toImage();
    // Compares the same spot in both pictures, the mark's place under the second dial, without the
    // mark and with it. The point is scaled because a grabbed image counts device pixels, while
    // the geometry counts logical ones.
    QCOMPARE_NE(marked.pixelColor(mark->geometry().center() * marked.devicePixelRatio()),
                shot.pixelColor(mark->geometry().center() * shot.devicePixelRatio()));
}

// The three usual ways to ask for a context menu; all must bring up the same one.
enum class MenuBy { RightButton, MenuKey, ShiftF10 };

void FindLatLongTest::contextMenuOpens_data()
{
    QTest::addColumn<MenuBy>("by");
    QTest::newRow("right-button-on-a-dial") << MenuBy::RightButton;
    QTest::newRow("menu-key") << MenuBy::MenuKey;
    QTest::newRow("shift-f10") << MenuBy::ShiftF10;
}

// The finder's own menu, never the scroll bar's ("Scroll here").
void FindLatLongTest::contextMenuOpens()
{
    QFETCH(MenuBy, by);
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    Dial *third = dialOf(w, 3);
    third->setFocus();
    QStringList items;
    // Set before the menu is asked for: a menu that runs its own event loop would not return until
    // closed, so the reading and closing must come from a timer inside that loop.
    QTimer::singleShot(50, &w, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            // Text and shortcut are joined into one string, for instance "Copy locator (Ctrl+C)",
            // so that a single list checks wording, keys and order.
            for (QAction *action : menu->actions())
                items << action->text() + QStringLiteral(" (") + action->shortcut().toString() + u')';
            menu->close();
        }
    });
    // Sent to the native window and not to the dial, because Qt makes the context menu event from
    // a right click on that path. The dial is a direct child of the window, so its geometry is
    // already in window coordinates.
    if (by == MenuBy::RightButton)
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, Qt::NoModifier, third->geometry().center());
    else
        QTest::keyClick(third, by == MenuBy::MenuKey ? Qt::Key_Menu : Qt::Key_F10,
                        by == MenuBy::ShiftF10 ? Qt::ShiftModifier : Qt::NoModifier);
    // Keeps the event loop running until the timer has read the menu, and fails if no menu turns
    // up in time.
    QTRY_VERIFY(!items.isEmpty());
    QCOMPARE(items, (QStringList{"Copy locator (Ctrl+C)", "Paste locator (Ctrl+V)", "Type Locator... (Ctrl+L)"}));
    // Opening the menu and closing it without a choice must not turn the dial under the pointer.
    QCOMPARE(locatorShown(w), QStringLiteral("AA00AA"));
}

void FindLatLongTest::typeLocatorSetsAllSixDials()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    // The answer is queued before the key, since the platform has to have it ready when the window
    // asks for text. It has eight characters, of which the dials take the first six, as with a
    // paste.
    m_platform.typedAnswers.push_back(QStringLiteral("jo62qm12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    // Exactly one question, checked before front() reads it.
    QCOMPARE(m_platform.textRequests.size(), std::size_t(1));
    QCOMPARE(m_platform.textRequests.front().title, QStringLiteral("Type Locator"));
    QCOMPARE(locatorShown(w), QStringLiteral("JO62QM"));
    QCOMPARE(joined(w.gridChars()), QStringLiteral("JO62QM"));
}

// Pasted markup comes back in the box as the characters it is, quoted.
void FindLatLongTest::outsideTextIsQuotedAsItIs()
{
    frmFindLatLong w(m_platform);
    showAndActivate(w);
    m_platform.clipboard = QStringLiteral("<img src=/dev/zero>");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    // The text must stand in the message unchanged between quotation marks, with its angle
    // brackets neither escaped nor removed. The whole message is printed if it does not.
    QVERIFY2(m_platform.boxes.front().text.contains(QLatin1String("\"<img src=/dev/zero>\"")),
             qPrintable(m_platform.boxes.front().text));
    QCOMPARE(locatorShown(w), QStringLiteral("AA00AA"));
    // Cleared because cleanup() accepts no box left on the list.
    m_platform.boxes.clear();
}

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because a class with Q_OBJECT declared in a .cpp file needs its generated code compiled in
// the same file.
QTEST_MAIN(FindLatLongTest)
#include "find_lat_long_test.moc"
