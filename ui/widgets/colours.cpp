// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/colours.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace gridmark {

namespace {

// The style's own scheme, light whatever the desktop's is; it sets every
// colour, so nothing of the application's palette shows through it. A
// style builds it afresh on every call, and a window asks for it once a
// control, so it is kept for as long as the style stays.
QPalette lightScheme()
{
    static QPointer<QStyle> schemeOf;
    static QPalette scheme;
    QStyle *style = QApplication::style();
    if (style != schemeOf) {
        schemeOf = style;
        scheme = style->standardPalette();
    }
    return scheme;
}

} // namespace

QPalette windowPalette()
{
    QPalette palette = lightScheme();
    palette.setColor(QPalette::Window, LightYellow);
    return palette;
}

void keepDefaultColours(QWidget *widget)
{
    const QPalette standard = lightScheme();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, standard.color(QPalette::Window));
    palette.setColor(QPalette::Base, standard.color(QPalette::Base));
    widget->setPalette(palette);
}

} // namespace gridmark
