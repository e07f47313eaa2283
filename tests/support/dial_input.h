// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/dial.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>

// A click on one part of a real dial: an arrow, the trough or the thumb.
inline void clickPart(gridmark::Dial *dial, QStyle::SubControl part)
{
    const QRect rect = dial->partRect(part);
    QVERIFY(rect.isValid());
    QTest::mouseClick(dial, Qt::LeftButton, Qt::NoModifier, rect.center());
}

// A mouse move with the left button still down, as a thumb drag makes it;
// QTest::mouseMove carries no buttons.
inline void moveWithButtonHeld(QWidget *widget, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}
