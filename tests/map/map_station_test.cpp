// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "station/station_settings.h"
#include "ui/widgets/command_button.h"

#include "tests/support/main_window_controls.h"
#include "tests/support/map_window_probe.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/station_daemons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

// The antenna on the map: a real rotctld with Hamlib's dummy rotator,
// turned from the map window's own key, and the wedge following it.

using namespace gridmark;

namespace {

constexpr int GuardMs = 30000; // the dummy turns a few degrees a second; a loaded host is slow
constexpr int SkipCode = 77;   // CTest's code for a skipped test

// The point `km` along `bearing` from a start, on the sphere.
std::pair<double, double> along(double lat, double lon, double bearing, double km)
{
    constexpr double R = 6371.0088, rad = std::numbers::pi / 180;
    const double d = km / R, b = bearing * rad, p = lat * rad;
    const double q = std::asin(std::sin(p) * std::cos(d) + std::cos(p) * std::sin(d) * std::cos(b));
    const double l = lon * rad + std::atan2(std::sin(b) * std::sin(d) * std::cos(p), std::cos(d) - std::sin(p) * std::sin(q));
    return {q / rad, l / rad};
}

} // namespace

class MapStationTest : public QObject {
    Q_OBJECT

public:
    bool missedADaemon() const { return m_missed; }

private Q_SLOTS:
    void wedgeFollowsTheTurningAntenna_data();
    void wedgeFollowsTheTurningAntenna();
    void escOnTheMapStopsTheAntenna();
    void followTargetFromTheMap();
    void gpsFixMovesTheMap();

private:
    // A program folder with the pictures and both modules, and the user's
    // folder with station settings naming `settings`.
    void makeFolders(const StationSettings &settings);
    StationSettingsStore::Opener opener() const;
    // The main window on a real rotctld, in distance mode from 50 N 10 E to
    // 52 N 14 E (bearing 50), with the map open; null, skipped, without rotctld.
    std::unique_ptr<frmGridmark> openOnRotator(std::unique_ptr<TestDaemon> &daemon, int beamWidth = DefaultBeamWidthDeg);

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
    ScriptedPlatform m_platform;
    bool m_missed = false;
};

void MapStationTest::wedgeFollowsTheTurningAntenna_data()
{
    // The beam width from Station Settings, and a point that far off the
    // wedge's axis (beside it, clear of the labels round the centre): the
    // same point inside the default wedge and outside a narrow one.
    QTest::addColumn<int>("beamWidth");
    QTest::addColumn<double>("offAxis");
    QTest::addColumn<bool>("inside");
    QTest::newRow("default_width_holds_a_point_18_off") << DefaultBeamWidthDeg << 18.0 << true;
    QTest::newRow("narrow_20_leaves_a_point_18_off") << 20 << 18.0 << false;
}

void MapStationTest::wedgeFollowsTheTurningAntenna()
{
    QFETCH(int, beamWidth);
    QFETCH(double, offAxis);
    QFETCH(bool, inside);
    std::unique_ptr<TestDaemon> daemon;
    const std::unique_ptr<frmGridmark> opened = openOnRotator(daemon, beamWidth);
    if (!opened)
        return;
    frmGridmark &w = *opened;
    QVERIFY(!canvas()->accessibleDescription().contains(QLatin1String("antenna")));
    // The map's centre and a point 8000 km out set the scale; the probe lies
    // at that distance, `offAxis` degrees clockwise of the heading. Placed
    // on the picture as drawn, once the window has its size.
    const QImage first = settledGrab();
    const QPointF centre = placeOf(50, 10);
    const auto [lat, lon] = along(50, 10, 50, 8000);
    const QPointF out = placeOf(lat, lon) - centre;
    const double radius = std::hypot(out.x(), out.y());
    const double probe = (50 + offAxis) * std::numbers::pi / 180;
    const QPointF onBeam = centre + radius * QPointF(std::sin(probe), -std::cos(probe));
    const QColor before = colourAt(first, onBeam);

    QTest::keyClick(canvas(), Qt::Key_T, Qt::ControlModifier);
    // From north, the wedge turns with each report until it points along the path.
    QStringList seen;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const QString d = canvas()->accessibleDescription();
                     if (seen.isEmpty() || seen.back() != d)
                         seen << d;
                     return !m_platform.boxes.empty() || d.endsWith(QStringLiteral("; antenna 50\u00B0"));
                 },
                 GuardMs),
             qPrintable(seen.join(QLatin1String(" | "))));
    QVERIFY2(m_platform.boxes.empty(), m_platform.boxes.empty() ? "" : qPrintable(m_platform.boxes.front().text));
    QVERIFY2(seen.size() >= 3, qPrintable(seen.join(QLatin1String(" | "))));
    const QImage shot = settledGrab();
    if (beamWidth == DefaultBeamWidthDeg)
        shot.save(QStringLiteral(GRIDMARK_ARTIFACTS_DIR "/map-antenna-wedge.png"));
    const QColor after = colourAt(shot, onBeam);
    const QByteArray seenThere =
        (after.name() + QLatin1Char(' ') + before.name() + QStringLiteral(" at %1,%2").arg(onBeam.x()).arg(onBeam.y()))
            .toUtf8();
    if (inside) {
        // The wedge's orange lies over the map there now.
        QVERIFY2(after.name() != before.name(), seenThere.constData());
        QCOMPARE_GT(after.red() - after.blue(), before.red() - before.blue());
    } else {
        QVERIFY2(after.name() == before.name(), seenThere.constData());
    }
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    w.close();
}

std::unique_ptr<frmGridmark> MapStationTest::openOnRotator(std::unique_ptr<TestDaemon> &daemon, int beamWidth)
{
    if (const QString why = rotctldMissing(); !why.isEmpty()) {
        m_missed = true;
        QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
        return nullptr;
    }
    QString why;
    daemon = startRotctld({}, &why);
    if (!daemon) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return nullptr;
    }
    StationSettings settings{daemon->endpoint(), StationSettings{}.gpsd};
    settings.beamWidthDeg = beamWidth;
    makeFolders(settings);

    auto w = std::make_unique<frmGridmark>(m_platform, m_programDir->path(), m_userDir->path());
    w->setStationSettingsOpener(opener());
    w->setStationTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(20000),
                           std::chrono::milliseconds(200)});
    w->show();
    const auto fail = [](const char *what) {
        QTest::qFail(what, __FILE__, __LINE__);
        return nullptr;
    };
    if (!QTest::qWaitForWindowExposed(w.get()))
        return fail("the main window never showed");
    // Home 50 N 10 E, target 52 N 14 E: bearing 50.
    child<CommandButton>(*w, "cmdDist")->click();
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    if (caption(*w, "lblBearing") != QLatin1String(" 50 deg."))
        return fail(qPrintable(caption(*w, "lblBearing")));
    child<QAction>(*w, "mnuGreatCircleMap")->trigger();
    if (!mapWindow() || !QTest::qWaitForWindowActive(mapWindow()))
        return fail("the map never became active");
    child<QAction>(*mapWindow(), "mnuGreyLineOff")->trigger();
    return w;
}

// The antenna's heading the map's description names, or nothing.
static std::optional<int> mapAntenna()
{
    const QString d = canvas()->accessibleDescription();
    const qsizetype at = d.lastIndexOf(QLatin1String("; antenna "));
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const int heading = d.mid(at + 10).chopped(1).toInt(&ok);
    return ok ? std::optional<int>(heading) : std::nullopt;
}

// Esc on the map stops a turning antenna where it is, before the
// cross-hair takes the key, as Esc does in the main window.
void MapStationTest::escOnTheMapStopsTheAntenna()
{
    std::unique_ptr<TestDaemon> daemon;
    const std::unique_ptr<frmGridmark> opened = openOnRotator(daemon);
    if (!opened)
        return;
    frmGridmark &w = *opened;
    QTest::keyClick(canvas(), Qt::Key_Right);
    QTest::keyClick(canvas(), Qt::Key_T, Qt::ControlModifier);
    // Under way: past north, well short of 50.
    QVERIFY2(QTest::qWaitFor([&] { return !m_platform.boxes.empty() || mapAntenna().value_or(0) >= 5; }, GuardMs),
             qPrintable(canvas()->accessibleDescription()));
    QVERIFY2(m_platform.boxes.empty(), m_platform.boxes.empty() ? "" : qPrintable(m_platform.boxes.front().text));
    QVERIFY(mapAntenna().value_or(50) < 45);
    QTest::keyClick(canvas(), Qt::Key_Escape);
    QVERIFY2(QTest::qWaitFor([&] { return caption(w, "lblAntenna").startsWith(QLatin1String("stopped at ")); }, GuardMs),
             qPrintable(caption(w, "lblAntenna")));
    // The key went to the antenna: the cross-hair is still there for the next.
    QVERIFY(canvas()->property("crossHairShown").toBool());
    // Stopped means it stays short of the bearing.
    const std::optional<int> stopped = mapAntenna();
    QTest::qWait(1000);
    QVERIFY(mapAntenna() == stopped || !mapAntenna());
    QVERIFY(!caption(w, "lblAntenna").contains(QLatin1String("on bearing")));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    w.close();
}

// Follow Target switched on from the map is the main window's: its check
// mark and the settings file hold it, and a new target is followed
// without another Turn Antenna.
void MapStationTest::followTargetFromTheMap()
{
    std::unique_ptr<TestDaemon> daemon;
    const std::unique_ptr<frmGridmark> opened = openOnRotator(daemon);
    if (!opened)
        return;
    frmGridmark &w = *opened;
    QAction *mapFollow = child<QAction>(*mapWindow(), "mnuMapFollowTarget");
    QVERIFY(!mapFollow->isChecked());
    mapFollow->trigger();
    QVERIFY(child<QAction>(w, "mnuFollowTarget")->isChecked());
    QVERIFY(StationSettingsStore(opener()).settings().followTarget);

    QTest::keyClick(canvas(), Qt::Key_T, Qt::ControlModifier);
    QVERIFY2(QTest::qWaitFor([&] { return !m_platform.boxes.empty() || mapAntenna().value_or(0) >= 3; }, GuardMs),
             qPrintable(canvas()->accessibleDescription()));
    // A nearer bearing while it turns: followed, not the first.
    dialIn(w, {51, 0, 0, N, 11, 0, 0, E});
    bool ok = false;
    const int followed = caption(w, "lblBearing").chopped(5).trimmed().toInt(&ok);
    QVERIFY2(ok && followed != 50, qPrintable(caption(w, "lblBearing")));
    QVERIFY2(QTest::qWaitFor([&] { return !m_platform.boxes.empty() || mapAntenna() == followed; }, GuardMs),
             qPrintable(canvas()->accessibleDescription()));
    QVERIFY2(m_platform.boxes.empty(), m_platform.boxes.empty() ? "" : qPrintable(m_platform.boxes.front().text));

    // Switched off in the main window, the map's item shows it when opened.
    child<QAction>(w, "mnuFollowTarget")->trigger();
    QMenu *station = child<QMenu>(*mapWindow(), "mnuMapStation");
    QMetaObject::invokeMethod(station, "aboutToShow");
    QVERIFY(!mapFollow->isChecked());
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    w.close();
}

void MapStationTest::makeFolders(const StationSettings &settings)
{
    m_programDir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    putFile(m_programDir->filePath("init.loc"), "50\r\n0\r\n0\r\n10\r\n0\r\n0\r\n0\r\n1\r\n");
    for (const char *file : {"circyell.bmp", "domeyell.bmp", "gridmark-mapwindow.so", "gridmark-station.so"})
        QVERIFY(QFile::copy(QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(QString::fromLatin1(file)),
                            m_programDir->filePath(QString::fromLatin1(file))));
    QVERIFY(StationSettingsStore(opener()).change(settings));
}

StationSettingsStore::Opener MapStationTest::opener() const
{
    const QString path = QDir(m_userDir->path()).filePath("station.conf");
    return [path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
}

// A fix from a real gpsd (through gpsfake) moves the dials, and with them the map's centre.
void MapStationTest::gpsFixMovesTheMap()
{
    if (const QString why = gpsfakeMissing(); !why.isEmpty()) {
        m_missed = true;
        QSKIP(qPrintable(why));
    }
    makeFolders({});
    const QString log = m_userDir->filePath("receiver.nmea");
    putFile(log, nmeaLog("5212.0900,N,00007.4933,E", true));
    QString why;
    const std::unique_ptr<TestDaemon> daemon = startGpsfake(log, &why);
    QVERIFY2(daemon, qPrintable(why));
    QVERIFY(StationSettingsStore(opener()).change({StationSettings{}.rotator, daemon->endpoint()}));

    frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    w.setStationSettingsOpener(opener());
    w.setStationTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(20000),
                          std::chrono::milliseconds(200)});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QAction>(w, "mnuGreatCircleMap")->trigger();
    QVERIFY(mapWindow());
    QCOMPARE(canvas()->accessibleDescription(), QStringLiteral("Map centred on JO50AA"));
    child<QAction>(w, "mnuPositionFromGps")->trigger();
    // 52 12' 5" N, 0 7' 30" E: Cambridge.
    QVERIFY2(QTest::qWaitFor(
                 [this] {
                     return !m_platform.boxes.empty()
                            || canvas()->accessibleDescription() != QLatin1String("Map centred on JO50AA");
                 },
                 GuardMs),
             qPrintable(canvas()->accessibleDescription()));
    QVERIFY2(m_platform.boxes.empty(), m_platform.boxes.empty() ? "" : qPrintable(m_platform.boxes.front().text));
    QCOMPARE(canvas()->accessibleDescription(), QStringLiteral("Map centred on JO02BE"));
    QCOMPARE(caption(w, "lblMH"), QStringLiteral("JO02BE"));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    w.close();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MapStationTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    return failed == 0 && test.missedADaemon() ? SkipCode : failed;
}
#include "map_station_test.moc"
