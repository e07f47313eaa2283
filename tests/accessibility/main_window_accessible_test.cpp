// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "tests/support/qt_helpers.h"
#include "tests/support/screen_reader.h"
#include "tests/support/scripted_platform.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/needle_dial_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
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
