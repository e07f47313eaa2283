// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/frm_gridmark.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Everything a person does without a mouse, by key events only; each key
// goes where the keyboard would send it, to the widget that has the focus.

namespace {

QWidget *focused() { return QApplication::focusWidget(); }

QString focusedName()
{
    QWidget *w = focused();
    return w ? w->objectName() : QStringLiteral("<nothing>");
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // An open menu takes the keys, as it grabs the keyboard on a desktop.
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = focused() ? focused() : QApplication::activeWindow();
    QVERIFY2(target, "no widget to receive the key");
    QTest::keyClick(target, key, modifiers);
}

// The focus chain as Tab walks it from the focused widget, `steps` keys.
QStringList tabWalk(int steps)
{
    QStringList names{focusedName()};
    for (int i = 0; i < steps; ++i) {
        press(Qt::Key_Tab);
        names << focusedName();
    }
    return names;
}

QString text(const QWidget &window, const char *name)
{
    auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QString readout(const QWidget &window, const QString &name)
{
    auto *box = window.findChild<QLineEdit *>(name);
    return box ? box->text() : QStringLiteral("<no %1>").arg(name);
}

// Tabs until `name` has the focus, else tries Shift+Tab; false when
// neither gets there. The Tab sequence itself is checked on its own.
bool tabTo(const QString &name, int limit = 40)
{
    for (int i = 0; i < limit && focusedName() != name; ++i)
        press(Qt::Key_Tab);
    for (int i = 0; i < limit && focusedName() != name; ++i)
        press(Qt::Key_Backtab);
    return focusedName() == name;
}

gridmark::frmFindLatLong *finderWindow() { return topLevel<gridmark::frmFindLatLong>(); }

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The main window on its own program folder, with the start-up file the
// test wrote there; the working directory is a folder of its own too.
class MainWindowRig {
public:
    explicit MainWindowRig(const QByteArray &initLoc)
        : oldCurrent_(QDir::currentPath())
    {
        putFile(programDir_.filePath(QStringLiteral("init.loc")), initLoc);
        QDir::setCurrent(workDir_.path());
        window = std::make_unique<gridmark::frmGridmark>(platform, programDir_.path(), userDir_.path());
    }
    ~MainWindowRig() { QDir::setCurrent(oldCurrent_); }
    MainWindowRig(const MainWindowRig &) = delete;
    MainWindowRig &operator=(const MainWindowRig &) = delete;

    QString workPath(const QString &name) const { return workDir_.filePath(name); }
    QString programPath(const QString &name) const { return programDir_.filePath(name); }
    QString userPath(const QString &name) const { return userDir_.filePath(name); }

    ScriptedPlatform platform;
    std::unique_ptr<gridmark::frmGridmark> window;

private:
    QString oldCurrent_;
    QTemporaryDir programDir_;
    QTemporaryDir userDir_;
    QTemporaryDir workDir_;
};

// 48 51 24 N, 2 21 3 E.
const QByteArray Paris = "48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n";

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
}

// The eight values of a location file, blanks, quotes and line ends dropped.
QStringList values(const QString &text)
{
    QStringList out;
    for (QString line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        line.remove(QLatin1Char('"'));
        out << QString::number(line.trimmed().toInt());
    }
    return out;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finderTabSequence()
    {
        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        QVERIFY(showActive(finder));
        QCOMPARE(focusedName(), QStringLiteral("vsbC1"));
        // Round the window and back to the start.
        QCOMPARE(tabWalk(7), (QStringList{"vsbC1", "vsbC2", "vsbC3", "vsbC4", "vsbC5", "vsbC6",
                                          "cmdReturn", "vsbC1"}));
        press(Qt::Key_Backtab);
        QCOMPARE(focusedName(), QStringLiteral("cmdReturn"));
    }

    void finderDialsStepByKeys_data()
    {
        QTest::addColumn<int>("tabs");          // from vsbC1
        QTest::addColumn<int>("position");      // in the locator, 0 first
        QTest::addColumn<QChar>("first");
        QTest::addColumn<QChar>("last");
        QTest::newRow("longitude-field") << 0 << 0 << QChar('A') << QChar('R');
        QTest::newRow("latitude-field") << 1 << 1 << QChar('A') << QChar('R');
        QTest::newRow("longitude-square") << 2 << 2 << QChar('0') << QChar('9');
        QTest::newRow("latitude-square") << 3 << 3 << QChar('0') << QChar('9');
        QTest::newRow("longitude-subsquare") << 4 << 4 << QChar('A') << QChar('X');
        QTest::newRow("latitude-subsquare") << 5 << 5 << QChar('A') << QChar('X');
    }

    void finderDialsStepByKeys()
    {
        QFETCH(int, tabs);
        QFETCH(int, position);
        QFETCH(QChar, first);
        QFETCH(QChar, last);
        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        QVERIFY(showActive(finder));
        for (int i = 0; i < tabs; ++i)
            press(Qt::Key_Tab);
        const auto character = [&] { return text(finder, "lblGrid").trimmed().at(position); };

        QCOMPARE(character(), first);
        press(Qt::Key_Down);
        QCOMPARE(character(), QChar(first.unicode() + 1));
        press(Qt::Key_Up);
        QCOMPARE(character(), first);
        press(Qt::Key_Up);          // already at the top
        QCOMPARE(character(), first);
        press(Qt::Key_End);
        QCOMPARE(character(), last);
        press(Qt::Key_Down);        // already at the bottom
        QCOMPARE(character(), last);
        press(Qt::Key_PageUp);      // the large step is one character here
        QCOMPARE(character(), QChar(last.unicode() - 1));
        press(Qt::Key_Home);
        QCOMPARE(character(), first);
    }

    void finderReturnBySpaceAndBackWithTheSameLocator()
    {
        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        QVERIFY(showActive(finder));
        press(Qt::Key_Down);        // AA00AA to BA00AA
        const QString dialled = text(finder, "lblGrid");
        QCOMPARE(dialled.trimmed(), QStringLiteral("BA00AA"));
        press(Qt::Key_Backtab);
        QCOMPARE(focusedName(), QStringLiteral("cmdReturn"));
        press(Qt::Key_Space);
        QVERIFY(!finder.isVisible());
        QVERIFY(showActive(finder));
        QCOMPARE(text(finder, "lblGrid"), dialled);
    }

    // --- The main window -------------------------------------------------

    void mainTabSequence()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        QCOMPARE(focusedName(), QStringLiteral("optSouth"));
        // Tab hands a read-out box's focus on to its dial, which sends the
        // round back through the dials once; what a person meets, first
        // visits in order, within two rounds, is the layout's sequence:
        QStringList firstVisits;
        for (const QString &name : tabWalk(30))
            if (!firstVisits.contains(name))
                firstVisits << name;
        QCOMPARE(firstVisits, (QStringList{"optSouth", "vsbLatDeg", "vsbLatMin", "vsbLatSec",
                                           "vsbLongDeg", "vsbLongMin", "vsbLongSec", "optEast",
                                           "cmdDist", "optNorth", "optWest", "cmdFindCoOrds"}));
    }

    void mainDialsStepByKeys_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("start");     // from Paris
        QTest::addColumn<int>("maximum");
        QTest::newRow("latitude-degrees") << "vsbLatDeg" << "txtLatDeg" << 48 << 89;
        QTest::newRow("latitude-minutes") << "vsbLatMin" << "txtLatMin" << 51 << 59;
        QTest::newRow("latitude-seconds") << "vsbLatSec" << "txtLatSec" << 24 << 59;
        QTest::newRow("longitude-degrees") << "vsbLongDeg" << "txtLongDeg" << 2 << 179;
        QTest::newRow("longitude-minutes") << "vsbLongMin" << "txtLongMin" << 21 << 59;
        QTest::newRow("longitude-seconds") << "vsbLongSec" << "txtLongSec" << 3 << 59;
    }

    void mainDialsStepByKeys()
    {
        QFETCH(QString, dial);
        QFETCH(QString, box);
        QFETCH(int, start);
        QFETCH(int, maximum);
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        QVERIFY2(tabTo(dial), qPrintable(focusedName()));
        const auto shows = [&] { return readout(*rig.window, box).trimmed(); };
        QCOMPARE(shows(), QString::number(start));
        const QString locator = text(*rig.window, "lblMH");
        press(Qt::Key_Down);
        QCOMPARE(shows(), QString::number(start + 1));
        press(Qt::Key_Up);
        QCOMPARE(shows(), QString::number(start));
        press(Qt::Key_PageDown);
        QCOMPARE(shows(), QString::number(std::min(start + 10, maximum)));
        press(Qt::Key_End);
        QCOMPARE(shows(), QString::number(maximum));
        press(Qt::Key_Home);
        QCOMPARE(shows(), QStringLiteral("0"));
        press(Qt::Key_Up);          // already at the top
        QCOMPARE(shows(), QStringLiteral("0"));
        if (dial.endsWith(QLatin1String("Deg")))
            QCOMPARE_NE(text(*rig.window, "lblMH"), locator);
        QCOMPARE(focusedName(), dial);
    }

    void hemispheresByArrowKeys()
    {
        MainWindowRig rig(Paris);     // north and east
        QVERIFY(showActive(*rig.window));
        auto *north = rig.window->findChild<QAbstractButton *>(QStringLiteral("optNorth"));
        auto *south = rig.window->findChild<QAbstractButton *>(QStringLiteral("optSouth"));
        auto *west = rig.window->findChild<QAbstractButton *>(QStringLiteral("optWest"));
        auto *east = rig.window->findChild<QAbstractButton *>(QStringLiteral("optEast"));
        QVERIFY(north && south && west && east);
        QVERIFY(north->isChecked() && east->isChecked());
        const QString northern = text(*rig.window, "lblMH");
        QVERIFY(tabTo(QStringLiteral("optSouth")));
        press(Qt::Key_Space);
        QVERIFY(south->isChecked());
        QCOMPARE_NE(text(*rig.window, "lblMH"), northern);
        press(Qt::Key_Left);        // the arrows move within the frame's pair
        QCOMPARE(focusedName(), QStringLiteral("optNorth"));
        QVERIFY(north->isChecked());
        QCOMPARE(text(*rig.window, "lblMH"), northern);
        QVERIFY(tabTo(QStringLiteral("optEast")));
        press(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("optWest"));
        QVERIFY(west->isChecked());
        QVERIFY(north->isChecked());
    }

    void fileSaveByAccessKey()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        const QString path = rig.workPath(QStringLiteral("keys.loc"));
        rig.platform.answers = {path};
        press(Qt::Key_F, Qt::AltModifier);
        QVERIFY(openMenu());
        QCOMPARE(openMenu()->title(), QStringLiteral("&File"));
        press(Qt::Key_Return);      // Save, the first entry, is highlighted
        QVERIFY(!openMenu());
        QCOMPARE(rig.platform.requests.size(), std::size_t(1));
        QCOMPARE(rig.platform.requests.front().kind, gridmark::FileDialogRequest::Kind::SaveAs);
        QCOMPARE(values(fileText(path)), (QStringList{"48", "51", "24", "2", "21", "3", "0", "1"}));
        QVERIFY(rig.platform.boxes.empty());
    }

    void fileLoadByAccessKey()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        const QString path = rig.workPath(QStringLiteral("home.loc"));
        putFile(path, "52\r\n12\r\n5\r\n0\r\n7\r\n30\r\n1\r\n1\r\n");
        rig.platform.answers = {path};
        press(Qt::Key_F, Qt::AltModifier);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QCOMPARE(rig.platform.requests.size(), std::size_t(1));
        QCOMPARE(rig.platform.requests.front().kind, gridmark::FileDialogRequest::Kind::Open);
        QCOMPARE(readout(*rig.window, QStringLiteral("txtLatDeg")).trimmed(), QStringLiteral("52"));
        QCOMPARE(readout(*rig.window, QStringLiteral("txtLongSec")).trimmed(), QStringLiteral("30"));
        QCOMPARE(text(*rig.window, "lblStatus").trimmed(), QStringLiteral("home"));
        QVERIFY(rig.platform.boxes.empty());
    }

    void fileSaveExitByKeys()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        QVERIFY(tabTo(QStringLiteral("vsbLatDeg")));
        press(Qt::Key_Down);        // 49 degrees
        // Save, Load, the separator, then Save + Exit.
        const int code = runUntilQuit([] {
            press(Qt::Key_F, Qt::AltModifier);
            press(Qt::Key_Down);
            press(Qt::Key_Down);
            press(Qt::Key_Return);
        });
        QCOMPARE(code, 0);
        // In the user's folder, where the next start reads it first; the
        // default beside the program stays as it was.
        QCOMPARE(values(fileText(rig.userPath(QStringLiteral("init.loc")))),
                 (QStringList{"49", "51", "24", "2", "21", "3", "0", "1"}));
        QCOMPARE(values(fileText(rig.programPath(QStringLiteral("init.loc")))),
                 (QStringList{"48", "51", "24", "2", "21", "3", "0", "1"}));
    }

    void fileExitByAccessKeys()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        QVERIFY(tabTo(QStringLiteral("vsbLatDeg")));
        press(Qt::Key_Down);
        // Alt+F, then the item's own access key X.
        const int code = runUntilQuit([] {
            press(Qt::Key_F, Qt::AltModifier);
            press(Qt::Key_X);
        });
        QCOMPARE(code, 0);
        QCOMPARE(values(fileText(rig.programPath(QStringLiteral("init.loc")))),
                 (QStringList{"48", "51", "24", "2", "21", "3", "0", "1"}));
        QVERIFY(!QFile::exists(rig.workPath(QStringLiteral("init.loc"))));
    }

    void optionsByAccessKey()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        auto *compass = rig.window->findChild<QAction *>(QStringLiteral("mnuCompass"));
        auto *rotator = rig.window->findChild<QAction *>(QStringLiteral("mnuRotator"));
        QVERIFY(compass && rotator);
        QVERIFY(compass->isChecked());
        press(Qt::Key_O, Qt::AltModifier);
        QVERIFY(openMenu());
        QCOMPARE(openMenu()->title(), QStringLiteral("&Options"));
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        QVERIFY(rotator->isChecked());
        QVERIFY(!compass->isChecked());
        press(Qt::Key_O, Qt::AltModifier);
        press(Qt::Key_Return);
        QVERIFY(compass->isChecked());
        QVERIFY(!rotator->isChecked());
    }

    void aboutAndInfoOnTheMenuBar()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        press(Qt::Key_A, Qt::AltModifier);
        QVERIFY(!openMenu());
        QCOMPARE(rig.platform.boxes.size(), std::size_t(1));
        QCOMPARE(rig.platform.boxes.front().title, QStringLiteral("Gridmark Locator"));
        press(Qt::Key_I, Qt::AltModifier);
        QVERIFY(!openMenu());
        // An editor with the help file, or, where the machine has none, a box
        // that names the file.
        const bool launched = rig.platform.launches.size() == 1
                              && rig.platform.launches.front().arguments.join(QLatin1Char(' ')).contains(QLatin1String("readme.gmk"));
        const bool told = rig.platform.launches.empty() && rig.platform.boxes.size() == 2
                          && rig.platform.boxes.back().text.contains(QLatin1String("readme.gmk"));
        QVERIFY2(launched || told, qPrintable(QStringLiteral("%1 launches, %2 boxes")
                                                  .arg(rig.platform.launches.size()).arg(rig.platform.boxes.size())));
        // The main window keeps the keyboard afterwards.
        QVERIFY(rig.window->isActiveWindow());
    }

    void distanceModeBySpace()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        auto *distance = rig.window->findChild<QLabel *>(QStringLiteral("lblDistance"));
        QVERIFY(distance);
        QVERIFY(tabTo(QStringLiteral("cmdDist")));
        press(Qt::Key_Space);
        auto *button = qobject_cast<QAbstractButton *>(focused());
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Cancel"));
        QVERIFY(distance->isVisible());
        // The home point is where the dials stand; one step away shows a distance.
        QVERIFY(tabTo(QStringLiteral("vsbLatDeg")));
        press(Qt::Key_Down);
        QVERIFY(text(*rig.window, "lblMH").startsWith(QLatin1String("To ")));
        QVERIFY(tabTo(QStringLiteral("cmdDist")));
        press(Qt::Key_Space);
        QCOMPARE(button->text(), QStringLiteral("Distance"));
        QVERIFY(!distance->isVisible());
    }

    void finderOpensAndReturnsByKeys()
    {
        MainWindowRig rig(Paris);
        QVERIFY(showActive(*rig.window));
        QVERIFY(tabTo(QStringLiteral("cmdFindCoOrds")));
        press(Qt::Key_Space);
        gridmark::frmFindLatLong *finder = finderWindow();
        QVERIFY(finder);
        QVERIFY(QTest::qWaitForWindowActive(finder));
        QCOMPARE(focusedName(), QStringLiteral("vsbC1"));
        press(Qt::Key_Down);
        QVERIFY(tabTo(QStringLiteral("cmdReturn")));
        press(Qt::Key_Space);
        QVERIFY(!finder->isVisible());
        QVERIFY(rig.window->isVisible());
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
