// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// The floor Qt itself sets: a main window with a menu bar and a client area
// of the program's size, and nothing else.
#include "bench/bare_window.h"
#include "bench/first_paint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gridmark::bench::ReportFirstPaintAndQuit();

    QMainWindow window;
    gridmark::bench::BuildBareWindow(window);
    window.show();
    return QApplication::exec();
}
