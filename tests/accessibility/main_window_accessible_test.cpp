// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "tests/support/qt_helpers.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scripted_platform.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/frm_gridmark.h"
#include "ui/station_settings/station_settings_dialog.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/needle_dial_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// What a screen reader receives from both windows, through QAccessible.

namespace {

struct Announcement {
    QObject *object;
    QAccessible::Event type;
};
std::vector<Announcement> heard;

void listen(QAccessibleEvent *event) { heard.push_back({event->object(), event->type()}); }

int announcements(QObject *object, QAccessible::Event type)
{
    int n = 0;
    for (const Announcement &a : heard)
        n += a.object == object && a.type == type;
    return n;
}

// The main window on a program folder holding our start-up file.
class Rig {
public:
    Rig()
    {
        putFile(dir_.filePath(QStringLiteral("init.loc")), "48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n");
        // The dial pictures are looked up in the working directory.
        for (const char *picture : {"circyell.bmp", "domeyell.bmp"})
            QFile::copy(QStringLiteral(GRIDMARK_PROGRAM_DIR "/") + QLatin1String(picture),
                        dir_.filePath(QLatin1String(picture)));
        QDir::setCurrent(dir_.path());
        window = std::make_unique<gridmark::frmGridmark>(platform, dir_.path(), userDir_.path());
        window->show();
    }
    ~Rig()
    {
        window.reset();
        QDir::setCurrent(QDir::tempPath());
    }
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    // The finder as Find Co-ords opens it, once it is on the screen.
    gridmark::frmFindLatLong *openFinder()
    {
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        child<QAbstractButton>("cmdFindCoOrds")->click();
        auto *finder = topLevel<gridmark::frmFindLatLong>();
        return finder && QTest::qWaitForWindowExposed(finder) ? finder : nullptr;
    }

    template <typename T> T *child(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    ScriptedPlatform platform;
    std::unique_ptr<gridmark::frmGridmark> window;

private:
    QTemporaryDir dir_;
    QTemporaryDir userDir_;
};

QString nameOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// Every control that takes the focus, every frame and the needle dial:
// each must be named for a screen reader, by caption or by its own name.
QStringList nameless(QWidget *window)
{
    QStringList missing;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const bool control = w->focusPolicy() != Qt::NoFocus || qobject_cast<QGroupBox *>(w)
                             || qobject_cast<gridmark::NeedleDial *>(w);
        if (!control || qobject_cast<QMenuBar *>(w) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (nameOf(w).isEmpty())
            missing << QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
    }
    return missing;
}

// A caption given to a label or button as an accessible name would hide
// the visible text from a screen reader.
QStringList captionsHidden(QWidget *window)
{
    QStringList hidden;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (!label->accessibleName().isEmpty())
            hidden << label->objectName();
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (!button->accessibleName().isEmpty())
            hidden << button->objectName();
    return hidden;
}

// One call over D-Bus with dbus-send, answered meanwhile by this process's
// own event loop when it is the one called; its literal reply, or nothing.
QString dbusSend(const QStringList &arguments)
{
    QProcess call;
    call.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--print-reply=literal")} + arguments);
    if (!call.waitForStarted())
        return {};
    if (!QTest::qWaitFor([&call] { return call.state() == QProcess::NotRunning; }, 10000))
        call.kill();
    return QString::fromUtf8(call.readAllStandardOutput()).trimmed();
}

struct ScreenReaderWindow {
    QString name;
    QString role;
};

// The top-level windows of every application on the accessibility bus, by
// name and role as a screen reader receives them.
std::vector<ScreenReaderWindow> windowsOnTheBus()
{
    std::vector<ScreenReaderWindow> windows;
    const QString bus = dbusSend({QStringLiteral("--session"), QStringLiteral("--dest=org.a11y.Bus"),
                                  QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress")});
    if (bus.isEmpty())
        return windows;
    const QString atBus = QStringLiteral("--bus=") + bus;
    const auto call = [&](const QString &dest, const QString &path, const QString &method) {
        return dbusSend({atBus, QStringLiteral("--dest=") + dest, path, QStringLiteral("org.a11y.atspi.Accessible.") + method});
    };
    // Children come as "struct { :1.5 /org/a11y/atspi/accessible/root }".
    const QRegularExpression child(QStringLiteral("(:[0-9.]+)\\s+(/\\S+)"));
    const QString root = QStringLiteral("/org/a11y/atspi/accessible/root");
    auto apps = child.globalMatch(call(QStringLiteral("org.a11y.atspi.Registry"), root, QStringLiteral("GetChildren")));
    while (apps.hasNext()) {
        const QRegularExpressionMatch app = apps.next();
        auto tops = child.globalMatch(call(app.captured(1), app.captured(2), QStringLiteral("GetChildren")));
        while (tops.hasNext()) {
            const QRegularExpressionMatch top = tops.next();
            const QString name = dbusSend({atBus, QStringLiteral("--dest=") + top.captured(1), top.captured(2),
                                           QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                           QStringLiteral("string:org.a11y.atspi.Accessible"), QStringLiteral("string:Name")});
            // A property comes as "variant       Find LatLong".
            windows.push_back({QString(name).remove(QRegularExpression(QStringLiteral("^variant\\s+"))),
                               call(top.captured(1), top.captured(2), QStringLiteral("GetRoleName"))});
        }
    }
    return windows;
}

struct ReadControl {
    QString role;
    QString value;   // the Value interface's, "-" for none
    QString text;    // the Text interface's, "-" for none
};

// What a screen reader reads of this process's controls over AT-SPI, by
// name, through pyatspi in a process of its own while this one answers.
QMap<QString, ReadControl> readOverTheBus()
{
    QMap<QString, ReadControl> controls;
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(GRIDMARK_SOURCE_DIR "/tests/accessibility/read_values.py"),
                  QString::number(QCoreApplication::applicationPid())});
    if (!reader.waitForStarted())
        return controls;
    if (!QTest::qWaitFor([&reader] { return reader.state() == QProcess::NotRunning; }, 30000))
        reader.kill();
    for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 4)
            controls.insert(fields[0], {fields[1], fields[2], fields[3]});
    }
    return controls;
}

int number(const QString &text)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("-?\\d+")).match(text);
    return m.hasMatch() ? m.captured().toInt() : -1;
}

} // namespace

class MainWindowAccessibleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { gridmark::installNeedleDialAccessibility(); }

    void everyControlHasAName()
    {
        Rig rig;
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        QStringList missing = nameless(rig.window.get());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));

        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        missing = nameless(&finder);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
    }

    void menuBarItemsAreNamed()
    {
        Rig rig;
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(rig.window->menuBar());
        QVERIFY(bar);
        QStringList names;
        for (int i = 0; i < bar->childCount(); ++i)
            names << bar->child(i)->text(QAccessible::Name);
        QCOMPARE(names, (QStringList{"File", "Options", "About", "Info"}));
    }

    void captionsAreReadAsShown()
    {
        Rig rig;
        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        for (QWidget *window : {static_cast<QWidget *>(rig.window.get()), static_cast<QWidget *>(&finder)}) {
            const QStringList hidden = captionsHidden(window);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1String(", "))));
        }
        auto *locator = rig.child<QLabel>("lblMH");
        QVERIFY(locator);
        QCOMPARE(nameOf(locator), locator->text().trimmed());
        QCOMPARE(nameOf(locator), QStringLiteral("JN18EU"));
        QVERIFY(!QAccessible::queryAccessibleInterface(locator)->text(QAccessible::Description).isEmpty());
    }

    void needleDialTellsTheBearingShown()
    {
        Rig rig;
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        auto *needle = rig.child<gridmark::NeedleDial>("gagDeg");
        auto *bearing = rig.child<QLabel>("lblBearing");
        auto *latDeg = rig.child<QScrollBar>("vsbLatDeg");
        auto *distance = rig.child<QAbstractButton>("cmdDist");
        QVERIFY(needle && bearing && latDeg && distance);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(needle);
        QVERIFY(iface && iface->valueInterface());
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Bearing dial"));

        distance->click();
        latDeg->triggerAction(QAbstractSlider::SliderSingleStepSub);   // home to the north of us
        const int shown = number(bearing->text());
        QCOMPARE(shown, 180);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Bearing 180 degrees"));
    }

    void bearingDialValueIsTheBearing_data()
    {
        QTest::addColumn<bool>("rotator");
        QTest::addColumn<int>("latSteps");    // moves of the latitude degrees' dial, down is south
        QTest::addColumn<int>("longSteps");
        QTest::newRow("compass-south-west") << false << 3 << -4;
        QTest::newRow("compass-north-west") << false << -3 << -2;
        QTest::newRow("rotator-south-east") << true << 3 << 4;
        QTest::newRow("rotator-north-west") << true << -3 << -5;
    }

    // The bearing in degrees, 0 to 359, whatever the needle's own number in
    // the look in force.
    void bearingDialValueIsTheBearing()
    {
        QFETCH(bool, rotator);
        QFETCH(int, latSteps);
        QFETCH(int, longSteps);
        Rig rig;
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        if (rotator)
            rig.window->findChild<QAction *>(QStringLiteral("mnuRotator"))->trigger();
        auto *needle = rig.child<gridmark::NeedleDial>("gagDeg");
        rig.child<QAbstractButton>("cmdDist")->click();
        auto *latDeg = rig.child<QScrollBar>("vsbLatDeg");
        auto *longDeg = rig.child<QScrollBar>("vsbLongDeg");
        for (int k = 0; k < std::abs(latSteps); ++k)
            latDeg->triggerAction(latSteps > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
        for (int k = 0; k < std::abs(longSteps); ++k)
            longDeg->triggerAction(longSteps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        const int shown = number(rig.child<QLabel>("lblBearing")->text());
        QAccessibleValueInterface *values = QAccessible::queryAccessibleInterface(needle)->valueInterface();
        QCOMPARE(values->currentValue().toInt(), shown);
        QCOMPARE_NE(needle->value(), shown);
        QCOMPARE(values->maximumValue().toInt(), 359);
    }

    // Each finder dial is read as the letter or digit it shows.
    void finderDialsTellTheirCharacter()
    {
        Rig rig;
        gridmark::frmFindLatLong *finder = rig.openFinder();
        QVERIFY(finder);
        const QString locator = QStringLiteral("FN31PR");
        for (int k = 0; k < 6; ++k)
            QVERIFY(finder->findChild<gridmark::Dial *>(QStringLiteral("vsbC%1").arg(k + 1))->assign(locator.at(k).unicode()));
        for (int k = 0; k < 6; ++k) {
            auto *dial = finder->findChild<gridmark::Dial *>(QStringLiteral("vsbC%1").arg(k + 1));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(dial);
            QCOMPARE(iface->text(QAccessible::Value), QString(locator.at(k)));
            QVERIFY(iface->textInterface());
            QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()), QString(locator.at(k)));
            QVERIFY2(!iface->valueInterface(), "a character code is no value to hear");
            QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        }
    }

    // What a screen reader itself reads, over AT-SPI.
    void valuesReadOverTheBus()
    {
        waitForScreenReader();
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/python3/dist-packages/pyatspi")))
            QSKIP("pyatspi is not installed (Debian package python3-pyatspi)");
        Rig rig;
        gridmark::frmFindLatLong *finder = rig.openFinder();
        QVERIFY(finder);
        const QString locator = QStringLiteral("JO62QM");
        for (int k = 0; k < 6; ++k)
            finder->findChild<gridmark::Dial *>(QStringLiteral("vsbC%1").arg(k + 1))->assign(locator.at(k).unicode());
        rig.window->findChild<QAction *>(QStringLiteral("mnuRotator"))->trigger();
        rig.child<QAbstractButton>("cmdDist")->click();
        auto *longDeg = rig.child<QScrollBar>("vsbLongDeg");
        for (int k = 0; k < 5; ++k)
            longDeg->triggerAction(QAbstractSlider::SliderSingleStepSub);
        const int shown = number(rig.child<QLabel>("lblBearing")->text());

        const QMap<QString, ReadControl> read = readOverTheBus();
        QVERIFY2(read.contains(QStringLiteral("Bearing dial")), qPrintable(QStringList(read.keys()).join(u',')));
        QCOMPARE(read.value(QStringLiteral("Bearing dial")).value.toInt(), shown);
        QString heard;
        for (int k = 0; k < 6; ++k) {
            auto *dial = finder->findChild<gridmark::Dial *>(QStringLiteral("vsbC%1").arg(k + 1));
            heard += read.value(dial->accessibleName()).text;
        }
        QCOMPARE(heard, locator);
    }

    // OK with a bad host, twice, the field holding the focus all along: the
    // reason is told with the field both times, and announced.
    void settingsRefusalIsAnnounced()
    {
        waitForScreenReader();
        gridmark::StationSettingsDialog dialog(gridmark::StationSettings{});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *host = dialog.findChild<QLineEdit *>(QStringLiteral("rotatorHost"));
        auto *reason = dialog.findChild<QLabel *>(QStringLiteral("reason"));
        QVERIFY(host && reason);
        host->setText(QStringLiteral("my rotator pc"));
        host->setFocus();
        for (QWidget *w : dialog.findChildren<QWidget *>())
            QAccessible::queryAccessibleInterface(w);
        const auto previous = QAccessible::installUpdateHandler(listen);
        for (int press = 1; press <= 2; ++press) {
            heard.clear();
            dialog.accept();
            QVERIFY(dialog.isVisible());
            QCOMPARE(host->accessibleDescription(), reason->text());
            QCOMPARE_GE(announcements(host, QAccessible::DescriptionChanged), 1);
            QCOMPARE(announcements(reason, QAccessible::Alert), 1);
        }
        QAccessible::installUpdateHandler(previous);
    }

    void finderIsAWindow()
    {
        Rig rig;
        gridmark::frmFindLatLong *finder = rig.openFinder();
        QVERIFY(finder);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(finder);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Find LatLong"));
    }

    // Over AT-SPI itself: the finder is announced as a window, like the main one.
    void finderIsAWindowToAScreenReader()
    {
        waitForScreenReader();
        Rig rig;
        QVERIFY(rig.openFinder());

        QStringList seen;
        QString finderRole;
        QString mainRole;
        for (const ScreenReaderWindow &w : windowsOnTheBus()) {
            seen << w.name + QStringLiteral(": ") + w.role;
            if (w.name == QLatin1String("Find LatLong"))
                finderRole = w.role;
            if (w.name == QLatin1String("Gridmark Locator"))
                mainRole = w.role;
        }
        QVERIFY2(!mainRole.isEmpty(), qPrintable(seen.join(QLatin1String("; "))));
        QCOMPARE(mainRole, QStringLiteral("frame"));
        QCOMPARE(finderRole, mainRole);
    }

    void labelsAnnounceNewText()
    {
        waitForScreenReader();
        Rig rig;
        QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
        auto *latDeg = rig.child<QScrollBar>("vsbLatDeg");
        auto *longDeg = rig.child<QScrollBar>("vsbLongDeg");
        auto *distance = rig.child<QAbstractButton>("cmdDist");
        QVERIFY(latDeg && longDeg && distance);
        // The tree a screen reader holds before anything changes.
        for (QWidget *w : rig.window->findChildren<QWidget *>())
            QAccessible::queryAccessibleInterface(w);

        heard.clear();
        const auto previous = QAccessible::installUpdateHandler(listen);
        latDeg->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int locatorAfterStep = announcements(rig.child<QLabel>("lblMH"), QAccessible::NameChanged);
        distance->click();
        heard.clear();
        // A degree to the east: distance, miles and bearing all change.
        longDeg->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QAccessible::installUpdateHandler(previous);

        QCOMPARE_GT(locatorAfterStep, 0);
        for (const char *name : {"lblMH", "lblDistance", "lblMiles", "lblBearing"}) {
            const int heardOfIt = announcements(rig.child<QLabel>(name), QAccessible::NameChanged);
            QVERIFY2(heardOfIt > 0, qPrintable(QStringLiteral("%1: %2 announcements").arg(QLatin1String(name)).arg(heardOfIt)));
        }
        QCOMPARE_GT(announcements(rig.child<gridmark::NeedleDial>("gagDeg"), QAccessible::ValueChanged), 0);
    }
};

QTEST_MAIN(MainWindowAccessibleTest)
#include "main_window_accessible_test.moc"
