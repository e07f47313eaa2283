// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/frame3d.h"
#include "ui/widgets/option3d.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using gridmark::Frame3D;
using gridmark::Option3D;

namespace {

enum class Placed { BeforeShowing, WhileShown };

// The latitude and longitude frames, each with its inner frame of two
// options, as the main window nests them.
struct Hemispheres {
    Hemispheres()
        : latitude(QStringLiteral("Latitude"), &window)
        , longitude(QStringLiteral("Longitude"), &window)
        , norSou({}, &latitude)
        , eastWest({}, &longitude)
        , north(QStringLiteral("North"), &norSou)
        , south(QStringLiteral("South"), &norSou)
        , west(QStringLiteral("West"), &eastWest)
        , east(QStringLiteral("East"), &eastWest)
    {
        window.resize(440, 220);
        latitude.setGeometry(9, 57, 203, 208);
        longitude.setGeometry(220, 57, 203, 208);
        norSou.setGeometry(9, 164, 184, 34);
        eastWest.setGeometry(8, 164, 184, 34);
        north.setGeometry(24, 14, 49, 13);
        south.setGeometry(112, 14, 52, 13);
        west.setGeometry(18, 14, 52, 13);
        east.setGeometry(114, 14, 43, 13);
        south.select();
        east.select();
        window.show();
    }

    Option3D *byName(const QString &name)
    {
        for (Option3D *option : {&north, &south, &west, &east})
            if (option->text() == name)
                return option;
        return nullptr;
    }

    QWidget window;
    Frame3D latitude;
    Frame3D longitude;
    Frame3D norSou;
    Frame3D eastWest;
    Option3D north;
    Option3D south;
    Option3D west;
    Option3D east;
};

} // namespace

class Option3DTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickSelectsWithinItsFrameOnly_data();
    void clickSelectsWithinItsFrameOnly();
    void selectFromCodeRaisesChosenOnce_data();
    void selectFromCodeRaisesChosenOnce();
    void everyUserClickRaisesChosenOnce_data();
    void everyUserClickRaisesChosenOnce();
    void captionlessFrameShowsNoTitle();
    void shortRowShowsTheWholeIndicator_data();
    void shortRowShowsTheWholeIndicator();
};

void Option3DTest::clickSelectsWithinItsFrameOnly_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("selected");   // the four, in the order N S W E

    QTest::newRow("north-clears-south-keeps-east") << "North" << "N--E";
    QTest::newRow("west-clears-east-keeps-south") << "West" << "-SW-";
    QTest::newRow("south-already-selected") << "South" << "-S-E";
}

void Option3DTest::clickSelectsWithinItsFrameOnly()
{
    QFETCH(QString, clicked);
    QFETCH(QString, selected);

    Hemispheres h;
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    Option3D *option = h.byName(clicked);
    QVERIFY(option);

    QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());

    const QString seen = QString(h.north.isSelected() ? u'N' : u'-') + (h.south.isSelected() ? u'S' : u'-')
        + (h.west.isSelected() ? u'W' : u'-') + (h.east.isSelected() ? u'E' : u'-');
    QCOMPARE(seen, selected);
}

void Option3DTest::selectFromCodeRaisesChosenOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("chosen");

    QTest::newRow("unselected-north") << "North" << 1;
    QTest::newRow("unselected-west") << "West" << 1;
    QTest::newRow("already-selected-south") << "South" << 0;
    QTest::newRow("already-selected-east") << "East" << 0;
}

void Option3DTest::selectFromCodeRaisesChosenOnce()
{
    QFETCH(QString, name);
    QFETCH(int, chosen);

    Hemispheres h;
    Option3D *option = h.byName(name);
    QVERIFY(option);
    QSignalSpy spies[] = {QSignalSpy(&h.north, &Option3D::chosen), QSignalSpy(&h.south, &Option3D::chosen),
                          QSignalSpy(&h.west, &Option3D::chosen), QSignalSpy(&h.east, &Option3D::chosen)};
    Option3D *const options[] = {&h.north, &h.south, &h.west, &h.east};

    option->select();

    QVERIFY(option->isSelected());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(spies[i].count(), options[i] == option ? chosen : 0);
}

// Every click of the user is a click notification, once, whether or not it
// changes the selection; the partner that loses the selection raises none.
void Option3DTest::everyUserClickRaisesChosenOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("space-key") << "space";
}

void Option3DTest::everyUserClickRaisesChosenOnce()
{
    QFETCH(QString, how);
    Hemispheres h;
    QVERIFY(QTest::qWaitForWindowExposed(&h.window));
    QSignalSpy northChosen(&h.north, &Option3D::chosen);
    QSignalSpy southChosen(&h.south, &Option3D::chosen);
    const auto click = [&] {
        if (how == QLatin1String("mouse")) {
            QTest::mouseClick(&h.north, Qt::LeftButton, {}, h.north.rect().center());
        } else {
            h.north.setFocus();
            QTest::keyClick(&h.north, Qt::Key_Space);
        }
    };

    click();
    QCOMPARE(northChosen.count(), 1);
    QVERIFY(h.north.isSelected());
    click();

    QCOMPARE(northChosen.count(), 2);
    QCOMPARE(southChosen.count(), 0);
    QVERIFY(h.north.isSelected());
    QVERIFY(!h.south.isSelected());
}

void Option3DTest::captionlessFrameShowsNoTitle()
{
    Hemispheres h;
    QVERIFY(h.norSou.title().isEmpty());
    QVERIFY(h.eastWest.title().isEmpty());
    QCOMPARE(h.latitude.title(), QStringLiteral("Latitude"));
}

void Option3DTest::shortRowShowsTheWholeIndicator_data()
{
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QRect>("given");

    // The hemisphere rows: 195 twips high, 210 down their 34-pixel frame.
    QTest::newRow("placed-before-showing") << Placed::BeforeShowing << QRect(24, 14, 49, 13);
    QTest::newRow("placed-while-shown") << Placed::WhileShown << QRect(112, 14, 52, 13);
    QTest::newRow("one-pixel-row") << Placed::WhileShown << QRect(18, 16, 52, 1);
    QTest::newRow("narrower-than-caption") << Placed::BeforeShowing << QRect(114, 14, 30, 13);
}

void Option3DTest::shortRowShowsTheWholeIndicator()
{
    QFETCH(Placed, placed);
    QFETCH(QRect, given);

    QWidget window;
    window.resize(220, 60);
    Frame3D frame({}, &window);
    frame.setGeometry(9, 10, 184, 34);
    Option3D option(QStringLiteral("North"), &frame);
    if (placed == Placed::WhileShown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        option.setGeometry(given);
    } else {
        option.setGeometry(given);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QStyleOptionButton style;
    style.initFrom(&option);
    const int indicatorHeight = option.style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &style, &option);
    const QRect indicator = option.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, &option);
    QCOMPARE_GE(option.height(), indicatorHeight);
    QVERIFY2(option.rect().contains(indicator),
             qPrintable(QStringLiteral("indicator at y %1, %2 high").arg(indicator.y()).arg(indicator.height())));
    const QRect caption = option.style()->subElementRect(QStyle::SE_RadioButtonContents, &style, &option);
    QCOMPARE_GE(caption.width(), option.fontMetrics().horizontalAdvance(option.text()));
    // The row's own place stays: its vertical centre and its left edge.
    QCOMPARE_LE(qAbs((option.y() + option.height() / 2.0) - (given.y() + given.height() / 2.0)), 0.5);
    QCOMPARE(option.x(), given.x());
    QCOMPARE_GE(option.width(), given.width());
    // Still inside its frame, so nothing of it is cut there either.
    QVERIFY(frame.rect().contains(option.geometry()));
}

QTEST_MAIN(Option3DTest)
#include "option3d_test.moc"
