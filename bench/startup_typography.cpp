// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// The bare window with the program's start-up typography: the application
// font the program sets, and one label in each face and size the program
// shows when it starts, each with one of its captions there. Qt sets up a
// font engine per face and size, so this is the floor the program's text
// cannot go below.
#include "bench/bare_window.h"
#include "bench/first_paint.h"
#include "ui/widgets/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace {

struct Shown {
    QFont font;
    const char *caption;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gridmark::bench::ReportFirstPaintAndQuit();
    // As the program does: menus and boxes in the controls' face.
    QApplication::setFont(gridmark::defaultControlFont());

    QMainWindow window;
    QWidget *client = gridmark::bench::BuildBareWindow(window);
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    const Shown faces[] = {
        {gridmark::defaultControlFont(), "Latitude"},              // frames, headings, options, buttons
        {gridmark::layoutFont(sansSerif, 9.75, true), "Distance"}, // the distance button
        {gridmark::layoutFont(sansSerif, 13.5, true), "JJ00AA"},   // the locator
        {gridmark::layoutFont(sansSerif, 12), "     "},            // file and status lines, blank at start
    };
    int top = 8;
    for (const Shown &shown : faces) {
        auto *label = new QLabel(QString::fromLatin1(shown.caption), client);
        label->setFont(shown.font);
        label->move(8, top);
        top += 40;
    }
    window.show();
    return QApplication::exec();
}
