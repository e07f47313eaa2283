#include "assets/program_icon.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/needle_dial_accessible.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/program_style.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title of message boxes without one of their own. No display name:
    // Linux window managers would append it to every window caption.
    QApplication::setApplicationName(gridmark::ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("gridmark"));
    QApplication::setWindowIcon(gridmark::programIcon());
    gridmark::installNeedleDialAccessibility();
    QApplication::setStyle(new gridmark::ProgramStyle);
    // Menus and boxes in the controls' own face: one font family to load.
    QApplication::setFont(gridmark::defaultControlFont());

    gridmark::frmGridmark window(gridmark::desktopPlatform(), QCoreApplication::applicationDirPath());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
