#include "ui/widgets/frame3d.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <qdrawutil.h>

namespace gridmark {

Frame3D::Frame3D(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

void Frame3D::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);

    // The etched line of a 3-D frame: a sunken line with its light twin
    // beside it, the same bevel QFrame draws for a sunken box.
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                QStyle::SC_GroupBoxFrame, this);
    const bool captioned = !title().isEmpty();
    const QRect label = captioned ? style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, this)
                                  : QRect();
    painter.save();
    if (captioned) {
        // The caption interrupts the line, as on the classic frames.
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(label.adjusted(-2, 0, 2, 0))));
    }
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    painter.restore();

    if (captioned) {
        option.subControls = QStyle::SC_GroupBoxLabel;
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }
}

} // namespace gridmark
