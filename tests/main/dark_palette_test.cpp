// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// The windows keep their light yellow under a dark desktop palette, so each
// text must keep a colour of its own that reads on it. Checked on what the
// screen shows: the contrast of each text against its background in a grab.
#include "station/station_service.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/frame3d.h"
#include "ui/widgets/label.h"

#include "tests/support/contrast.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

using namespace gridmark;

namespace {

enum class Kind { Label, Readout, Option, FrameCaption, Button };
enum class When { FromTheStart, ChangedWhileShown };
enum class Background { LightYellow, ItsOwn };
// Whether the station's two commands have been given, so their state shows.
enum class Station { Idle, Asked };

// Where a widget's text is drawn, in its own coordinates, and nothing else
// of it (an option's indicator, a box's frame, a label's border).
QRect textArea(QWidget *widget, Kind kind)
{
    switch (kind) {
    case Kind::Label: return static_cast<QLabel *>(widget)->contentsRect();
    case Kind::Readout: return widget->rect().adjusted(3, 3, -3, -3);
    case Kind::Button: return widget->rect().adjusted(4, 4, -4, -4);
    case Kind::FrameCaption: return static_cast<Frame3D *>(widget)->captionRect();
    case Kind::Option: {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = static_cast<QRadioButton *>(widget)->text();
        return widget->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, widget);
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(When)
Q_DECLARE_METATYPE(Background)
Q_DECLARE_METATYPE(Station)

class DarkPaletteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void textStaysReadable_data();
    void textStaysReadable();
    void windowsLookTheSameUnderAnyPalette();

private:
    // The main window in distance mode, so the bottom band shows, and the
    // finder it opens; with the station asked, the rotator and gpsd are
    // being waited for (listeners of the test's own that never answer).
    void openWindows(Station station = Station::Idle);
    QWidget *windowOf(const QString &window) const;

    QTemporaryDir m_programDir;
    QTemporaryDir m_userDir;
    QTcpServer m_rotator;
    QTcpServer m_gpsd;
    QPalette m_light;
    ScriptedPlatform m_platform;
    std::unique_ptr<frmGridmark> m_main;
};

void DarkPaletteTest::initTestCase()
{
    QVERIFY(m_programDir.isValid() && m_userDir.isValid());
    // 48 51 24 N, 2 21 3 E: every read-out shows digits.
    putFile(m_programDir.filePath("init.loc"), "48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n");
    for (const QString &name : {QStringLiteral("circyell.bmp"), QStringLiteral("domeyell.bmp"), StationModuleFileName()})
        QVERIFY(QFile::copy(QStringLiteral(GRIDMARK_PROGRAM_DIR "/") + name, m_programDir.filePath(name)));
    QVERIFY(m_rotator.listen(QHostAddress::LocalHost) && m_gpsd.listen(QHostAddress::LocalHost));
    QDir::setCurrent(m_programDir.path());
    m_light = QApplication::palette();
    // The comparisons below mean nothing unless the two schemes differ.
    QCOMPARE_LT(darkPalette().color(QPalette::WindowText).lightness() - 128, 128);
    QCOMPARE_GT(darkPalette().color(QPalette::WindowText).lightness(), m_light.color(QPalette::WindowText).lightness());
}

void DarkPaletteTest::init() { QApplication::setPalette(m_light); }

void DarkPaletteTest::cleanup()
{
    m_main.reset();
    if (frmFindLatLong *finder = topLevel<frmFindLatLong>())
        finder->hide();
    QApplication::setPalette(m_light);
}

void DarkPaletteTest::openWindows(Station station)
{
    m_main = std::make_unique<frmGridmark>(m_platform, m_programDir.path(), m_userDir.path());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    child<QAbstractButton>(*m_main, "cmdFindCoOrds")->click();
    child<QAbstractButton>(*m_main, "cmdDist")->click();
    QVERIFY(topLevel<frmFindLatLong>() && QTest::qWaitForWindowExposed(topLevel<frmFindLatLong>()));
    if (station == Station::Idle)
        return;
    const QString settings = m_userDir.filePath("station.conf");
    {
        QSettings file(settings, QSettings::IniFormat);
        file.setValue("rotator/host", "127.0.0.1");
        file.setValue("rotator/port", m_rotator.serverPort());
        file.setValue("gpsd/host", "127.0.0.1");
        file.setValue("gpsd/port", m_gpsd.serverPort());
    }
    m_main->setStationSettingsOpener([settings] { return std::make_unique<QSettings>(settings, QSettings::IniFormat); });
    // Long enough that no failure replaces the states while they are looked at.
    using namespace std::chrono_literals;
    m_main->setStationTimeouts({60s, 60s, 200ms});
    child<QAction>(*m_main, "mnuTurnAntenna")->trigger();
    child<QAction>(*m_main, "mnuPositionFromGps")->trigger();
    QVERIFY(QTest::qWaitFor([&] {
        return child(*m_main, "lblAntenna")->isVisible() && child(*m_main, "lblGps")->isVisible();
    }));
}

QWidget *DarkPaletteTest::windowOf(const QString &window) const
{
    return window == "main" ? static_cast<QWidget *>(m_main.get()) : topLevel<frmFindLatLong>();
}

void DarkPaletteTest::textStaysReadable_data()
{
    QTest::addColumn<When>("when");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Background>("background");
    QTest::addColumn<Station>("station");

    struct Text {
        const char *window;
        const char *name;
        Kind kind;
        Background background;
        Station station = Station::Idle;
    };
    constexpr auto Y = Background::LightYellow, Own = Background::ItsOwn;
    static const Text Texts[] = {
        {"main", "txtLatDeg", Kind::Readout, Y},     {"main", "txtLatMin", Kind::Readout, Y},
        {"main", "txtLatSec", Kind::Readout, Y},     {"main", "txtLongDeg", Kind::Readout, Y},
        {"main", "txtLongMin", Kind::Readout, Y},    {"main", "txtLongSec", Kind::Readout, Y},
        {"main", "lblLatDeg", Kind::Label, Y},       {"main", "lblLatMin", Kind::Label, Y},
        {"main", "lblLatSec", Kind::Label, Y},       {"main", "lblLongDeg", Kind::Label, Y},
        {"main", "lblLongMin", Kind::Label, Y},      {"main", "lblLongSec", Kind::Label, Y},
        {"main", "optNorth", Kind::Option, Own},     {"main", "optSouth", Kind::Option, Own},
        {"main", "optWest", Kind::Option, Own},      {"main", "optEast", Kind::Option, Own},
        {"main", "fraLatitude", Kind::FrameCaption, Own}, {"main", "fraLongitude", Kind::FrameCaption, Own},
        {"main", "lblFrom", Kind::Label, Y},         {"main", "lblMH", Kind::Label, Y},
        {"main", "lblLatLong", Kind::Label, Y},      {"main", "lblDist", Kind::Label, Y},
        {"main", "lblDistance", Kind::Label, Y},     {"main", "lblMiles", Kind::Label, Y},
        {"main", "lblBear", Kind::Label, Y},         {"main", "lblBearing", Kind::Label, Y},
        {"main", "lblN", Kind::Label, Y},            {"main", "lblW", Kind::Label, Y},
        {"main", "lblE", Kind::Label, Y},            {"main", "lblS", Kind::Label, Y},
        {"main", "cmdDist", Kind::Button, Own},
        {"main", "lblAntenna", Kind::Label, Y, Station::Asked}, {"main", "lblGps", Kind::Label, Y, Station::Asked},
        {"finder", "lblGrid", Kind::Label, Y},       {"finder", "lblLong", Kind::Label, Y},
        {"finder", "lblLat", Kind::Label, Y},        {"finder", "cmdReturn", Kind::Button, Own},
    };
    for (const When when : {When::FromTheStart, When::ChangedWhileShown}) {
        for (const Text &t : Texts) {
            QTest::addRow("%s-%s", when == When::FromTheStart ? "dark-from-the-start" : "dark-while-shown", t.name)
                << when << t.window << t.name << t.kind << t.background << t.station;
        }
    }
}

// At least 4.5 : 1, the WCAG figure for text of this size.
void DarkPaletteTest::textStaysReadable()
{
    QFETCH(When, when);
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(Background, background);
    QFETCH(Station, station);

    if (when == When::FromTheStart)
        QApplication::setPalette(darkPalette());
    openWindows(station);
    if (when == When::ChangedWhileShown) {
        QApplication::setPalette(darkPalette());
        // The change reaches the widgets through posted events.
        QCoreApplication::processEvents();
    }
    QWidget *top = windowOf(window);
    QWidget *widget = child(*top, name);
    QVERIFY2(widget->isVisible(), qPrintable(name));
    const QImage shot = top->grab().toImage();
    const QRect area = textArea(widget, kind).translated(widget->mapTo(top, QPoint(0, 0)));
    QVERIFY(!area.isEmpty());

    const TextColours seen = textColours(shot, area);

    QCOMPARE_GE(contrast(seen.ink, seen.background), 4.5);
    if (background == Background::LightYellow)
        QCOMPARE(seen.background, LightYellow);
}

// What the windows show is theirs: a dark desktop changes none of it.
void DarkPaletteTest::windowsLookTheSameUnderAnyPalette()
{
    openWindows();
    const QImage mainLight = m_main->centralWidget()->grab().toImage();
    const QImage finderLight = topLevel<frmFindLatLong>()->grab().toImage();
    cleanup();

    QApplication::setPalette(darkPalette());
    openWindows();

    saveArtifact(m_main->grab().toImage(), QStringLiteral("dark-palette-main.png"));
    QCOMPARE(m_main->centralWidget()->grab().toImage(), mainLight);
    QCOMPARE(topLevel<frmFindLatLong>()->grab().toImage(), finderLight);
}

QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_test.moc"
