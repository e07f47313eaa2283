#include "ui/widgets/dial.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace gridmark {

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

void Dial::mousePressEvent(QMouseEvent *event)
{
    // Some styles jump the thumb to a trough click; here the trough is
    // always a page step, as the layouts' large step promises.
    if (event->button() == Qt::LeftButton && minimum() != maximum()) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const auto hit = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option,
                                                        event->position().toPoint(), this);
        const bool absolute = style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition,
                                                 &option, this) != 0;
        if (absolute && (hit == QStyle::SC_ScrollBarAddPage || hit == QStyle::SC_ScrollBarSubPage)) {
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

void Dial::mouseReleaseEvent(QMouseEvent *event)
{
    if (ownPageRepeat_ && event->button() == Qt::LeftButton) {
        ownPageRepeat_ = false;
        setRepeatAction(SliderNoAction);
        event->accept();
        return;
    }
    QScrollBar::mouseReleaseEvent(event);
}

} // namespace gridmark
