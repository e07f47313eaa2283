#include "ui/finder/find_lat_long.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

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
    QWidget *target = focused() ? focused() : QApplication::activeWindow();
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

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finderTabSequence()
    {
        gridmark::frmFindLatLong finder;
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
        gridmark::frmFindLatLong finder;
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
        gridmark::frmFindLatLong finder;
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
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
