// The program's own start-up, step for step as app/main.cpp does it, with
// only the report of the first paint added. This program is built apart from
// the program's directory, so it is told where that directory is.
#include "assets/program_icon.h"
#include "bench/first_paint.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/needle_dial_accessible.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/program_style.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gridmark::bench::ReportFirstPaintAndQuit();
    QApplication::setApplicationName(gridmark::ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("gridmark"));
    QApplication::setWindowIcon(gridmark::programIcon());
    gridmark::installNeedleDialAccessibility();
    QApplication::setStyle(new gridmark::ProgramStyle);
    // Menus and boxes in the controls' own face: one font family to load.
    QApplication::setFont(gridmark::defaultControlFont());

    gridmark::frmGridmark window(gridmark::desktopPlatform(), QStringLiteral(GRIDMARK_PROGRAM_DIR));
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
