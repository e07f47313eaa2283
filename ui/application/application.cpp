// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/application.h"

#include "assets/program_icon.h"
#include "core/program_version.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/needle_dial_accessible.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/program_style.h"
#include "userconfig/user_config.h"

#include <QApplication>

namespace gridmark {

void setUpApplication()
{
    // The name makes AppConfigLocation the user's configuration folder; the
    // platform seam gives message boxes without a title of their own
    // ApplicationTitle(). No display name: Linux window managers would
    // append it to every window caption.
    QApplication::setApplicationName(QLatin1String(UserConfigName));
    QApplication::setApplicationVersion(QLatin1String(ProgramVersion.data(), ProgramVersion.size()));
    // The desktop entry's name: Wayland and the window list match the
    // window to the entry, its icon and its AppStream data by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(GRIDMARK_APP_ID));
    QApplication::setWindowIcon(programIcon());
    installNeedleDialAccessibility();
    QApplication::setStyle(new ProgramStyle);
    // Menus and boxes in the controls' own face: one font family to load.
    QApplication::setFont(defaultControlFont());
}

} // namespace gridmark
