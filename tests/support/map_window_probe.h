// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "tests/support/qt_helpers.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMetaObject>
#include <QPointF>
#include <QTest>
#include <QWidget>

// The map window the main window opened and its canvas, found as the user
// sees them, for the tests that drive the map from the main window. The map
// lives in a module the test does not link, so its canvas is asked through
// its properties and invokable methods.

// By its object name among the top-level windows.
inline QMainWindow *mapWindow()
{
    QMainWindow *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMap") && w->isVisible()) {
            if (found)
                qFatal("two map windows");
            found = qobject_cast<QMainWindow *>(w);
        }
    return found;
}

inline QWidget *canvas() { return child(*mapWindow(), QStringLiteral("picMap")); }

// A picture of the map once it shows what it was last told: while the
// dials move fast it follows a moment later.
inline QImage settledGrab()
{
    if (!QTest::qWaitFor([] { return canvas()->property("upToDate").toBool(); }, 2000))
        qFatal("the map never caught up");
    return canvas()->grab().toImage();
}

// Where a point of the Earth lies on the canvas, in widget pixels.
inline QPointF placeOf(double lat, double lon)
{
    QPointF at;
    if (!QMetaObject::invokeMethod(canvas(), "placeOf", Q_RETURN_ARG(QPointF, at), Q_ARG(double, lat),
                                   Q_ARG(double, lon)))
        qFatal("the map has no placeOf");
    return at;
}
