// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/label.h"

#include "ui/widgets/twips.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <utility>

namespace gridmark {

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    // Without this QLabel indents bordered text by half an "x", which an
    // auto-sized label has no room for.
    setIndent(0);
    setMargin(0);
    // Captions carry file names and daemons' words; none is markup.
    setTextFormat(Qt::PlainText);
}

void Label::place(int left, int top, int width, int height, Qt::Alignment alignment, Sizing sizing)
{
    sizing_ = sizing;
    leftTwips_ = left;
    topTwips_ = top;
    widthTwips_ = width;
    heightTwips_ = height;
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    setAlignment(alignment);
    placeAnchor();
    if (sizing_ == Sizing::Auto && isHidden()) {
        setGeometry(twipsRect(leftTwips_, topTwips_, widthTwips_, heightTwips_));
        fitPending_ = true;
        return;
    }
    layOut();
}

void Label::setVisible(bool visible)
{
    // Fitted before it shows, so it never appears at the placeholder's size.
    if (visible && fitPending_)
        fitToCaption();
    QLabel::setVisible(visible);
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    if (sizing_ != Sizing::Auto)
        return;
    if (fitHeld_)
        fitPending_ = true;
    else
        fitToCaption();
}

void Label::holdFit()
{
    fitHeld_ = true;
}

void Label::releaseFit()
{
    fitHeld_ = false;
    if (fitPending_)
        fitToCaption();
}

void Label::moveTo(int leftTwips, int topTwips)
{
    // The size it keeps is the one its caption gives.
    if (fitPending_)
        fitToCaption();
    leftTwips_ = leftTwips;
    topTwips_ = topTwips;
    if (sizing_ == Sizing::Auto) {
        // The caption keeps its size; the anchor moves with the left edge.
        widthTwips_ = pixelsToTwips(width());
        heightTwips_ = pixelsToTwips(height());
    }
    placeAnchor();
    layOut();
}

void Label::setFontSize(double points)
{
    QFont changed = font();
    changed.setPointSizeF(points);
    setFont(changed);
}

void Label::setBold(bool bold)
{
    QFont changed = font();
    changed.setBold(bold);
    setFont(changed);
}

void Label::setSingleBorder(bool on)
{
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
    if (sizing_ == Sizing::Auto)
        fitToCaption();
}

void Label::setColours(const QColor &text, const QColor &background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // Roles of their own: a label inherits its parent's, and inside a 3-D
    // frame that is the button face and its text colour.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
}

const Label::Measure &Label::measure() const
{
    const bool centred = alignment() & Qt::AlignHCenter;
    if (measure_.valid && measure_.centred == centred && measure_.caption == text() && measure_.font == font())
        return measure_;

    // One layout of the caption, in fractions: its glyphs stand at
    // fractional positions, so the ink can end past the whole-pixel advance
    // even where no glyph overhangs.
    const QFontMetricsF metrics(font());
    Measure m;
    m.caption = text();
    m.font = font();
    m.centred = centred;
    m.valid = true;
    const double advance = metrics.horizontalAdvance(m.caption);
    m.advance = static_cast<int>(std::lround(advance));
    m.height = QFontMetrics(m.font).height();
    // Italic and bold faces often draw a last glyph past its advance ("W")
    // or a first one left of the pen: that ink needs room of its own. Only
    // the end glyphs reach past the caption's ends, and their bearings come
    // from the font's cache without a second layout.
    if (!m.caption.isEmpty()) {
        const double inkRight = advance - metrics.rightBearing(m.caption.back());
        m.room.left = std::max(0, static_cast<int>(std::ceil(-metrics.leftBearing(m.caption.front()))));
        m.room.right = std::max(0, static_cast<int>(std::ceil(inkRight)) - m.advance);
    }
    // Centred text sits in the middle of its room, so both sides get the
    // larger share.
    if (centred)
        m.room.left = m.room.right = std::max(m.room.left, m.room.right);
    measure_ = std::move(m);
    return measure_;
}

QSize Label::captionSize() const
{
    const Measure &m = measure();
    const int frame = 2 * frameWidth();
    return {m.advance + m.room.left + m.room.right + frame, m.height + frame};
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && sizing_ == Sizing::Auto)
        fitToCaption();
}

void Label::placeAnchor()
{
    // Kept in twips, and doubled so that a centre stays exact: repeated
    // captions never creep by a rounding pixel.
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        anchorTwips2_ = 2 * (leftTwips_ + widthTwips_);
    else if (horizontal & Qt::AlignHCenter)
        anchorTwips2_ = 2 * leftTwips_ + widthTwips_;
    else
        anchorTwips2_ = 2 * leftTwips_;
}

void Label::layOut()
{
    if (sizing_ == Sizing::Auto)
        fitToCaption();
    else
        setGeometry(twipsRect(leftTwips_, topTwips_, widthTwips_, heightTwips_));
}

void Label::fitToCaption()
{
    fitPending_ = false;
    // QLabel puts the indent on the side its alignment names, which moves
    // the pen just off the ink there; centred text needs none.
    const InkRoom room = measure().room;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    const int wanted = horizontal & Qt::AlignRight ? room.right : horizontal & Qt::AlignHCenter ? 0 : room.left;
    // QLabel re-lays itself out on every setIndent, even to the same value.
    if (indent() != wanted)
        setIndent(wanted);
    const QSize size = captionSize();
    const double anchor = anchorTwips2_ / (2.0 * TwipsPerPixel);
    int left = 0;
    if (horizontal & Qt::AlignRight)
        left = static_cast<int>(std::lround(anchor)) - size.width();
    else if (horizontal & Qt::AlignHCenter)
        left = static_cast<int>(std::lround(anchor - size.width() / 2.0));
    else
        left = static_cast<int>(std::lround(anchor));
    setGeometry(QRect(QPoint(left, twipsToPixels(topTwips_)), size));
}

} // namespace gridmark
