// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/qt_helpers.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/option3d.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <optional>

// The main window's controls by name, a position as the user dials it, and
// its context menu as a mouse opens it, for the tests that drive the window.

inline gridmark::Dial *dial(const QWidget &w, const QString &name) { return child<gridmark::Dial>(w, name); }
inline gridmark::Label *label(const QWidget &w, const QString &name) { return child<gridmark::Label>(w, name); }
inline gridmark::Option3D *option(const QWidget &w, const QString &name) { return child<gridmark::Option3D>(w, name); }
inline QString caption(const QWidget &w, const char *name) { return label(w, QString::fromLatin1(name))->caption(); }

inline const QStringList DialNames{"vsbLatDeg", "vsbLatMin", "vsbLatSec", "vsbLongDeg", "vsbLongMin", "vsbLongSec"};
inline const QStringList ReadoutNames{"txtLatDeg", "txtLatMin", "txtLatSec", "txtLongDeg", "txtLongMin", "txtLongSec"};

enum class NorthSouth { North, South };
enum class EastWest { East, West };
inline constexpr auto N = NorthSouth::North, S = NorthSouth::South;
inline constexpr auto E = EastWest::East, W = EastWest::West;
enum class DistanceMode { Off, On };

// A position as the user dials it.
struct Dialled {
    int latDeg, latMin, latSec;
    NorthSouth northSouth;
    int longDeg, longMin, longSec;
    EastWest eastWest;

    friend bool operator==(const Dialled &, const Dialled &) = default;
};

// "29 39 35 S 30 24 0 E", for a failing comparison.
inline QDebug operator<<(QDebug debug, const Dialled &p)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << p.latDeg << ' ' << p.latMin << ' ' << p.latSec << (p.northSouth == S ? " S " : " N ")
                    << p.longDeg << ' ' << p.longMin << ' ' << p.longSec << (p.eastWest == W ? " W" : " E");
    return debug;
}

// Sets the dials by assignment and the options by selection, as a Load does.
inline void dialIn(QWidget &w, const Dialled &p)
{
    const int values[] = {p.latDeg, p.latMin, p.latSec, p.longDeg, p.longMin, p.longSec};
    for (int k = 0; k < 6; ++k)
        QVERIFY(dial(w, DialNames[k])->assign(values[k]));
    option(w, p.northSouth == S ? "optSouth" : "optNorth")->select();
    option(w, p.eastWest == W ? "optWest" : "optEast")->select();
}

// What the dials and options hold.
inline Dialled onDials(const QWidget &w)
{
    const auto value = [&](int k) { return dial(w, DialNames[k])->value(); };
    return {value(0), value(1), value(2), option(w, "optSouth")->isSelected() ? S : N,
            value(3), value(4), value(5), option(w, "optWest")->isSelected() ? W : E};
}

inline QMenu *openPopup() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

// A right-click through the window system, as a mouse makes it, which
// turns it into the context menu's event: on the middle of a control, or at
// a place in it. A menu of some other control's own, which may hold the
// click in a loop of its own, is closed at once, so the check that follows
// finds no menu open.
inline void rightClick(QWidget &w, QWidget *on, std::optional<QPoint> at = std::nullopt)
{
    QTimer::singleShot(0, qApp, [] {
        QWidget *popup = QApplication::activePopupWidget();
        if (popup && popup->objectName() != QLatin1String("mnuContext"))
            popup->close();
    });
    QTest::mouseClick(w.windowHandle(), Qt::RightButton, Qt::NoModifier, on->mapTo(&w, at.value_or(on->rect().center())));
}

inline QAction *itemOf(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (QString(action->text()).remove(u'&') == text)
            return action;
    return nullptr;
}

// Highlights the item in the open menu and presses Return on it.
inline void choose(QMenu *menu, const QString &text)
{
    QAction *item = itemOf(menu, text);
    QVERIFY2(item, qPrintable(text));
    menu->setActiveAction(item);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(!openPopup());
}
