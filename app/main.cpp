#include "ui/application/application.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/platform.h"
#include "userconfig/user_config.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gridmark::setUpApplication();

    gridmark::frmGridmark window(gridmark::desktopPlatform(), QCoreApplication::applicationDirPath(),
                                gridmark::UserConfigFolder());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
