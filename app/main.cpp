// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/application.h"
#include "ui/application/command_line.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/platform.h"
#include "userconfig/user_config.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    // Before any application object: --help and --version need no display.
    if (const std::optional<int> status = gridmark::answerBeforeAnyWindow(argc, argv))
        return *status;
    // The window takes no switches, and none reach Qt's own either.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    gridmark::setUpApplication();

    gridmark::frmGridmark window(gridmark::desktopPlatform(), QCoreApplication::applicationDirPath(),
                                 gridmark::UserConfigFolder());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
