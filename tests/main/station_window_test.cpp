// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// The main window's station commands against the real daemons: Hamlib's
// rotctld with its dummy rotator and gpsd replaying a log through gpsfake,
// each on a free port of its own, and broken servers for what a real daemon
// cannot be made to do. Skipped where the daemons are not installed.

#include "ui/main/frm_gridmark.h"

#include "station/station_service.h"
#include "station/station_settings.h"
#include "ui/main/window_tables.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/needle_dial_accessible.h"
#include "ui/widgets/option3d.h"
#include "ui/main/station_controller.h"
#include "ui/widgets/readout_box.h"

#include "tests/support/dial_input.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_station_platform.h"
#include "tests/support/station_daemons.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace gridmark;
using namespace std::chrono_literals;

namespace {

// Guards only, so that a broken build fails instead of hanging: the dummy
// rotator turns about 6 degrees a second.
constexpr int GuardMs = 30000;
// Long enough for a second box raised by the same failure to show itself;
// the clients' own tests wait out their timers.
constexpr int SettleMs = 300;

enum class Look { Compass, Rotator };
enum class Leaving { DistanceMode, Window };
enum class Mode { Normal, Distance };
// Who is at the port the settings name.
enum class Server { Nothing, Broken, ClosingAtOnce, Gpsfake };

QAction *action(const QWidget &w, const char *name) { return child<QAction>(w, QString::fromLatin1(name)); }
NeedleDial *needle(const QWidget &w) { return child<NeedleDial>(w, QStringLiteral("gagDeg")); }

QString description(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The commands as a user gives them: by their shortcuts, on the active window.
void press(frmGridmark &w, Qt::Key key)
{
    QTest::keyClick(&w, key, Qt::ControlModifier);
}

// Home at 50° N 10° E; the target on a bearing of 9 degrees from it, near
// enough to where the dummy rotator starts for a quick turn.
const Dialled Home{50, 0, 0, N, 10, 0, 0, E};
const Dialled NineDegrees{51, 0, 0, N, 10, 15, 0, E};
// 282 degrees: the dummy turns for many seconds to get there.
const Dialled FarWest{51, 0, 0, N, 9, 50, 0, W};

// For a server that stays silent while the test looks: no failure comes first.
const frmGridmark::StationTimeouts Patient{20000ms, 20000ms, 200ms};

// A listener of the test's own that takes connections and says nothing:
// what shows whether the window keeps a connection open.
class Listener {
public:
    Listener()
    {
        if (!server_.listen(QHostAddress::LocalHost, 0))
            qFatal("cannot listen: %s", qPrintable(server_.errorString()));
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                sockets_.push_back(socket);
        });
    }

    Endpoint endpoint() const { return {QStringLiteral("127.0.0.1"), server_.serverPort()}; }
    std::size_t connections() const { return sockets_.size(); }
    bool isOpen(std::size_t k) const { return sockets_.at(k)->state() == QAbstractSocket::ConnectedState; }

private:
    QTcpServer server_;
    std::vector<QTcpSocket *> sockets_;   // the server's children
};

// Whether gpsd at `at`, asked as the window asks, reports a fix within
// `timeoutMs`: once it has, gpsfake's start lies behind and a new request
// gets its fix at gpsd's next sentence. What gpsd said goes to `seen`, for
// the failure message.
bool gpsdGivesAFix(const Endpoint &at, int timeoutMs, QByteArray *seen)
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(at.host), at.port);
    probe.write(R"(?WATCH={"enable":true,"json":true})" "\n");
    const QRegularExpression fix(QStringLiteral(R"("class":"TPV".*"mode":[23])"));
    return QTest::qWaitFor(
        [&] {
            *seen += probe.readAll();
            return fix.match(QString::fromLatin1(*seen)).hasMatch();
        },
        timeoutMs);
}

} // namespace

class StationWindowTest : public QObject {
    Q_OBJECT

public:
    bool missedADaemon() const { return m_missedADaemon; }

private Q_SLOTS:
    void initTestCase() { installNeedleDialAccessibility(); }
    void init();
    void cleanup();

    void settingsAreShownKeptAndUsed();
    void settingsThatCannotBeSavedHoldForTheRun();
    void contextMenuGivesBothCommands();
    void stateLinesStayClearOfTheResults();
    void turnAntennaWaitsForDistanceMode();
    void turnsTheAntennaToTheBearing_data();
    void turnsTheAntennaToTheBearing();
    void connectionEndsWith_data();
    void connectionEndsWith();
    void daemonKilledWhileFollowed();
    void targetMovedAfterTheTurn();
    void turnKeepsTheElevation();
    void followSendsOneCommandAfterADrag();
    void stopAntenna_data();
    void stopAntenna();
    void longPathTurnsTheOtherWay();
    void gpsRequestCancelled_data();
    void gpsRequestCancelled();
    void gpsCountsSatellitesUntilALateFix();
    void oneBoxAtATime();
    void stationLinesAsSeen_data();
    void stationLinesAsSeen();
    void namedPipeForSettings();
    void rotatorFailures_data();
    void rotatorFailures();
    void positionFromGps_data();
    void positionFromGps();
    void gpsFailures_data();
    void gpsFailures();
    void withoutTheModule();

private:
    // A loaded window with the dial pictures, whose station settings are
    // `settings`, kept in a file of the test's own.
    // Waits are short, so that the failures come quickly, unless told.
    std::unique_ptr<frmGridmark> makeWindow(const StationSettings &settings,
                                            const frmGridmark::StationTimeouts &timeouts = {1000ms, 1500ms, 200ms});
    StationSettingsStore::Opener opener() const;
    std::unique_ptr<TestDaemon> rotctld();
    std::unique_ptr<TestDaemon> gpsfake(const QByteArray &log);
    // One box, and no second after a while; the window still answers a dial.
    void expectOneBoxAndAWorkingWindow(frmGridmark &w, const QString &message);
    void expectWorkingWindow(frmGridmark &w);

    ScriptedStationPlatform m_platform;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_userDir;
    QString m_savedWorkDir;
    bool m_missedADaemon = false;
};

void StationWindowTest::init()
{
    m_platform = ScriptedStationPlatform{};
    m_dir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid() && m_userDir->isValid());
    m_savedWorkDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The program's folder: the dial pictures, and the module the station
    // commands load.
    for (const QString &name : {QStringLiteral("circyell.bmp"), QStringLiteral("domeyell.bmp"), StationModuleFileName()})
        QVERIFY(QFile::copy(QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(name), m_dir->filePath(name)));
}

void StationWindowTest::cleanup()
{
    QDir::setCurrent(m_savedWorkDir);
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCOMPARE(m_platform.requests.size(), std::size_t(0));
    QCOMPARE(m_platform.launches.size(), std::size_t(0));
}

StationSettingsStore::Opener StationWindowTest::opener() const
{
    const QString path = m_dir->filePath(QStringLiteral("station.conf"));
    return [path] { return OpenStationSettingsFile(path); };
}

std::unique_ptr<frmGridmark> StationWindowTest::makeWindow(const StationSettings &settings,
                                                          const frmGridmark::StationTimeouts &timeouts)
{
    if (!StationSettingsStore(opener()).change(settings))
        qFatal("cannot write the test's station settings");
    auto w = std::make_unique<frmGridmark>(m_platform, m_dir->path(), m_userDir->path());
    w->setStationSettingsOpener(opener());
    w->setStationTimeouts(timeouts);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get()))
        qFatal("window not active");
    return w;
}

std::unique_ptr<TestDaemon> StationWindowTest::rotctld()
{
    QString why;
    std::unique_ptr<TestDaemon> daemon = startRotctld({}, &why);
    if (!daemon)
        qWarning("%s", qPrintable(why));
    return daemon;
}

std::unique_ptr<TestDaemon> StationWindowTest::gpsfake(const QByteArray &log)
{
    const QString path = m_dir->filePath(QStringLiteral("receiver.nmea"));
    putFile(path, log);
    QString why;
    std::unique_ptr<TestDaemon> daemon = startGpsfake(path, &why);
    if (!daemon)
        qWarning("%s", qPrintable(why));
    return daemon;
}

// Skipped, and the whole program reported skipped, where a daemon is missing.
#define SKIP_WITHOUT(missing)                                                                                          \
    if (const QString why = missing; !why.isEmpty()) {                                                                 \
        m_missedADaemon = true;                                                                                        \
        QSKIP(qPrintable(why));                                                                                        \
    }

void StationWindowTest::expectOneBoxAndAWorkingWindow(frmGridmark &w, const QString &message)
{
    QVERIFY(QTest::qWaitFor([&] { return !m_platform.boxes.empty(); }, GuardMs));
    QTest::qWait(SettleMs);
    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    QCOMPARE(m_platform.boxes.front().text, message);
    // No title of its own: the application's.
    QCOMPARE(m_platform.boxes.front().title, QString());
    expectWorkingWindow(w);
}

void StationWindowTest::expectWorkingWindow(frmGridmark &w)
{
    Dial *degrees = dial(w, QStringLiteral("vsbLongDeg"));
    const QString locator = caption(w, "lblMH");
    const int before = degrees->value();
    clickPart(degrees, before < degrees->maximum() ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
    QCOMPARE_NE(degrees->value(), before);
    QCOMPARE(child<ReadoutBox>(w, QStringLiteral("txtLongDeg"))->text(), QString::number(degrees->value()));
    // A degree of longitude is twelve subsquares: the locator always moves.
    QCOMPARE_NE(caption(w, "lblMH"), locator);
}

// ------------------------------------------------------------ settings

void StationWindowTest::settingsAreShownKeptAndUsed()
{
    BrokenDaemon rotator, gps;
    const auto w = makeWindow(StationSettings{}, Patient);

    action(*w, "mnuStationSettings")->trigger();
    const StationSettings chosen{rotator.endpoint(), gps.endpoint()};
    m_platform.stationAnswers.push_back(chosen);
    action(*w, "mnuStationSettings")->trigger();
    // Cancelled: what was chosen stays.
    action(*w, "mnuStationSettings")->trigger();

    QCOMPARE(m_platform.settingsShown.size(), std::size_t(3));
    QCOMPARE(m_platform.settingsShown[0], StationSettings{});
    QCOMPARE(m_platform.settingsShown[1], StationSettings{});
    QCOMPARE(m_platform.settingsShown[2], chosen);
    // In the file, for the next run.
    QCOMPARE(StationSettingsStore(opener()).settings(), chosen);

    // Both commands go where the settings say.
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    press(*w, Qt::Key_T);
    press(*w, Qt::Key_G);
    QVERIFY(QTest::qWaitFor([&] { return !rotator.received.empty() && !gps.received.empty(); }, GuardMs));
    QCOMPARE(rotator.received.front(), QByteArray("+\\dump_state"));
    QCOMPARE(gps.received.front(), QByteArray(R"(?WATCH={"enable":true,"json":true})"));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

void StationWindowTest::settingsThatCannotBeSavedHoldForTheRun()
{
    BrokenDaemon rotator;
    const auto w = makeWindow(StationSettings{}, Patient);
    // A folder where a file stands: nothing can be written under it.
    putFile(m_dir->filePath(QStringLiteral("blocked")), "a file");
    const QString path = m_dir->filePath(QStringLiteral("blocked/station.conf"));
    w->setStationSettingsOpener([path] { return std::make_unique<QSettings>(path, QSettings::IniFormat); });

    const StationSettings chosen{rotator.endpoint(), StationSettings{}.gpsd};
    m_platform.stationAnswers.push_back(chosen);
    action(*w, "mnuStationSettings")->trigger();

    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    QCOMPARE(m_platform.boxes.front().text,
             QStringLiteral("The station settings could not be saved: the file cannot be written. They hold until "
                            "the program ends."));
    action(*w, "mnuStationSettings")->trigger();
    QCOMPARE(m_platform.settingsShown.back(), chosen);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return !rotator.received.empty(); }, GuardMs));
}

// The context menu's station items are the Options menu's own: chosen
// there, each command goes to its daemon as by its key.
void StationWindowTest::contextMenuGivesBothCommands()
{
    BrokenDaemon rotator, gps;
    const auto w = makeWindow({rotator.endpoint(), gps.endpoint()}, Patient);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    for (const char *item : {"Turn Antenna", "Position from GPS"}) {
        rightClick(*w, label(*w, QStringLiteral("lblMH")));
        QMenu *menu = openPopup();
        QVERIFY(menu);
        QCOMPARE(menu, child<QMenu>(*w, QStringLiteral("mnuContext")));
        choose(menu, QString::fromLatin1(item));
    }
    QVERIFY(QTest::qWaitFor([&] { return !rotator.received.empty() && !gps.received.empty(); }, GuardMs));
    QCOMPARE(rotator.received.front(), QByteArray("+\\dump_state"));
    QCOMPARE(gps.received.front(), QByteArray(R"(?WATCH={"enable":true,"json":true})"));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

// ------------------------------------------------------------ turn antenna

// The longest states beside the widest results: nothing overlaps, and all
// stays inside the window.
void StationWindowTest::stateLinesStayClearOfTheResults()
{
    const auto w = makeWindow(StationSettings{});
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    label(*w, "lblDistance")->setCaption(QStringLiteral(" 20015 Km."));
    label(*w, "lblMiles")->setCaption(QStringLiteral(" 12437 Miles."));
    label(*w, "lblBearing")->setCaption(QStringLiteral(" 359 deg."));
    label(*w, "lblAntenna")->setCaption(QStringLiteral("target moved \u2014 Turn Antenna to follow"));
    label(*w, "lblAntennaHeading")->setCaption(QStringLiteral("Antenna 359\u00B0, 59 min ago"));
    label(*w, "lblGps")->setCaption(QStringLiteral("GPS: waiting, 12 satellites, 12 used"));
    label(*w, "lblLatLong")->setCaption(QStringLiteral(" 89\u00B0 59' S  179\u00B0 59' W"));
    const char *const stateLines[] = {"lblAntenna", "lblAntennaHeading", "lblGps"};
    const char *const others[] = {"lblDist", "lblDistance", "lblMiles", "lblBear", "lblBearing", "lblSR", "lblE", "lblS",
                                  "lblLatLong", "lblMH", "lblFrom", "fraLatitude", "fraLongitude"};
    for (const char *line : stateLines) {
        const QRect place = label(*w, line)->geometry();
        QVERIFY2(w->centralWidget()->rect().contains(place), line);
        for (const char *other : others)
            QVERIFY2(!place.intersects(child<QWidget>(*w, QString::fromLatin1(other))->geometry()),
                     qPrintable(QLatin1String(line) + u' ' + QLatin1String(other)));
    }
    QVERIFY(!label(*w, "lblAntenna")->geometry().intersects(label(*w, "lblGps")->geometry()));
    QVERIFY(!label(*w, "lblAntenna")->geometry().intersects(label(*w, "lblAntennaHeading")->geometry()));
}

void StationWindowTest::turnAntennaWaitsForDistanceMode()
{
    Listener rotator;
    const auto w = makeWindow({rotator.endpoint(), StationSettings{}.gpsd}, Patient);
    QAction *turn = action(*w, "mnuTurnAntenna");
    auto *cmdDist = child<CommandButton>(*w, QStringLiteral("cmdDist"));

    QVERIFY(!turn->isEnabled());
    press(*w, Qt::Key_T);
    QTest::qWait(SettleMs);
    QCOMPARE(rotator.connections(), std::size_t(0));
    QVERIFY(label(*w, "lblAntenna")->isHidden());

    cmdDist->click();
    QVERIFY(turn->isEnabled());
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return rotator.connections() == 1; }, GuardMs));
    QVERIFY(label(*w, "lblAntenna")->isVisible());
    QCOMPARE(caption(*w, "lblAntenna"), QStringLiteral("connecting"));
    // Nothing waits for the daemon: the window answers a dial meanwhile.
    const QString locator = caption(*w, "lblMH");
    clickPart(dial(*w, QStringLiteral("vsbLongDeg")), QStyle::SC_ScrollBarAddLine);
    QCOMPARE_NE(caption(*w, "lblMH"), locator);
    QCOMPARE(caption(*w, "lblAntenna"), QStringLiteral("connecting"));

    cmdDist->click();
    QVERIFY(!turn->isEnabled());
    QVERIFY(label(*w, "lblAntenna")->isHidden());
    // Leaving distance mode shows the finder's button again, with or
    // without the rotator.
    QVERIFY(child(*w, QStringLiteral("cmdFindCoOrds"))->isVisible());
}

void StationWindowTest::turnsTheAntennaToTheBearing_data()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("compass") << Look::Compass;
    QTest::newRow("rotator") << Look::Rotator;
}

// Turned by Ctrl+T until the dummy rotator points along the bearing; the
// thin needle follows it there, and stays with the antenna when the target
// moves on; the look can change under it.
void StationWindowTest::turnsTheAntennaToTheBearing()
{
    QFETCH(Look, look);
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    // By address: the clients' own tests connect by name. A name lookup
    // leaves Qt's lookup thread to be joined as the test ends, and its
    // clean-up can race the leak check there.
    const auto w = makeWindow({daemon->endpoint(), StationSettings{}.gpsd});
    if (look == Look::Rotator)
        action(*w, "mnuRotator")->trigger();
    const BearingLook &inForce = look == Look::Rotator ? RotatorBearing : CompassBearing;
    const BearingLook &other = look == Look::Rotator ? CompassBearing : RotatorBearing;
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 9 deg."));
    NeedleDial *gag = needle(*w);
    QCOMPARE(gag->antenna(), std::nullopt);

    std::vector<int> antenna;
    QStringList states;
    connect(gag, &NeedleDial::antennaChanged, this, [&](std::optional<int> value) {
        if (value)
            antenna.push_back(*value);
        states << caption(*w, "lblAntenna");
    });
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    // On bearing within 2 degrees; the polls go on until it is there.
    QVERIFY(QTest::qWaitFor([&] { return gag->antenna() == gag->value(); }, GuardMs));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    QCOMPARE_LT(std::abs(rotctldAzimuth(daemon->endpoint()) - 9), 0.5);

    // From where the dummy starts, north, each report nearer than the last.
    QCOMPARE_GE(antenna.size(), std::size_t(3));
    QCOMPARE(antenna.front(), inForce.needleValue(0));
    for (std::size_t k = 1; k < antenna.size(); ++k)
        QCOMPARE_LT(std::abs(antenna[k] - gag->value()), std::abs(antenna[k - 1] - gag->value()));
    QVERIFY2(states.contains(QLatin1String("turning")), qPrintable(states.join(u',')));
    QVERIFY(label(*w, "lblAntenna")->isVisible());
    QCOMPARE(description(gag), QStringLiteral("Bearing 9 degrees; Antenna 9 degrees"));

    // A new target moves the bearing's needle alone.
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 50 deg."));
    QCOMPARE(gag->value(), inForce.needleValue(50));
    QCOMPARE(gag->antenna(), std::optional<int>(inForce.needleValue(9)));
    QCOMPARE(description(gag), QStringLiteral("Bearing 50 degrees; Antenna 9 degrees"));

    // What a person sees: the thin blue needle along the antenna's bearing.
    const QImage shot = w->grab().toImage();
    QVERIFY(saveArtifact(shot, look == Look::Rotator ? QStringLiteral("main-rotator-antenna.png")
                                                     : QStringLiteral("main-compass-antenna.png")));
    const QPointF pivot = gag->pivot(), tip = gag->antennaTip();
    const QColor onAntenna = colourAt(shot, gag->mapTo(w.get(), pivot + (tip - pivot) * 0.7));
    QCOMPARE_GT(onAntenna.blue() - std::max(onAntenna.red(), onAntenna.green()), 80);

    // The other look takes the antenna along.
    action(*w, look == Look::Rotator ? "mnuCompass" : "mnuRotator")->trigger();
    QCOMPARE(gag->value(), other.needleValue(50));
    QCOMPARE(gag->antenna(), std::optional<int>(other.needleValue(9)));
    QCOMPARE(description(gag), QStringLiteral("Bearing 50 degrees; Antenna 9 degrees"));
}

void StationWindowTest::connectionEndsWith_data()
{
    QTest::addColumn<Leaving>("leaving");
    QTest::newRow("distance-mode-left") << Leaving::DistanceMode;
    QTest::newRow("window-closed") << Leaving::Window;
}

// Leaving distance mode or ending the program closes the connection
// silently; Turn Antenna again connects again.
void StationWindowTest::connectionEndsWith()
{
    QFETCH(Leaving, leaving);
    Listener rotator;
    const auto w = makeWindow({rotator.endpoint(), StationSettings{}.gpsd}, Patient);
    auto *cmdDist = child<CommandButton>(*w, QStringLiteral("cmdDist"));
    cmdDist->click();
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return rotator.connections() == 1; }, GuardMs));
    QVERIFY(rotator.isOpen(0));

    if (leaving == Leaving::Window)
        w->close();
    else
        cmdDist->click();
    QVERIFY(QTest::qWaitFor([&] { return !rotator.isOpen(0); }, GuardMs));
    QVERIFY(label(*w, "lblAntenna")->isHidden());
    QCOMPARE(needle(*w)->antenna(), std::nullopt);
    QTest::qWait(SettleMs);
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));

    if (leaving == Leaving::DistanceMode) {
        cmdDist->click();
        press(*w, Qt::Key_T);
        QVERIFY(QTest::qWaitFor([&] { return rotator.connections() == 2; }, GuardMs));
        QVERIFY(rotator.isOpen(1));
    }
}

void StationWindowTest::daemonKilledWhileFollowed()
{
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    const Endpoint at = daemon->endpoint();
    const auto w = makeWindow({at, StationSettings{}.gpsd});
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, FarWest);
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 282 deg."));
    NeedleDial *gag = needle(*w);

    press(*w, Qt::Key_T);
    // On its way: off north, not yet there.
    QVERIFY(QTest::qWaitFor(
        [&] { return gag->antenna() && *gag->antenna() != CompassNeedle(0) && *gag->antenna() != gag->value(); },
        GuardMs));
    QCOMPARE(caption(*w, "lblAntenna"), QStringLiteral("turning"));
    const int lastNeedle = *gag->antenna();
    daemon->kill();

    // Lost while the user only watched: no box in the middle of a contact,
    // the state line says it in the warning colour, and the last heading
    // stays, greyed, with its age.
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("connection lost"); }, GuardMs));
    QVERIFY(QTest::qWaitFor(
        [&] { return label(*w, "lblAntenna")->palette().color(QPalette::WindowText) == WarningRed; }, GuardMs));
    QVERIFY(label(*w, "lblAntenna")->isVisible());
    Label *heading = label(*w, "lblAntennaHeading");
    QVERIFY(heading->isVisible());
    QVERIFY2(heading->caption().startsWith(QLatin1String("Antenna ")) && heading->caption().endsWith(QLatin1String("s ago")),
             qPrintable(heading->caption()));
    const int shownHeading = heading->caption().section(u' ', 1, 1).chopped(2).toInt();
    QCOMPARE(CompassNeedle(shownHeading), lastNeedle);
    QCOMPARE(heading->palette().color(QPalette::WindowText), StaleGrey);
    QCOMPARE(gag->antenna(), std::nullopt);
    QVERIFY(!description(gag).contains(QLatin1String("Antenna")));
    // Two polls and more: still no box.
    QTest::qWait(SettleMs * 2);
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    expectWorkingWindow(*w);

    // Turning again is a command: connecting again finds nothing there now,
    // and says so in its box; the warning gives way.
    press(*w, Qt::Key_T);
    expectOneBoxAndAWorkingWindow(*w, QStringLiteral("Cannot connect to the rotator daemon at %1: the connection "
                                                     "was refused.")
                                          .arg(EndpointText(at)));
    QCOMPARE(caption(*w, "lblAntenna"), QStringLiteral("connection refused"));
    QCOMPARE(label(*w, "lblAntenna")->palette().color(QPalette::WindowText), ResultBlue);
}

void StationWindowTest::rotatorFailures_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QByteArray>("greeting");    // what a broken server sends first
    QTest::addColumn<QString>("message");        // %1: where the daemon listens
    QTest::addColumn<QString>("state");

    QTest::newRow("nothing-listening") << Server::Nothing << QByteArray()
                                       << "Cannot connect to the rotator daemon at %1: the connection was refused."
                                       << "connection refused";
    QTest::newRow("silent") << Server::Broken << QByteArray()
                            << "No answer from the rotator daemon at %1 within 1 second." << "no answer";
    QTest::newRow("answers-garbage") << Server::Broken << QByteArray("Welcome to the machine\n")
                                     << "Cannot read the reply from the rotator daemon at %1: it does not answer the "
                                        "command sent."
                                     << "unreadable reply";
    QTest::newRow("closes-at-once") << Server::ClosingAtOnce << QByteArray()
                                    << "Lost the connection to the rotator daemon at %1." << "connection lost";
}

void StationWindowTest::rotatorFailures()
{
    QFETCH(Server, server);
    QFETCH(QByteArray, greeting);
    QFETCH(QString, message);
    QFETCH(QString, state);

    BrokenDaemon broken;
    broken.greeting = greeting;
    broken.closeAtOnce = server == Server::ClosingAtOnce;
    const Endpoint at = server == Server::Nothing ? Endpoint{QStringLiteral("127.0.0.1"), freePort()}
                                                  : broken.endpoint();
    const auto w = makeWindow({at, StationSettings{}.gpsd});
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);

    press(*w, Qt::Key_T);

    expectOneBoxAndAWorkingWindow(*w, message.arg(EndpointText(at)));
    QCOMPARE(caption(*w, "lblAntenna"), state);
    QVERIFY(label(*w, "lblAntenna")->isVisible());
    QCOMPARE(needle(*w)->antenna(), std::nullopt);
    QVERIFY(action(*w, "mnuTurnAntenna")->isEnabled());
}

// ------------------------------------------------------------ GPS

void StationWindowTest::positionFromGps_data()
{
    QTest::addColumn<QByteArray>("nmeaPosition");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<Dialled>("found");      // to the nearest second
    QTest::addColumn<QString>("readout");

    // 52 12 05.4 N 0 07 29.598 E, and 33 51 24.48 S 151 12 55.08 W.
    QTest::newRow("north-east-sets-the-dials") << QByteArray("5212.0900,N,00007.4933,E") << Mode::Normal
                                               << Dialled{52, 12, 5, N, 0, 7, 30, E} << "GPS: JO02BE, 3-D fix";
    QTest::newRow("south-west-in-distance-mode-sets-home")
        << QByteArray("3351.4080,S,15112.9180,W") << Mode::Distance << Dialled{33, 51, 24, S, 151, 12, 55, W}
        << "GPS: BF46JD, 3-D fix";
}

// Where I am: the dials outside distance mode; in distance mode the home
// point, with the target left where it is.
void StationWindowTest::positionFromGps()
{
    QFETCH(QByteArray, nmeaPosition);
    QFETCH(Mode, mode);
    QFETCH(Dialled, found);
    QFETCH(QString, readout);
    SKIP_WITHOUT(gpsfakeMissing());
    const std::unique_ptr<TestDaemon> daemon = gpsfake(nmeaLog(nmeaPosition.constData(), true));
    QVERIFY(daemon);
    // gpsd has its fix before the window asks, so the window's wait need
    // only hold a few of gpsd's sentences on a busy machine, and is soon
    // waited past.
    QByteArray seen;
    QVERIFY2(gpsdGivesAFix(daemon->endpoint(), GuardMs, &seen),
             qPrintable(QString::fromLatin1(seen.right(2000)) + daemon->output()));
    constexpr auto FixWait = 3000ms;
    const auto w = makeWindow({StationSettings{}.rotator, daemon->endpoint()});
    w->setStationTimeouts({1000ms, FixWait, 200ms});
    QElapsedTimer asked;
    dialIn(*w, Home);
    if (mode == Mode::Distance)
        child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    label(*w, "lblStatus")->setCaption(QStringLiteral("holiday"));
    asked.start();

    press(*w, Qt::Key_G);
    // gpsd may tell the log's first fix as 2-D (before the altitude) and may
    // or may not have counted its eight satellites by then: its timing alone.
    const QRegularExpression fixShown(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(readout).replace(QStringLiteral("3\\-D"), QStringLiteral("[23]\\-D")) +
        QStringLiteral("(, 8 satellites)?")));
    const auto showsFix = [&] { return fixShown.match(caption(*w, "lblGps")).hasMatch(); };
    QVERIFY2(QTest::qWaitFor(showsFix, GuardMs), qPrintable(caption(*w, "lblGps")));
    const QString atFix = caption(*w, "lblGps");
    QVERIFY(label(*w, "lblGps")->isVisible());

    if (mode == Mode::Normal) {
        QCOMPARE(onDials(*w), found);
        for (int k = 0; k < 6; ++k)
            QCOMPARE(child<ReadoutBox>(*w, ReadoutNames[k])->text(),
                     QString::number(dial(*w, DialNames[k])->value()));
        QCOMPARE(caption(*w, "lblMH"), readout.section(u' ', 1, 1).chopped(1));
        // As any change of the position: the file's title goes.
        QCOMPARE(caption(*w, "lblStatus"), QString());
    } else {
        QCOMPARE(onDials(*w), Home);
        // The home point as switching distance mode on takes it: degrees
        // and minutes. The same window, dialled by hand, shows the same.
        const frmGridmark::FormState state = w->formState();
        QCOMPARE(state.homeLat, -(33 + 51 / 60.0));
        QCOMPARE(state.homeLong, -(151 + 12 / 60.0));
        const QString results =
            caption(*w, "lblDistance") + u'|' + caption(*w, "lblBearing") + u'|' + caption(*w, "lblMiles");
        const QString home = caption(*w, "lblFrom") + u'|' + caption(*w, "lblLatLong");
        QCOMPARE(caption(*w, "lblStatus"), QStringLiteral("holiday"));

        const auto byHand = makeWindow({StationSettings{}.rotator, daemon->endpoint()});
        dialIn(*byHand, found);
        child<CommandButton>(*byHand, QStringLiteral("cmdDist"))->click();
        dialIn(*byHand, Home);
        QCOMPARE(caption(*byHand, "lblFrom") + u'|' + caption(*byHand, "lblLatLong"), home);
        QCOMPARE(caption(*byHand, "lblDistance") + u'|' + caption(*byHand, "lblBearing") + u'|'
                     + caption(*byHand, "lblMiles"),
                 results);
        QCOMPARE(byHand->formState().homeLat, state.homeLat);
        QCOMPARE(byHand->formState().homeLong, state.homeLong);
    }
    // Past the fix's timeout nothing more happens: no jump, no box.
    const Dialled after = onDials(*w);
    const frmGridmark::FormState state = w->formState();
    QTest::qWait(std::max<int>(0, int(FixWait.count() - asked.elapsed())) + SettleMs * 2);
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    QCOMPARE(onDials(*w), after);
    QCOMPARE(w->formState().homeLat, state.homeLat);
    QCOMPARE(caption(*w, "lblGps"), atFix);
}

void StationWindowTest::gpsFailures_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QByteArray>("greeting");     // what a broken server sends first
    QTest::addColumn<QString>("message");         // %1: where the daemon listens

    QTest::newRow("nothing-listening") << Server::Nothing << QByteArray()
                                       << "Cannot connect to gpsd at %1: the connection was refused.";
    QTest::newRow("answers-garbage") << Server::Broken << QByteArray("this is not json\r\n")
                                     << "Cannot read the reply from gpsd at %1: a line is not a JSON object.";
    QTest::newRow("silent") << Server::Broken << QByteArray() << "No answer from gpsd at %1 within 1 second.";
    QTest::newRow("log-without-a-fix") << Server::Gpsfake << QByteArray()
                                       << "No fix yet: gpsd at %1 has given no position within 1.5 seconds.";
}

// One message, and the dials and options as they were.
void StationWindowTest::gpsFailures()
{
    QFETCH(Server, server);
    QFETCH(QByteArray, greeting);
    QFETCH(QString, message);

    std::unique_ptr<TestDaemon> daemon;
    BrokenDaemon broken;
    broken.greeting = greeting;
    Endpoint at = broken.endpoint();
    if (server == Server::Nothing)
        at = {QStringLiteral("127.0.0.1"), freePort()};
    if (server == Server::Gpsfake) {
        SKIP_WITHOUT(gpsfakeMissing());
        daemon = gpsfake(nmeaLog("", false));
        QVERIFY(daemon);
        at = daemon->endpoint();
    }
    const auto w = makeWindow({StationSettings{}.rotator, at});
    const Dialled start{29, 39, 35, S, 30, 24, 0, E};
    dialIn(*w, start);
    label(*w, "lblStatus")->setCaption(QStringLiteral("holiday"));

    press(*w, Qt::Key_G);
    if (server == Server::Gpsfake) {
        QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblGps") == QLatin1String("GPS: waiting for a fix"); },
                                GuardMs));
        QVERIFY(label(*w, "lblGps")->isVisible());
    }
    QVERIFY(QTest::qWaitFor([&] { return !m_platform.boxes.empty(); }, GuardMs));

    // Nothing changed, the file's title included.
    QCOMPARE(onDials(*w), start);
    QCOMPARE(caption(*w, "lblMH"), QStringLiteral("KG50EI"));
    QCOMPARE(caption(*w, "lblStatus"), QStringLiteral("holiday"));
    QVERIFY(label(*w, "lblGps")->isHidden());
    expectOneBoxAndAWorkingWindow(*w, message.arg(EndpointText(at)));
}

// ------------------------------------------------------------ following the target

// "on bearing" always compares the antenna with the bearing shown now: a
// target moved after the turn says so until the antenna is turned again.
void StationWindowTest::targetMovedAfterTheTurn()
{
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    const auto w = makeWindow({daemon->endpoint(), StationSettings{}.gpsd});
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    // Within 2 degrees is on bearing; the polls go on until it is there.
    QVERIFY(QTest::qWaitFor(
        [&] { return caption(*w, "lblAntennaHeading") == QStringLiteral("Antenna 9\u00B0 \u2192 9\u00B0"); }, GuardMs));

    // South of home: the bearing turns to 180.
    option(*w, "optSouth")->select();
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 180 deg."));
    const QString moved = QStringLiteral("target moved \u2014 Turn Antenna to follow");
    QCOMPARE(caption(*w, "lblAntenna"), moved);
    QVERIFY(caption(*w, "lblAntennaHeading").endsWith(QStringLiteral(" \u2192 180\u00B0")));
    // The polls go on and change nothing of it.
    QTest::qWait(SettleMs * 3);
    QCOMPARE(caption(*w, "lblAntenna"), moved);
    QVERIFY(saveArtifact(w->grab().toImage(), QStringLiteral("station-target-moved.png")));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));

    // A pasted locator moves it as well; turning again follows.
    option(*w, "optNorth")->select();
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    QCOMPARE(caption(*w, "lblBearing"), QStringLiteral(" 50 deg."));
    QCOMPARE(caption(*w, "lblAntenna"), moved);
    press(*w, Qt::Key_T);
    QCOMPARE_NE(caption(*w, "lblAntenna"), moved);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    QVERIFY(QTest::qWaitFor([&] { return std::abs(rotctldAzimuth(daemon->endpoint()) - 50) < 0.5; }, GuardMs));
}

// An azimuth/elevation rotator keeps the elevation it stands at.
void StationWindowTest::turnKeepsTheElevation()
{
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    QVERIFY(rotctldSetPosition(daemon->endpoint(), 0, 30));
    QVERIFY(QTest::qWaitFor([&] { return std::abs(rotctldElevation(daemon->endpoint()) - 30) < 0.01; }, GuardMs));
    RecordingProxy proxy(daemon->endpoint());
    const auto w = makeWindow({proxy.endpoint(), StationSettings{}.gpsd});
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    QCOMPARE(proxy.count("+\\set_pos"), 1);
    const auto sent = std::find_if(proxy.sent.begin(), proxy.sent.end(),
                                   [](const QByteArray &line) { return line.startsWith("+\\set_pos"); });
    QCOMPARE(*sent, QByteArray("+\\set_pos 9.00 30.00"));
    QCOMPARE_LT(std::abs(rotctldElevation(daemon->endpoint()) - 30), 0.5);
}

// Follow Target sends a bearing once the position has rested for half a
// second: a whole drag of a dial is one command, sent at its end.
void StationWindowTest::followSendsOneCommandAfterADrag()
{
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    RecordingProxy proxy(daemon->endpoint());
    const auto w = makeWindow({proxy.endpoint(), StationSettings{}.gpsd});
    QAction *follow = action(*w, "mnuFollowTarget");
    QVERIFY(follow->isCheckable());
    QVERIFY(!follow->isChecked());
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    QCOMPARE(proxy.count("+\\set_pos"), 1);

    follow->trigger();
    QVERIFY(follow->isChecked());
    // Kept in the settings for the next run.
    QVERIFY(StationSettingsStore(opener()).settings().followTarget);

    // A drag of the longitude minutes' thumb over many steps.
    Dial *minutes = dial(*w, QStringLiteral("vsbLongMin"));
    const QRect thumb = minutes->partRect(QStyle::SC_ScrollBarSlider);
    const int before = minutes->value();
    QTest::mousePress(minutes, Qt::LeftButton, Qt::NoModifier, thumb.center());
    QStringList bearings;
    for (int dy = 4; dy <= 40; dy += 4) {
        moveWithButtonHeld(minutes, thumb.center() + QPoint(0, dy));
        bearings << caption(*w, "lblBearing");
        QTest::qWait(50);
    }
    QTest::mouseRelease(minutes, Qt::LeftButton, Qt::NoModifier, thumb.center() + QPoint(0, 40));
    QCOMPARE_GT(minutes->value(), before + 5);
    bearings.removeDuplicates();
    QCOMPARE_GT(bearings.size(), 2);
    QCOMPARE(proxy.count("+\\set_pos"), 1);

    QVERIFY(QTest::qWaitFor([&] { return proxy.count("+\\set_pos") == 2; }, GuardMs));
    const int wanted = caption(*w, "lblBearing").trimmed().section(u' ', 0, 0).toInt();
    QCOMPARE(proxy.sent.back().startsWith("+\\set_pos " + QByteArray::number(wanted) + ".00"), true);
    // Resting, nothing more goes; the antenna comes round to it.
    QTest::qWait(int(StationController::FollowDelay.count()) + SettleMs * 2);
    QCOMPARE(proxy.count("+\\set_pos"), 2);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

void StationWindowTest::stopAntenna_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("escape") << true;
    QTest::newRow("menu-item") << false;
}

void StationWindowTest::stopAntenna()
{
    QFETCH(bool, byEscape);
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    RecordingProxy proxy(daemon->endpoint());
    const auto w = makeWindow({proxy.endpoint(), StationSettings{}.gpsd});
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, FarWest);
    NeedleDial *gag = needle(*w);
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor(
        [&] { return gag->antenna() && *gag->antenna() != CompassNeedle(0) && *gag->antenna() != gag->value(); },
        GuardMs));
    if (byEscape)
        QTest::keyClick(w.get(), Qt::Key_Escape);
    else
        action(*w, "mnuStopAntenna")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna").startsWith(QLatin1String("stopped at ")); },
                            GuardMs));
    QCOMPARE(proxy.count("+\\stop"), 1);
    const double stoppedAt = rotctldAzimuth(daemon->endpoint());
    QCOMPARE(caption(*w, "lblAntenna"),
             QStringLiteral("stopped at %1\u00B0").arg(int(std::floor(std::fmod(stoppedAt + 360, 360) + 0.5)) % 360));
    QTest::qWait(SettleMs * 2);
    QCOMPARE_LT(std::abs(rotctldAzimuth(daemon->endpoint()) - stoppedAt), 0.5);
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

// The long path: the bearing plus 180 degrees, by Ctrl+Shift+T.
void StationWindowTest::longPathTurnsTheOtherWay()
{
    SKIP_WITHOUT(rotctldMissing());
    const std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    RecordingProxy proxy(daemon->endpoint());
    const auto w = makeWindow({proxy.endpoint(), StationSettings{}.gpsd});
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);
    QTest::keyClick(w.get(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QTest::qWaitFor([&] { return proxy.count("+\\set_pos") == 1; }, GuardMs));
    const auto sent = std::find_if(proxy.sent.begin(), proxy.sent.end(),
                                   [](const QByteArray &line) { return line.startsWith("+\\set_pos"); });
    // The dummy turns from -180 to 180: 189 is -171 to it.
    const QList<QByteArray> words = sent->split(' ');
    QCOMPARE(words.size(), 3);
    QCOMPARE(std::fmod(words[1].toDouble() + 360, 360), 189.0);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntennaHeading").endsWith(QStringLiteral(" \u2192 189\u00B0")); },
                            GuardMs));
    QCOMPARE(caption(*w, "lblAntenna"), QStringLiteral("turning"));
}

// ------------------------------------------------------------ GPS as a receiver

void StationWindowTest::gpsRequestCancelled_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("escape") << true;
    QTest::newRow("ctrl-g-again") << false;
}

void StationWindowTest::gpsRequestCancelled()
{
    QFETCH(bool, byEscape);
    SKIP_WITHOUT(gpsfakeMissing());
    const std::unique_ptr<TestDaemon> daemon = gpsfake(nmeaLog("", false));
    QVERIFY(daemon);
    const auto w = makeWindow({StationSettings{}.rotator, daemon->endpoint()});
    const Dialled start = onDials(*w);
    press(*w, Qt::Key_G);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblGps").startsWith(QLatin1String("GPS: waiting")); },
                            GuardMs));
    if (byEscape)
        QTest::keyClick(w.get(), Qt::Key_Escape);
    else
        press(*w, Qt::Key_G);
    QVERIFY(label(*w, "lblGps")->isHidden());
    // Past the fix's timeout: no "no fix yet", nothing on the dials.
    QTest::qWait(1500 + SettleMs);
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
    QCOMPARE(onDials(*w), start);
}

// A receiver started cold: twenty seconds of its time without a fix, the
// satellites counted meanwhile, then the fix with all of them used.
void StationWindowTest::gpsCountsSatellitesUntilALateFix()
{
    SKIP_WITHOUT(gpsfakeMissing());
    const QString path = m_dir->filePath(QStringLiteral("cold.nmea"));
    putFile(path, nmeaSkyLog("5212.0900,N,00007.4933,E", 20, 5, 9));
    QString why;
    // A hundredth of a second a sentence: the twenty seconds pass in one.
    const std::unique_ptr<TestDaemon> daemon = startGpsfake(path, &why, 0.01);
    QVERIFY2(daemon, qPrintable(why));
    const auto w = makeWindow({StationSettings{}.rotator, daemon->endpoint()}, {1000ms, 15000ms, 200ms});
    QStringList seen;
    press(*w, Qt::Key_G);
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QString text = caption(*w, "lblGps");
            if (seen.isEmpty() || seen.back() != text)
                seen << text;
            return text.startsWith(QLatin1String("GPS: JO02BE"));
        },
        GuardMs));
    QVERIFY2(seen.contains(QLatin1String("GPS: waiting, 9 satellites, 0 used")),
             qPrintable(seen.join(u'|')));
    QCOMPARE(caption(*w, "lblGps"), QStringLiteral("GPS: JO02BE, 3-D fix, 9 satellites"));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

void StationWindowTest::stationLinesAsSeen_data()
{
    QTest::addColumn<Look>("look");
    QTest::newRow("compass") << Look::Compass;
    QTest::newRow("rotator") << Look::Rotator;
}

// What a person sees, in both looks: the heading read-out and the state
// in the window's blue while Follow Target is on, then, with the daemon
// gone, the warning in dark red and the last heading in grey; nothing of
// them over the results or outside the window.
void StationWindowTest::stationLinesAsSeen()
{
    QFETCH(Look, look);
    SKIP_WITHOUT(rotctldMissing());
    std::unique_ptr<TestDaemon> daemon = rotctld();
    QVERIFY(daemon);
    const auto w = makeWindow({daemon->endpoint(), StationSettings{}.gpsd});
    const QString name = look == Look::Rotator ? QStringLiteral("rotator") : QStringLiteral("compass");
    if (look == Look::Rotator)
        action(*w, "mnuRotator")->trigger();
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    dialIn(*w, NineDegrees);
    action(*w, "mnuFollowTarget")->trigger();
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("on bearing"); }, GuardMs));
    dialIn(*w, {52, 0, 0, N, 14, 0, 0, E});
    QVERIFY(QTest::qWaitFor([&] { return caption(*w, "lblAntenna") == QLatin1String("turning"); }, GuardMs));
    // Pixels of a line's text near `colour`: small type is smoothed, so
    // only its darkest pixels come close to the colour itself.
    const auto inkOf = [&](const QImage &shot, const char *line, const QColor &colour) {
        const QRect place = label(*w, line)->geometry().translated(w->centralWidget()->mapTo(w.get(), QPoint(0, 0)));
        int ink = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor c = colourAt(shot, QPointF(x, y));
                ink += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                           + std::abs(c.blue() - colour.blue())
                       < 120;
            }
        return ink;
    };
    const QImage following = w->grab().toImage();
    QVERIFY(saveArtifact(following, QStringLiteral("station-%1-following.png").arg(name)));
    QCOMPARE_GT(inkOf(following, "lblAntennaHeading", ResultBlue), 10);
    QCOMPARE_GT(inkOf(following, "lblAntenna", ResultBlue), 10);

    daemon->kill();
    QVERIFY(QTest::qWaitFor(
        [&] { return label(*w, "lblAntenna")->palette().color(QPalette::WindowText) == WarningRed; }, GuardMs));
    const QImage lost = w->grab().toImage();
    QVERIFY(saveArtifact(lost, QStringLiteral("station-%1-lost.png").arg(name)));
    QCOMPARE_GT(inkOf(lost, "lblAntenna", WarningRed), 10);
    QCOMPARE_GT(inkOf(lost, "lblAntennaHeading", StaleGrey), 10);
    for (const char *line : {"lblAntennaHeading", "lblAntenna"}) {
        QVERIFY2(w->centralWidget()->rect().contains(label(*w, line)->geometry()), line);
        for (const char *result : {"lblDistance", "lblMiles", "lblBearing", "lblBear", "lblDist"})
            QVERIFY2(!label(*w, line)->geometry().intersects(label(*w, result)->geometry()), result);
    }
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

// A failure that comes while another box is open waits for it to close.
void StationWindowTest::oneBoxAtATime()
{
    BrokenDaemon silentGps;
    const Endpoint nothing{QStringLiteral("127.0.0.1"), freePort()};
    const auto w = makeWindow({nothing, silentGps.endpoint()}, {600ms, 600ms, 200ms});
    int open = 0, most = 0;
    m_platform.whileBoxOpen = [&] {
        ++open;
        most = std::max(most, open);
        // The box stays up while the GPS request runs out of time.
        QTest::qWait(1200);
        --open;
    };
    dialIn(*w, Home);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();
    press(*w, Qt::Key_G);
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return m_platform.boxes.size() == 2; }, GuardMs));
    QCOMPARE(most, 1);
    m_platform.whileBoxOpen = nullptr;
    m_platform.boxes.clear();

    // The settings dialog counts as a box: a failure meanwhile waits for it.
    std::size_t boxesWhileOpen = 99;
    m_platform.whileBoxOpen = [&] {
        if (!m_platform.settingsShown.empty() && m_platform.boxes.empty()) {
            QTest::qWait(1500);
            boxesWhileOpen = m_platform.boxes.size();
        }
    };
    press(*w, Qt::Key_G);
    action(*w, "mnuStationSettings")->trigger();
    QCOMPARE(boxesWhileOpen, std::size_t(0));
    QVERIFY(QTest::qWaitFor([&] { return m_platform.boxes.size() == 1; }, GuardMs));
    m_platform.whileBoxOpen = nullptr;
    m_platform.boxes.clear();
}

// A named pipe where the settings file should be: the first command says
// so once and goes on with the defaults; nothing waits for a writer.
void StationWindowTest::namedPipeForSettings()
{
    const QString pipe = m_dir->filePath(QStringLiteral("pipe.conf"));
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    auto w = std::make_unique<frmGridmark>(m_platform, m_dir->path(), m_userDir->path());
    w->setStationSettingsOpener([pipe] { return OpenStationSettingsFile(pipe); });
    w->setStationTimeouts({200ms, 200ms, 200ms});
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    action(*w, "mnuStationSettings")->trigger();
    QCOMPARE(m_platform.settingsShown.size(), std::size_t(1));
    QCOMPARE(m_platform.settingsShown.front(), StationSettings{});
    press(*w, Qt::Key_G);
    QVERIFY(QTest::qWaitFor([&] { return m_platform.boxes.size() >= 1; }, GuardMs));
    QCOMPARE(m_platform.boxes.front().text,
             QStringLiteral("The station settings cannot be read: it is not a regular file. The defaults hold."));
    QTest::qWait(SettleMs * 2);
    m_platform.boxes.clear();
}

// ------------------------------------------------------------ the module

// A program folder without the station's module: each command says so once
// and changes nothing; put back, the next command finds it.
void StationWindowTest::withoutTheModule()
{
    Listener rotator;
    const QString module = m_dir->filePath(StationModuleFileName());
    const QString aside = m_dir->filePath(QStringLiteral("aside.so"));
    QVERIFY(QFile::rename(module, aside));
    const auto w = makeWindow({rotator.endpoint(), StationSettings{}.gpsd}, Patient);
    const Dialled start = onDials(*w);
    child<CommandButton>(*w, QStringLiteral("cmdDist"))->click();

    press(*w, Qt::Key_G);
    QCOMPARE(m_platform.boxes.size(), std::size_t(1));
    QVERIFY2(m_platform.boxes.back().text.startsWith(QLatin1String("The station commands cannot be started: ")),
             qPrintable(m_platform.boxes.back().text));
    QVERIFY2(m_platform.boxes.back().text.contains(StationModuleFileName()), qPrintable(m_platform.boxes.back().text));
    press(*w, Qt::Key_T);
    QCOMPARE(m_platform.boxes.size(), std::size_t(2));
    QCOMPARE(onDials(*w), start);
    QVERIFY(label(*w, "lblAntenna")->isHidden());
    QVERIFY(label(*w, "lblGps")->isHidden());
    m_platform.boxes.clear();
    expectWorkingWindow(*w);

    QVERIFY(QFile::rename(aside, module));
    press(*w, Qt::Key_T);
    QVERIFY(QTest::qWaitFor([&] { return rotator.connections() == 1; }, GuardMs));
    QCOMPARE(m_platform.boxes.size(), std::size_t(0));
}

// CTest's code for a skipped test.
constexpr int SkipCode = 77;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    StationWindowTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    // What could not meet its daemon has not passed, though the rest did.
    return failed == 0 && test.missedADaemon() ? SkipCode : failed;
}
#include "station_window_test.moc"
