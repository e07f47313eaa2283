#include "ui/widgets/colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace gridmark {

void keepDefaultColours(QWidget *widget)
{
    const QPalette standard = QApplication::palette(widget);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, standard.color(QPalette::Window));
    palette.setColor(QPalette::Base, standard.color(QPalette::Base));
    widget->setPalette(palette);
}

} // namespace gridmark
