#include "ui/application/application.h"

#include "assets/program_icon.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/needle_dial_accessible.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/program_style.h"

#include <QApplication>

namespace gridmark {

void setUpApplication()
{
    // The title of message boxes without one of their own. No display name:
    // Linux window managers would append it to every window caption.
    QApplication::setApplicationName(ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("gridmark"));
    QApplication::setWindowIcon(programIcon());
    installNeedleDialAccessibility();
    QApplication::setStyle(new ProgramStyle);
    // Menus and boxes in the controls' own face: one font family to load.
    QApplication::setFont(defaultControlFont());
}

} // namespace gridmark
