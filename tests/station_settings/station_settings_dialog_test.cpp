// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/station_settings/station_settings_dialog.h"

#include "tests/support/qt_helpers.h"
#include "ui/widgets/platform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

using gridmark::StationSettings;

namespace {

// How the station settings dialog is left.
enum class Leaving { Ok, Cancel };

const QStringList StationFields{"rotatorHost", "rotatorPort", "gpsdHost", "gpsdPort"};

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

} // namespace

// The real dialog, run as the program runs it: through the desktop's
// dialog seam.
class StationSettingsDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stationSettingsDialog_data();
    void stationSettingsDialog();
    void stationSettingsDialogRefusesBadEntries_data();
    void stationSettingsDialogRefusesBadEntries();
    void stationSettingsDialogBeamWidth_data();
    void stationSettingsDialogBeamWidth();
    void stationSettingsDialogKeysAreAllDifferent();
};

void StationSettingsDialogTest::stationSettingsDialog_data()
{
    QTest::addColumn<QStringList>("typed");   // one text a field; null keeps what it shows
    QTest::addColumn<Leaving>("leaving");
    QTest::addColumn<std::optional<StationSettings>>("taken");

    const StationSettings shown{{"shack", 4534}, {"localhost", 2947}};
    QTest::newRow("ok-keeps-what-it-shows") << QStringList{{}, {}, {}, {}} << Leaving::Ok
                                            << std::optional<StationSettings>(shown);
    QTest::newRow("ok-takes-what-was-typed")
        << QStringList{"rig.local", "4600", " 192.168.1.7 ", "12947"} << Leaving::Ok
        << std::optional<StationSettings>(StationSettings{{"rig.local", 4600}, {"192.168.1.7", 12947}});
    QTest::newRow("cancel-takes-nothing") << QStringList{"rig.local", "4600", {}, {}} << Leaving::Cancel
                                          << std::optional<StationSettings>();
    QTest::newRow("cancel-takes-nothing-even-when-bad") << QStringList{{}, "0", {}, {}} << Leaving::Cancel
                                                        << std::optional<StationSettings>();
}

// The real dialog, opened on settings of the user's own, through the
// desktop platform.
void StationSettingsDialogTest::stationSettingsDialog()
{
    QFETCH(QStringList, typed);
    QFETCH(Leaving, leaving);
    QFETCH(std::optional<StationSettings>, taken);

    const StationSettings current{{"shack", 4534}, {"localhost", 2947}};
    QStringList shownTexts, spokenNames;
    QString title;
    inspectNextModal<gridmark::StationSettingsDialog>([&](gridmark::StationSettingsDialog &dialog) {
        title = dialog.windowTitle();
        for (int k = 0; k < StationFields.size(); ++k) {
            auto *field = dialog.findChild<QLineEdit *>(StationFields[k]);
            QVERIFY(field);
            shownTexts << field->text();
            spokenNames << field->accessibleName();
            if (!typed[k].isNull())
                typeInto(field, typed[k]);
        }
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
        QTest::mouseClick(buttons->button(leaving == Leaving::Ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });

    const std::optional<StationSettings> result =
        gridmark::EditStationSettings(gridmark::desktopPlatform(), nullptr, current);

    QCOMPARE(title, QStringLiteral("Station Settings"));
    QCOMPARE(shownTexts, (QStringList{"shack", "4534", "localhost", "2947"}));
    QCOMPARE(spokenNames, (QStringList{"Rotator host", "Rotator port", "gpsd host", "gpsd port"}));
    QCOMPARE(result, taken);
}

void StationSettingsDialogTest::stationSettingsDialogRefusesBadEntries_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("reason");

    QTest::newRow("rotator-host-empty") << 0 << "" << "The rotator host must not be empty.";
    QTest::newRow("rotator-host-blanks") << 0 << "   " << "The rotator host must not be empty.";
    QTest::newRow("rotator-port-zero") << 1 << "0"
                                       << "The rotator port must be a whole number from 1 to 65535, not \"0\".";
    QTest::newRow("rotator-port-too-big") << 1 << "65536"
                                          << "The rotator port must be a whole number from 1 to 65535, not \"65536\".";
    QTest::newRow("rotator-host-with-blanks")
        << 0 << "my rotator pc" << "The rotator host must be a host name or an IPv4 or IPv6 address, not \"my rotator pc\".";
    QTest::newRow("rotator-host-with-port")
        << 0 << "localhost:4533"
        << "The rotator host must be a host name or an IPv4 or IPv6 address, not \"localhost:4533\".";
    QTest::newRow("gpsd-host-empty") << 2 << "" << "The gpsd host must not be empty.";
    QTest::newRow("gpsd-port-words") << 3 << "gpsd"
                                     << "The gpsd port must be a whole number from 1 to 65535, not \"gpsd\".";
    QTest::newRow("gpsd-port-signed") << 3 << "-2947"
                                      << "The gpsd port must be a whole number from 1 to 65535, not \"-2947\".";
}

void StationSettingsDialogTest::stationSettingsDialogBeamWidth_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("taken"); // 0: refused
    QTest::addColumn<QString>("reason");

    QTest::newRow("narrow-taken") << "20" << 20 << "";
    QTest::newRow("whole-circle-taken") << " 360 " << 360 << "";
    QTest::newRow("zero-refused") << "0" << 0
                                  << "The beam width must be a whole number of degrees from 1 to 360, not \"0\".";
    QTest::newRow("fraction-refused") << "22.5" << 0
                                      << "The beam width must be a whole number of degrees from 1 to 360, not \"22.5\".";
}

// The beam width has its field beside the rotator's, shown from the
// settings, reached by its own key and checked as the others are.
void StationSettingsDialogTest::stationSettingsDialogBeamWidth()
{
    QFETCH(QString, entry);
    QFETCH(int, taken);
    QFETCH(QString, reason);

    StationSettings current;
    current.beamWidthDeg = 45;
    QString shown, focusedByKey, focusedAfterOk, spokenReason;
    bool stillOpen = false;
    inspectNextModal<gridmark::StationSettingsDialog>([&](gridmark::StationSettingsDialog &dialog) {
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("rotatorBeamWidth"));
        QVERIFY(field);
        shown = field->text();
        dialog.findChild<QLineEdit *>(QStringLiteral("rotatorHost"))->setFocus();
        QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
        focusedByKey = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        typeInto(field, entry);
        dialog.findChild<QLineEdit *>(QStringLiteral("gpsdHost"))->setFocus();
        auto *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        stillOpen = dialog.isVisible();
        focusedAfterOk = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        spokenReason = field->accessibleDescription();
        if (stillOpen)
            QTest::mouseClick(dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))
                                  ->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
    });

    const std::optional<StationSettings> result =
        gridmark::EditStationSettings(gridmark::desktopPlatform(), nullptr, current);

    QCOMPARE(shown, QStringLiteral("45"));
    QCOMPARE(focusedByKey, QStringLiteral("rotatorBeamWidth"));
    QCOMPARE(stillOpen, taken == 0);
    QCOMPARE(spokenReason, reason);
    if (taken == 0) {
        QCOMPARE(focusedAfterOk, QStringLiteral("rotatorBeamWidth"));
        QVERIFY(!result);
    } else {
        QVERIFY(result);
        StationSettings expected = current;
        expected.beamWidthDeg = taken;
        QCOMPARE(*result, expected);
    }
}

// OK with a bad entry keeps the dialog open, says why and puts the cursor
// in that field; mended, the next OK takes it.
void StationSettingsDialogTest::stationSettingsDialogRefusesBadEntries()
{
    QFETCH(int, field);
    QFETCH(QString, entry);
    QFETCH(QString, reason);

    bool stillOpen = false;
    QString shownReason;
    bool reasonShown = false, reasonHiddenAtFirst = false;
    QString focused;   // by name: the dialog is gone when the checks run
    QString spokenReason;
    inspectNextModal<gridmark::StationSettingsDialog>([&](gridmark::StationSettingsDialog &dialog) {
        auto *why = dialog.findChild<QLabel *>(QStringLiteral("reason"));
        QVERIFY(why);
        reasonHiddenAtFirst = why->isHidden();
        auto *bad = dialog.findChild<QLineEdit *>(StationFields[field]);
        typeInto(bad, entry);
        // The cursor elsewhere, so that only the refusal can put it back.
        dialog.findChild<QLineEdit *>(StationFields[(field + 1) % 4])->setFocus();
        auto *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttons"))->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        stillOpen = dialog.isVisible();
        shownReason = why->text();
        reasonShown = why->isVisible();
        focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        spokenReason = bad->accessibleDescription();
        // For a person to look at: each row draws over the last.
        saveArtifact(dialog.grab().toImage(), QStringLiteral("station-settings-refused.png"));
        typeInto(bad, field % 2 ? QStringLiteral("4000") : QStringLiteral("mended"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });

    const std::optional<StationSettings> result =
        gridmark::EditStationSettings(gridmark::desktopPlatform(), nullptr, StationSettings{});

    QVERIFY(reasonHiddenAtFirst);
    QVERIFY(stillOpen);
    // A screen reader hears the reason with the field it belongs to.
    QCOMPARE(spokenReason, reason);
    QVERIFY(reasonShown);
    QCOMPARE(shownReason, reason);
    QCOMPARE(focused, StationFields[field]);
    QVERIFY(result);
    StationSettings mended;
    QString *hosts[] = {&mended.rotator.host, nullptr, &mended.gpsd.host, nullptr};
    quint16 *ports[] = {nullptr, &mended.rotator.port, nullptr, &mended.gpsd.port};
    if (hosts[field])
        *hosts[field] = QStringLiteral("mended");
    else
        *ports[field] = 4000;
    QCOMPARE(*result, mended);
}

// Each field is reached by a key of its own: Alt+O must not be both
// gpsd's host and OK.
void StationSettingsDialogTest::stationSettingsDialogKeysAreAllDifferent()
{
    QStringList keys;
    inspectNextModal<gridmark::StationSettingsDialog>([&](gridmark::StationSettingsDialog &dialog) {
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            const qsizetype amp = label->text().indexOf(u'&');
            if (amp >= 0 && amp + 1 < label->text().size())
                keys << label->text().mid(amp + 1, 1).toUpper();
        }
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            const qsizetype amp = button->text().indexOf(u'&');
            if (amp >= 0 && amp + 1 < button->text().size())
                keys << button->text().mid(amp + 1, 1).toUpper();
        }
    });
    gridmark::EditStationSettings(gridmark::desktopPlatform(), nullptr, StationSettings{});
    QCOMPARE_GE(keys.size(), 5);
    QStringList distinct = keys;
    distinct.removeDuplicates();
    QCOMPARE(keys, distinct);
}

QTEST_MAIN(StationSettingsDialogTest)
#include "station_settings_dialog_test.moc"
