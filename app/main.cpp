#include "assets/artwork.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/needle_dial_accessible.h"
#include "ui/widgets/platform.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(gridmark::drawProgramIcon(size)));
    return icon;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title of message boxes without one of their own. No display name:
    // Linux window managers would append it to every window caption.
    QApplication::setApplicationName(gridmark::ApplicationTitle());
    QGuiApplication::setDesktopFileName(QStringLiteral("gridmark"));
    QApplication::setWindowIcon(programIcon());
    gridmark::installNeedleDialAccessibility();

    gridmark::frmGridmark window(gridmark::desktopPlatform(), QCoreApplication::applicationDirPath());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
