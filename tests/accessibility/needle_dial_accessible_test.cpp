// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/needle_dial_accessible.h"

#include "tests/support/screen_reader.h"

#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

using gridmark::NeedleDial;

namespace {

// Records every accessibility event Qt sends while it is installed.
struct RecordedEvent {
    QObject *object;
    QAccessible::Event type;
    QVariant value;
};
std::vector<RecordedEvent> recorded;

void recordEvent(QAccessibleEvent *event)
{
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    recorded.push_back({event->object(), event->type(), value});
}

// What Qt told assistive tools about `dial` while `change` ran.
std::vector<RecordedEvent> announcedDuring(NeedleDial &dial, const std::function<void()> &change)
{
    QAccessible::queryAccessibleInterface(&dial);
    recorded.clear();
    const auto previous = QAccessible::installUpdateHandler(recordEvent);
    change();
    QAccessible::installUpdateHandler(previous);
    std::vector<RecordedEvent> own;
    std::copy_if(recorded.begin(), recorded.end(), std::back_inserter(own),
                 [&](const RecordedEvent &event) { return event.object == &dial; });
    return own;
}

void applyLook(NeedleDial &dial, NeedleDial::Style style)
{
    dial.setNeedleStyle(style);
    dial.setMaximum(style == NeedleDial::HalfCircle ? 360 : 359);
}

} // namespace

class NeedleDialAccessibleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        gridmark::installNeedleDialAccessibility();
        // Twice must not register a second factory.
        gridmark::installNeedleDialAccessibility();
    }

    void isAValueDial()
    {
        NeedleDial dial;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dial);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Dial);
        QVERIFY(iface->state().readOnly);
        QVERIFY(iface->valueInterface());
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    }

    void bearingInWords_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("words");
        // The needle values that the main window gives each bearing.
        QTest::newRow("compass-north") << int(NeedleDial::FullCircle) << 90 << "Bearing 0 degrees";
        QTest::newRow("compass-one") << int(NeedleDial::FullCircle) << 91 << "Bearing 1 degree";
        QTest::newRow("compass-east") << int(NeedleDial::FullCircle) << 180 << "Bearing 90 degrees";
        QTest::newRow("compass-south") << int(NeedleDial::FullCircle) << 270 << "Bearing 180 degrees";
        QTest::newRow("compass-west") << int(NeedleDial::FullCircle) << 0 << "Bearing 270 degrees";
        QTest::newRow("compass-north-west") << int(NeedleDial::FullCircle) << 45 << "Bearing 315 degrees";
        QTest::newRow("compass-just-west-of-north") << int(NeedleDial::FullCircle) << 89 << "Bearing 359 degrees";
        QTest::newRow("rotator-north") << int(NeedleDial::HalfCircle) << 180 << "Bearing 0 degrees";
        QTest::newRow("rotator-east") << int(NeedleDial::HalfCircle) << 270 << "Bearing 90 degrees";
        QTest::newRow("rotator-south-right-end") << int(NeedleDial::HalfCircle) << 360 << "Bearing 180 degrees";
        QTest::newRow("rotator-south-left-end") << int(NeedleDial::HalfCircle) << 0 << "Bearing 180 degrees";
        QTest::newRow("rotator-just-past-south") << int(NeedleDial::HalfCircle) << 1 << "Bearing 181 degrees";
        QTest::newRow("rotator-west") << int(NeedleDial::HalfCircle) << 90 << "Bearing 270 degrees";
    }

    void bearingInWords()
    {
        QFETCH(int, style);
        QFETCH(int, value);
        QFETCH(QString, words);
        NeedleDial dial;
        applyLook(dial, NeedleDial::Style(style));
        dial.setValue(value);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dial);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Value), words);
        QVERIFY2(iface->text(QAccessible::Description).contains(words),
                 qPrintable(iface->text(QAccessible::Description)));
        // The value is the bearing in degrees, whatever the needle's own
        // number in the look.
        QCOMPARE(iface->valueInterface()->currentValue().toInt(), words.section(u' ', 1, 1).toInt());
    }

    void antennaInTheDescription_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("antenna");
        QTest::addColumn<QString>("description");
        // The needle values that the main window gives the bearing and the antenna.
        QTest::newRow("compass-turning-east") << int(NeedleDial::FullCircle) << 180 << 137
                                              << "Bearing 90 degrees; Antenna 47 degrees";
        QTest::newRow("compass-on-north") << int(NeedleDial::FullCircle) << 90 << 90
                                          << "Bearing 0 degrees; Antenna 0 degrees";
        QTest::newRow("compass-one") << int(NeedleDial::FullCircle) << 90 << 91 << "Bearing 0 degrees; Antenna 1 degree";
        QTest::newRow("rotator-turning-east") << int(NeedleDial::HalfCircle) << 270 << 227
                                              << "Bearing 90 degrees; Antenna 47 degrees";
        QTest::newRow("rotator-antenna-south-left-end") << int(NeedleDial::HalfCircle) << 180 << 0
                                                        << "Bearing 0 degrees; Antenna 180 degrees";
        QTest::newRow("rotator-antenna-west") << int(NeedleDial::HalfCircle) << 180 << 90
                                              << "Bearing 0 degrees; Antenna 270 degrees";
    }

    // Only the description tells the antenna; the value stays the bearing's.
    void antennaInTheDescription()
    {
        QFETCH(int, style);
        QFETCH(int, value);
        QFETCH(int, antenna);
        QFETCH(QString, description);
        NeedleDial dial;
        applyLook(dial, NeedleDial::Style(style));
        dial.setValue(value);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dial);
        const QString bearing = iface->text(QAccessible::Value);
        QVERIFY2(!iface->text(QAccessible::Description).contains(QLatin1String("Antenna")),
                 qPrintable(iface->text(QAccessible::Description)));

        dial.setAntenna(antenna);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->text(QAccessible::Value), bearing);
        QCOMPARE(iface->valueInterface()->currentValue().toInt(), bearing.section(u' ', 1, 1).toInt());

        dial.setAccessibleDescription(QStringLiteral("Bearing to the target"));
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Bearing to the target: ") + description);

        dial.clearAntenna();
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Bearing to the target: ") + bearing);
    }

    // The compass's degrees in both looks: a screen reader's range must not
    // change with the picture.
    void rangeIsTheCompassInBothLooks()
    {
        NeedleDial dial;
        QAccessibleValueInterface *values = QAccessible::queryAccessibleInterface(&dial)->valueInterface();
        QVERIFY(values);
        for (const NeedleDial::Style style : {NeedleDial::HalfCircle, NeedleDial::FullCircle}) {
            applyLook(dial, style);
            QCOMPARE(values->minimumValue().toInt(), 0);
            QCOMPARE(values->maximumValue().toInt(), 359);
        }
    }

    void userCannotTurnTheNeedle()
    {
        NeedleDial dial;
        dial.setValue(120);
        QAccessibleValueInterface *values = QAccessible::queryAccessibleInterface(&dial)->valueInterface();
        values->setCurrentValue(200);
        QCOMPARE(dial.value(), 120);
    }

    void ownNameAndDescriptionAreKept()
    {
        NeedleDial dial;
        dial.setAccessibleName(QStringLiteral("Bearing needle"));
        dial.setAccessibleDescription(QStringLiteral("Bearing to the target"));
        dial.setValue(180);     // compass look: east
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&dial);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Bearing needle"));
        QCOMPARE(iface->text(QAccessible::Description),
                 QStringLiteral("Bearing to the target: Bearing 90 degrees"));
    }

    void everyTurnIsAnnounced()
    {
        NeedleDial dial;
        waitForScreenReader();
        const std::vector<RecordedEvent> events = announcedDuring(dial, [&] {
            dial.setValue(135);
            dial.setValue(135);     // no turn, no news
            dial.setValue(200);
        });

        std::vector<int> announced;
        for (const RecordedEvent &event : events) {
            if (event.type == QAccessible::ValueChanged)
                announced.push_back(event.value.toInt());
        }
        // As bearings: the compass needle's 135 and 200 are 45 and 110 degrees.
        QCOMPARE(announced, (std::vector<int>{45, 110}));
    }

    void everyMoveOfTheAntennaIsAnnounced()
    {
        NeedleDial dial;
        waitForScreenReader();
        const std::vector<RecordedEvent> events = announcedDuring(dial, [&] {
            dial.setAntenna(100);
            dial.setAntenna(100);   // no move, no news
            dial.setAntenna(120);
            dial.clearAntenna();
        });

        int descriptions = 0;
        for (const RecordedEvent &event : events) {
            if (event.type == QAccessible::DescriptionChanged)
                ++descriptions;
            // The antenna is no turn of the bearing's needle.
            QCOMPARE_NE(event.type, QAccessible::ValueChanged);
        }
        QCOMPARE(descriptions, 3);
    }
};

QTEST_MAIN(NeedleDialAccessibleTest)
#include "needle_dial_accessible_test.moc"
