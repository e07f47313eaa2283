// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "station/station_settings.h"
#include "ui/widgets/command_button.h"

#include "tests/support/main_window_controls.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/station_daemons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

// The antenna on the map: a real rotctld with Hamlib's dummy rotator,
// turned from the map window's own key, and the wedge following it.

using namespace gridmark;

namespace {

constexpr int GuardMs = 30000; // the dummy turns a few degrees a second; a loaded host is slow
constexpr int SkipCode = 77;   // CTest's code for a skipped test

QMainWindow *mapWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMap") && w->isVisible())
            return qobject_cast<QMainWindow *>(w);
    return nullptr;
}

QWidget *canvas() { return child(*mapWindow(), QStringLiteral("picMap")); }

// A picture of the map once it shows what it was last told: while the
// dials move fast it follows a moment later.
QImage settledGrab()
{
    if (!QTest::qWaitFor([] { return canvas()->property("upToDate").toBool(); }, 2000))
        qFatal("the map never caught up");
    return canvas()->grab().toImage();
}

QPointF placeOf(double lat, double lon)
{
    QPointF at;
    if (!QMetaObject::invokeMethod(canvas(), "placeOf", Q_RETURN_ARG(QPointF, at), Q_ARG(double, lat),
                                   Q_ARG(double, lon)))
        qFatal("the map has no placeOf");
    return at;
}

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
    void wedgeFollowsTheTurningAntenna();
    void gpsFixMovesTheMap();

private:
    // A program folder with the pictures and both modules, and the user's
    // folder with station settings naming `settings`.
    void makeFolders(const StationSettings &settings);
    StationSettingsStore::Opener opener() const;

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_userDir;
    ScriptedPlatform m_platform;
    bool m_missed = false;
};

void MapStationTest::wedgeFollowsTheTurningAntenna()
{
    if (const QString why = rotctldMissing(); !why.isEmpty()) {
        m_missed = true;
        QSKIP(qPrintable(why));
    }
    QString why;
    const std::unique_ptr<TestDaemon> daemon = startRotctld({}, &why);
    QVERIFY2(daemon, qPrintable(why));
    makeFolders({daemon->endpoint(), StationSettings{}.gpsd});

    frmGridmark w(m_platform, m_programDir->path(), m_userDir->path());
    w.setStationSettingsOpener(opener());
    w.setStationTimeouts({std::chrono::milliseconds(5000), std::chrono::milliseconds(20000),
                          std::chrono::milliseconds(200)});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Home 50 N 10 E, target 52 N 14 E: bearing 50.
    child<CommandButton>(w, "cmdDist")->click();
    dialIn(w, {52, 0, 0, N, 14, 0, 0, E});
    QCOMPARE(caption(w, "lblBearing"), QStringLiteral(" 50 deg."));
    child<QAction>(w, "mnuGreatCircleMap")->trigger();
    QVERIFY(mapWindow());
    QVERIFY(QTest::qWaitForWindowActive(mapWindow()));
    child<QAction>(*mapWindow(), "mnuGreyLineOff")->trigger();
    QVERIFY(!canvas()->accessibleDescription().contains(QLatin1String("antenna")));
    // Inside the 60-degree wedge, beside its axis line and clear of the
    // labels round the centre, before it is there.
    const auto [lat, lon] = along(50, 10, 68, 8000);
    const QPointF onBeam = placeOf(lat, lon);
    const QColor before = colourAt(settledGrab(), onBeam);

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
    shot.save(QStringLiteral(GRIDMARK_ARTIFACTS_DIR "/map-antenna-wedge.png"));
    // The wedge's orange lies over the map there now.
    const QColor after = colourAt(shot, onBeam);
    QVERIFY2(after.name() != before.name(), qPrintable(after.name() + QLatin1Char(' ') + before.name() + QStringLiteral(" at %1,%2").arg(onBeam.x()).arg(onBeam.y())));
    QCOMPARE_GT(after.red() - after.blue(), before.red() - before.blue());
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
