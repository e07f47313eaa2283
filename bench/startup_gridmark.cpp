// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// The program's own start-up, step for step as app/main.cpp does it, with
// only the report of the first paint added. This program is built apart from
// the program's directory, so it is told where that directory is.
#include "ui/application/application.h"
#include "ui/application/command_line.h"
#include "bench/first_paint.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/platform.h"
#include "userconfig/user_config.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = gridmark::answerBeforeAnyWindow(argc, argv))
        return *status;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    gridmark::bench::ReportFirstPaintAndQuit();
    gridmark::setUpApplication();

    gridmark::frmGridmark window(gridmark::desktopPlatform(), QStringLiteral(GRIDMARK_PROGRAM_DIR),
                                gridmark::UserConfigFolder());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
