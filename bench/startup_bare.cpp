// The floor Qt itself sets: a main window with a menu bar and a client area
// of the program's size (6495 x 4875 twips), and nothing else.
#include "bench/first_paint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    gridmark::bench::ReportFirstPaintAndQuit();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Options"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *client = new QWidget;
    client->setFixedSize(433, 325);
    window.setCentralWidget(client);
    window.show();
    return QApplication::exec();
}
