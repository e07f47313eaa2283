// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/frame3d.h"

#include "ui/widgets/bevels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace gridmark {

namespace {

constexpr int CaptionIndent = 8;   // pixels from the frame's left edge to its caption
constexpr int CaptionGap = 2;      // pixels of line left out on each side of the caption

} // namespace

Frame3D::Frame3D(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
    // A 3-D panel: the face colour of buttons, whatever the window's own
    // background, unless the window gives the frame a palette of its own.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

QRect Frame3D::captionRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics metrics(font());
    return {CaptionIndent, 0, metrics.horizontalAdvance(title()), metrics.height()};
}

void Frame3D::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    // The line runs through the middle of the caption, as on the classic
    // frames, and is etched: a sunken line with its light twin beside it.
    const QRect frame = rect().adjusted(0, caption.isNull() ? 0 : caption.height() / 2, 0, 0);

    drawEtchedRect(painter, frame, palette());
    if (caption.isNull())
        return;
    // The gap is painted over rather than clipped out: lines clipped to a
    // region cost the first paint more than all the rest of a frame.
    painter.fillRect(caption.adjusted(-CaptionGap, 0, CaptionGap, 0), palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), foregroundRole());
}

} // namespace gridmark
