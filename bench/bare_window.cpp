// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "bench/bare_window.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

namespace gridmark::bench {

QWidget *BuildBareWindow(QMainWindow &window)
{
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Options"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *client = new QWidget;
    client->setFixedSize(433, 325);
    window.setCentralWidget(client);
    return client;
}

} // namespace gridmark::bench
