// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/dial.h"

#include "ui/widgets/bevels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>

#include <algorithm>

namespace gridmark {

namespace {

// A solid triangle pointing up or down, centred in an arrow button and
// nudged down and right while the button is held, as a pressed key moves.
// On whole pixels it fills rows of 1, 3, 5, ... pixels; denser screens get
// smooth edges instead of doubled steps.
void drawArrow(QPainter &painter, const QRect &button, bool up, bool sunken, const QColor &colour)
{
    const int half = std::max(1, (button.width() - 5) / 4); // half the base, less its tip
    const int height = half + 1;
    const int shift = sunken ? 1 : 0;
    const double tipX = button.left() + (button.width() - 1) / 2 + 0.5 + shift;
    const double top = button.top() + (button.height() - height) / 2 + shift;
    const double tipY = up ? top : top + height;
    const double baseY = up ? top + height : top;
    const QPointF corners[] = {{tipX, tipY}, {tipX - half - 0.5, baseY}, {tipX + half + 0.5, baseY}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, painter.device()->devicePixelRatioF() > 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(corners, 3);
    painter.restore();
}

} // namespace

Dial::Dial(QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
{
    // Tracking keeps the value following the thumb, so each value the drag
    // reaches is a scroll notification and the release only has to compare.
    setTracking(true);
    setInvertedAppearance(false);
    setFocusPolicy(Qt::StrongFocus);

    connect(this, &QAbstractSlider::valueChanged, this, &Dial::onValueChanged);
    connect(this, &QAbstractSlider::sliderPressed, this, &Dial::onSliderPressed);
    connect(this, &QAbstractSlider::sliderReleased, this, &Dial::onSliderReleased);
}

void Dial::setSteps(int small, int large)
{
    setSingleStep(small);
    setPageStep(large);
}

bool Dial::assign(int value)
{
    if (value < minimum() || value > maximum())
        return false;
    assigning_ = true;
    setValue(value);
    assigning_ = false;
    return true;
}

QRect Dial::partRect(QStyle::SubControl part) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void Dial::onValueChanged(int value)
{
    if (isSliderDown() && !assigning_)
        Q_EMIT scrolled(value);
    else
        Q_EMIT changed(value);
}

void Dial::onSliderPressed()
{
    valueAtPress_ = value();
}

void Dial::onSliderReleased()
{
    if (value() != valueAtPress_)
        Q_EMIT changed(value());
}

QStyle::SubControl Dial::partAt(const QPoint &position) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, position, this);
}

void Dial::hold(QStyle::SubControl part, bool inside)
{
    if (part == heldPart_ && inside == heldInside_)
        return;
    heldPart_ = part;
    heldInside_ = inside;
    update();
}

void Dial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    const QStyle::SubControl hit = partAt(event->position().toPoint());
    hold(hit, true);
    // Some styles jump the thumb to a trough click; here the trough is
    // always a page step, as the layouts' large step promises.
    if (minimum() != maximum() && (hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage)) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        if (style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition, &option, this) != 0) {
            const auto action = hit == QStyle::SC_ScrollBarAddPage ? SliderPageStepAdd : SliderPageStepSub;
            ownPageRepeat_ = true;
            triggerAction(action);
            setRepeatAction(action);
            event->accept();
            return;
        }
    }
    QScrollBar::mousePressEvent(event);
}

void Dial::mouseMoveEvent(QMouseEvent *event)
{
    if (heldPart_ != QStyle::SC_None && heldPart_ != QStyle::SC_ScrollBarSlider)
        hold(heldPart_, partAt(event->position().toPoint()) == heldPart_);
    QScrollBar::mouseMoveEvent(event);
}

void Dial::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        hold(QStyle::SC_None, false);
    if (ownPageRepeat_ && event->button() == Qt::LeftButton) {
        ownPageRepeat_ = false;
        setRepeatAction(SliderNoAction);
        event->accept();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
}

void Dial::hideEvent(QHideEvent *event)
{
    hold(QStyle::SC_None, false);
    QScrollBar::hideEvent(event);
}

void Dial::paintEvent(QPaintEvent *)
{
    // Flat fills only: the style's gradients over a dial's height go through
    // Qt's worker threads and cost the first paint of six dials milliseconds.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QPalette &colours = option.palette;
    const auto held = [this](QStyle::SubControl part) { return heldInside_ && heldPart_ == part; };
    // The parts from the one option this paint uses, not one made per part.
    const auto rectOf = [this, &option](QStyle::SubControl part) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    };

    QPainter painter(this);
    // The trough: between the button face and white, darker where held.
    const QColor face = colours.color(QPalette::Button);
    const QColor light = colours.color(QPalette::Light);
    const QColor trough((face.red() + light.red()) / 2, (face.green() + light.green()) / 2,
                        (face.blue() + light.blue()) / 2);
    painter.fillRect(rect(), trough);
    for (const QStyle::SubControl page : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage}) {
        if (held(page))
            painter.fillRect(rectOf(page), colours.color(QPalette::Dark));
    }

    const QColor arrow = colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid);
    const QBrush faceBrush = colours.brush(QPalette::Button);
    for (const QStyle::SubControl button : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
        const QRect r = rectOf(button);
        if (r.isEmpty())
            continue;
        drawWinButton(painter, r, colours, held(button), &faceBrush);
        drawArrow(painter, r, button == QStyle::SC_ScrollBarSubLine, held(button), arrow);
    }

    // An empty range has nothing to move, so no thumb.
    const QRect thumb = rectOf(QStyle::SC_ScrollBarSlider);
    if (minimum() != maximum() && !thumb.isEmpty()) {
        drawWinButton(painter, thumb, colours, false, &faceBrush);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = thumb.adjusted(3, 3, -3, -3);
            focus.backgroundColor = face;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

} // namespace gridmark
