// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/application.h"
#include "ui/application/command_line.h"
#include "ui/application/program_folders.h"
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

    // The executable's own folder, links resolved: the same wherever the
    // program is started from.
    const QString programDir = QCoreApplication::applicationDirPath();
    gridmark::frmGridmark window(gridmark::desktopPlatform(), {programDir, gridmark::ProgramDataFolder(programDir)},
                                 gridmark::UserConfigFolder());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
