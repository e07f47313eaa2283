// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/dial.h"

#include "tests/support/qt_helpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using gridmark::Dial;

namespace {

enum class Assignment { Accepted, Refused };
enum class Thumb { Free, Held };

// A minutes dial of the main window: 0 to 59, steps 1 and 10. Tall enough
// that every value of a drag lies on pixels of its own.
struct MinutesDial {
    MinutesDial()
    {
        dial.setRange(0, 59);
        dial.setSteps(1, 10);
        dial.resize(17, 400);
        dial.show();
    }
    Dial dial;
};

void sendMove(QWidget *widget, const QPoint &position)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(widget->mapToGlobal(position)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A style of the kind some desktops use, where a trough click jumps the
// thumb to the pointer.
class JumpingTroughStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QList<int> values(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).toInt();
    return result;
}

QColor face(const Dial &dial)
{
    return dial.palette().color(QPalette::Button);
}

// One step of a shown minutes dial from `start`, made by `step`: the value
// ends at `expected` with one change notification (none where it stays)
// and no scroll notification.
void stepOnce(int start, int expected, const std::function<void(Dial &)> &step)
{
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QVERIFY(dial.assign(start));
    QSignalSpy changed(&dial, &Dial::changed);
    QSignalSpy scrolled(&dial, &Dial::scrolled);

    step(dial);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(dial.value(), expected);
    QCOMPARE(scrolled.count(), 0);
    QCOMPARE(values(changed), expected == start ? QList<int>{} : QList<int>{expected});
}

QList<int> range(int from, int to)
{
    QList<int> result;
    const int step = from <= to ? 1 : -1;
    for (int v = from; v != to + step; v += step)
        result << v;
    return result;
}

} // namespace

class DialTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickOnPart_data();
    void clickOnPart();
    void troughIsPageStepWhereStyleJumps_data();
    void troughIsPageStepWhereStyleJumps();
    void heldArrowGivesOneChangePerStep();
    void dragScrollsEachValueAndChangesOnceAtRelease_data();
    void dragScrollsEachValueAndChangesOnceAtRelease();
    void dragBackToStartChangesNothing();
    void keys_data();
    void keys();
    void wheelStepIsOneChange();
    void takesFocusFromTab();
    void takesFocusFromClick();
    void assign_data();
    void assign();
    void partsAreDrawnWhereTheyAreHit_data();
    void partsAreDrawnWhereTheyAreHit();
    void heldPartIsDrawnPressed_data();
    void heldPartIsDrawnPressed();
};

void DialTest::clickOnPart_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStyle::SubControl>("part");
    QTest::addColumn<int>("expected");

    QTest::newRow("down-arrow-adds-small-step") << 20 << QStyle::SC_ScrollBarAddLine << 21;
    QTest::newRow("up-arrow-subtracts-small-step") << 20 << QStyle::SC_ScrollBarSubLine << 19;
    QTest::newRow("trough-below-thumb-adds-large-step") << 20 << QStyle::SC_ScrollBarAddPage << 30;
    QTest::newRow("trough-above-thumb-subtracts-large-step") << 20 << QStyle::SC_ScrollBarSubPage << 10;
    QTest::newRow("trough-stops-at-maximum") << 55 << QStyle::SC_ScrollBarAddPage << 59;
    QTest::newRow("trough-stops-at-minimum") << 4 << QStyle::SC_ScrollBarSubPage << 0;
    QTest::newRow("up-arrow-at-minimum-does-nothing") << 0 << QStyle::SC_ScrollBarSubLine << 0;
    QTest::newRow("down-arrow-at-maximum-does-nothing") << 59 << QStyle::SC_ScrollBarAddLine << 59;
}

void DialTest::clickOnPart()
{
    QFETCH(int, start);
    QFETCH(QStyle::SubControl, part);
    QFETCH(int, expected);

    stepOnce(start, expected, [part](Dial &dial) {
        const QRect target = dial.partRect(part);
        QVERIFY(!target.isEmpty());
        QTest::mouseClick(&dial, Qt::LeftButton, {}, target.center());
    });
}

void DialTest::troughIsPageStepWhereStyleJumps_data()
{
    QTest::addColumn<QStyle::SubControl>("part");
    QTest::addColumn<int>("expected");

    QTest::newRow("below-thumb") << QStyle::SC_ScrollBarAddPage << 30;
    QTest::newRow("above-thumb") << QStyle::SC_ScrollBarSubPage << 10;
}

void DialTest::troughIsPageStepWhereStyleJumps()
{
    QFETCH(QStyle::SubControl, part);
    QFETCH(int, expected);

    JumpingTroughStyle style;
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    dial.setStyle(&style);
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QVERIFY(dial.assign(20));
    QSignalSpy changed(&dial, &Dial::changed);
    QSignalSpy scrolled(&dial, &Dial::scrolled);

    // Far from the thumb, where a jump would land well away from a page step.
    const QRect trough = dial.partRect(part);
    const QPoint far = part == QStyle::SC_ScrollBarAddPage ? QPoint(trough.center().x(), trough.bottom() - 2)
                                                           : QPoint(trough.center().x(), trough.top() + 2);
    QTest::mouseClick(&dial, Qt::LeftButton, {}, far);

    QCOMPARE(dial.value(), expected);
    QCOMPARE(values(changed), QList<int>{expected});
    QCOMPARE(scrolled.count(), 0);
    dial.setStyle(nullptr);
}

void DialTest::heldArrowGivesOneChangePerStep()
{
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QSignalSpy changed(&dial, &Dial::changed);

    const QPoint arrow = dial.partRect(QStyle::SC_ScrollBarAddLine).center();
    QTest::mousePress(&dial, Qt::LeftButton, {}, arrow);
    QTRY_VERIFY_WITH_TIMEOUT(dial.value() >= 4, 10000);
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, arrow);

    QCOMPARE(values(changed), range(1, dial.value()));
}

void DialTest::dragScrollsEachValueAndChangesOnceAtRelease_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pixels");

    QTest::newRow("down-from-top") << 0 << 60;
    QTest::newRow("down-from-middle") << 25 << 40;
    QTest::newRow("up-from-middle") << 30 << -50;
    QTest::newRow("down-past-the-end") << 50 << 200;
}

void DialTest::dragScrollsEachValueAndChangesOnceAtRelease()
{
    QFETCH(int, start);
    QFETCH(int, pixels);

    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QVERIFY(dial.assign(start));
    QSignalSpy changed(&dial, &Dial::changed);
    QSignalSpy scrolled(&dial, &Dial::scrolled);

    const QPoint grip = dial.partRect(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&dial, Qt::LeftButton, {}, grip);
    const int step = pixels > 0 ? 1 : -1;
    for (int dy = step; dy != pixels + step; dy += step)
        sendMove(&dial, grip + QPoint(0, dy));

    const int reached = dial.value();
    if (pixels > 0)
        QCOMPARE_GT(reached, start);
    else
        QCOMPARE_LT(reached, start);
    QCOMPARE(values(scrolled), range(start + step, reached));
    QCOMPARE(changed.count(), 0);

    QTest::mouseRelease(&dial, Qt::LeftButton, {}, grip + QPoint(0, pixels));
    QCOMPARE(values(changed), QList<int>{reached});
    QCOMPARE(dial.value(), reached);
}

void DialTest::dragBackToStartChangesNothing()
{
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QVERIFY(dial.assign(30));
    QSignalSpy changed(&dial, &Dial::changed);
    QSignalSpy scrolled(&dial, &Dial::scrolled);

    const QPoint grip = dial.partRect(QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&dial, Qt::LeftButton, {}, grip);
    for (int dy = 1; dy <= 30; ++dy)
        sendMove(&dial, grip + QPoint(0, dy));
    for (int dy = 29; dy >= 0; --dy)
        sendMove(&dial, grip + QPoint(0, dy));
    QTest::mouseRelease(&dial, Qt::LeftButton, {}, grip);

    QCOMPARE_GT(scrolled.count(), 0);
    QCOMPARE(values(scrolled).constLast(), 30);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(dial.value(), 30);
}

void DialTest::keys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");

    QTest::newRow("down-arrow-key-adds-small-step") << 20 << Qt::Key_Down << 21;
    QTest::newRow("up-arrow-key-subtracts-small-step") << 20 << Qt::Key_Up << 19;
    QTest::newRow("page-down-adds-large-step") << 20 << Qt::Key_PageDown << 30;
    QTest::newRow("page-up-subtracts-large-step") << 20 << Qt::Key_PageUp << 10;
    QTest::newRow("page-down-stops-at-maximum") << 52 << Qt::Key_PageDown << 59;
    QTest::newRow("home-goes-to-minimum") << 20 << Qt::Key_Home << 0;
    QTest::newRow("end-goes-to-maximum") << 20 << Qt::Key_End << 59;
    QTest::newRow("up-arrow-key-at-minimum-does-nothing") << 0 << Qt::Key_Up << 0;
}

void DialTest::keys()
{
    QFETCH(int, start);
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);

    stepOnce(start, expected, [key](Dial &dial) { QTest::keyClick(&dial, key); });
}

void DialTest::wheelStepIsOneChange()
{
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    QVERIFY(dial.assign(20));
    QSignalSpy changed(&dial, &Dial::changed);

    const QPoint at = dial.rect().center();
    // One notch towards the user moves a scroll bar down, to larger values.
    QWheelEvent wheel(QPointF(at), QPointF(dial.mapToGlobal(at)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&dial, &wheel);

    QCOMPARE_GT(dial.value(), 20);
    QCOMPARE(values(changed), QList<int>{dial.value()});
}

void DialTest::takesFocusFromTab()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *dial = new Dial(&window);
    layout->addWidget(before);
    layout->addWidget(dial);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);

    QTRY_VERIFY(dial->hasFocus());
    // Reached by the keyboard, the dial marks its thumb, until it is left.
    const auto thumbCentre = [dial] {
        return colourAt(dial->grab().toImage(), dial->partRect(QStyle::SC_ScrollBarSlider).center());
    };
    QCOMPARE_NE(thumbCentre(), face(*dial));
    QTest::keyClick(dial, Qt::Key_Tab);
    QTRY_VERIFY(!dial->hasFocus());
    QCOMPARE(thumbCentre(), face(*dial));
}

void DialTest::takesFocusFromClick()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *dial = new Dial(&window);
    dial->setRange(0, 59);
    layout->addWidget(before);
    layout->addWidget(dial);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    QTest::mouseClick(dial, Qt::LeftButton, {}, dial->partRect(QStyle::SC_ScrollBarAddLine).center());

    QTRY_VERIFY(dial->hasFocus());
}

void DialTest::assign_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Assignment>("assignment");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("changes");
    QTest::addColumn<Thumb>("thumb");   // whether the user holds it meanwhile

    QTest::newRow("inside-range") << 30 << Assignment::Accepted << 30 << 1 << Thumb::Free;
    QTest::newRow("minimum") << 0 << Assignment::Accepted << 0 << 1 << Thumb::Free;
    QTest::newRow("maximum") << 59 << Assignment::Accepted << 59 << 1 << Thumb::Free;
    QTest::newRow("current-value-raises-nothing") << 20 << Assignment::Accepted << 20 << 0 << Thumb::Free;
    QTest::newRow("below-minimum-refused") << -1 << Assignment::Refused << 20 << 0 << Thumb::Free;
    QTest::newRow("above-maximum-refused") << 60 << Assignment::Refused << 20 << 0 << Thumb::Free;
    // Code, not the drag, moved it: a change, not a scroll.
    QTest::newRow("while-thumb-held-is-a-change") << 30 << Assignment::Accepted << 30 << 1 << Thumb::Held;
}

void DialTest::assign()
{
    QFETCH(int, value);
    QFETCH(Assignment, assignment);
    QFETCH(int, expected);
    QFETCH(int, changes);
    QFETCH(Thumb, thumb);
    const bool thumbHeld = thumb == Thumb::Held;

    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    dial.setValue(20);
    if (thumbHeld) {
        QTest::mousePress(&dial, Qt::LeftButton, {}, dial.partRect(QStyle::SC_ScrollBarSlider).center());
        QVERIFY(dial.isSliderDown());
    }
    QSignalSpy changed(&dial, &Dial::changed);
    QSignalSpy scrolled(&dial, &Dial::scrolled);

    QCOMPARE(dial.assign(value), assignment == Assignment::Accepted);

    const QList<int> seen = values(changed);
    const int scrolls = int(scrolled.count());
    if (thumbHeld)
        QTest::mouseRelease(&dial, Qt::LeftButton, {}, dial.partRect(QStyle::SC_ScrollBarSlider).center());
    QCOMPARE(dial.value(), expected);
    QCOMPARE(seen.size(), changes);
    if (changes > 0)
        QCOMPARE(seen.at(0), expected);
    QCOMPARE(scrolls, 0);
}

void DialTest::partsAreDrawnWhereTheyAreHit_data()
{
    QTest::addColumn<int>("value");

    QTest::newRow("minimum") << 0;
    QTest::newRow("middle") << 30;
    QTest::newRow("maximum") << 59;
}

// A click lands on the part the style's hit test names, so each part must
// be drawn in the rectangle the style gives it: a raised thumb, arrows with
// their ink at the centre, trough elsewhere.
void DialTest::partsAreDrawnWhereTheyAreHit()
{
    QFETCH(int, value);
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    dial.setValue(value);

    const QImage image = dial.grab().toImage();
    const QColor buttonFace = face(dial);

    const QRect thumb = dial.partRect(QStyle::SC_ScrollBarSlider);
    QVERIFY(!thumb.isEmpty());
    QCOMPARE(colourAt(image, thumb.center()), buttonFace);
    QCOMPARE_GT(colourAt(image, QPoint(thumb.center().x(), thumb.top())).lightness(), buttonFace.lightness());
    QCOMPARE_LT(colourAt(image, QPoint(thumb.center().x(), thumb.bottom())).lightness(), buttonFace.lightness());

    for (const auto arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect r = dial.partRect(arrow);
        QVERIFY(!r.isEmpty());
        QCOMPARE_LT(colourAt(image, r.center()).lightness(), 64);
        QCOMPARE_GT(colourAt(image, r.topLeft()).lightness(), buttonFace.lightness());
    }

    for (const auto page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
        const QRect r = dial.partRect(page);
        if (r.height() < 3)
            continue; // the thumb stands at this end
        const QColor trough = colourAt(image, r.center());
        QCOMPARE_NE(trough, buttonFace);
        QCOMPARE_GE(trough.lightness(), buttonFace.lightness());
    }
}

void DialTest::heldPartIsDrawnPressed_data()
{
    QTest::addColumn<QStyle::SubControl>("part");

    QTest::newRow("up-arrow") << QStyle::SC_ScrollBarSubLine;
    QTest::newRow("down-arrow") << QStyle::SC_ScrollBarAddLine;
    QTest::newRow("trough-above") << QStyle::SC_ScrollBarSubPage;
    QTest::newRow("trough-below") << QStyle::SC_ScrollBarAddPage;
}

// While the button is down on an arrow or the trough, that part looks
// pressed; it pops back when the pointer leaves it and when it is let go.
void DialTest::heldPartIsDrawnPressed()
{
    QFETCH(QStyle::SubControl, part);
    MinutesDial fixture;
    Dial &dial = fixture.dial;
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    dial.setValue(30);
    const bool arrow = part == QStyle::SC_ScrollBarSubLine || part == QStyle::SC_ScrollBarAddLine;
    // An arrow's top-left edge turns from light to dark; a held trough darkens.
    const auto looksPressed = [&dial, part, arrow] {
        const QRect r = dial.partRect(part);
        const QImage image = dial.grab().toImage();
        const QColor probe = colourAt(image, arrow ? r.topLeft() : r.center());
        return probe.lightness() < face(dial).lightness();
    };
    QVERIFY(!looksPressed());

    const QPoint at = dial.partRect(part).center();
    QTest::mousePress(&dial, Qt::LeftButton, {}, at);
    QVERIFY(looksPressed());

    const QPoint elsewhere = dial.partRect(QStyle::SC_ScrollBarSlider).center();
    sendMove(&dial, elsewhere);
    QVERIFY(!looksPressed());
    sendMove(&dial, dial.partRect(part).center());
    QVERIFY(looksPressed());

    QTest::mouseRelease(&dial, Qt::LeftButton, {}, dial.partRect(part).center());
    QVERIFY(!looksPressed());
}

QTEST_MAIN(DialTest)
#include "dial_test.moc"
