// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/option3d.h"

#include <QResizeEvent>

namespace gridmark {

Option3D::Option3D(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    // Qt makes radio buttons exclusive among the siblings of one parent, so
    // the frame that holds the options is their group.
    setAutoExclusive(true);
    // A click on the selected option changes no state, so only clicked()
    // tells of it; a selection from code comes only through toggled().
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on && !clicking_)
            Q_EMIT chosen();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT chosen(); });
}

void Option3D::select()
{
    setChecked(true);
}

void Option3D::nextCheckState()
{
    clicking_ = true;
    QRadioButton::nextCheckState();
    clicking_ = false;
}

void Option3D::resizeEvent(QResizeEvent *event)
{
    QRadioButton::resizeEvent(event);
    // setGeometry is not virtual, and a hidden widget hears of its size only
    // when shown: this is the one place every placing passes through. The
    // grown geometry is large enough, so the resize it causes stops here.
    const QSize needed = sizeHint().expandedTo(size());
    if (needed == size())
        return;
    const int grow = needed.height() - height();
    setGeometry(x(), y() - grow / 2, needed.width(), needed.height());
}

} // namespace gridmark
