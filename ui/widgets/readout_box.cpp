// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/readout_box.h"

#include "ui/widgets/colours.h"

namespace gridmark {

ReadoutBox::ReadoutBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    // Both windows show their read-outs on light yellow; a window may still
    // set a palette of its own. Every colour group, so a disabled box keeps it.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, LightYellow);
    setPalette(colours);
}

void ReadoutBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT gotFocus();
}

} // namespace gridmark
