#pragma once

#include <QScrollBar>
#include <QStyle>

namespace gridmark {

// A vertical scroll-bar dial (`vsb`), minimum at the top.
//
// Notifications:
//  - scrolled(value): each time a dragged thumb reaches a new value;
//  - changed(value): once after the value changed by an arrow, the trough,
//    a key (arrows: small step, Page Up/Down: large step, Home/End: the
//    ends), the wheel, the release of a dragged thumb that moved, or
//    assign() with a different value. A thumb let go where it was picked
//    up raises none. Any other change of the value from code (setValue, a
//    range that pulls the value in) raises it too.
// A trough click is always a page step, even where the style would jump.
// Unlike QScrollBar::setValue, assign() refuses a value outside the range.
// The dial takes the focus from the Tab key and from a click.
class Dial : public QScrollBar {
    Q_OBJECT

public:
    explicit Dial(QWidget *parent = nullptr);

    void setSteps(int small, int large);

    // Returns false, leaving the value, when value is outside the range.
    bool assign(int value);

    // Where the style puts one part (an arrow, the trough above or below
    // the thumb, the thumb), in the dial's pixels.
    QRect partRect(QStyle::SubControl part) const;

Q_SIGNALS:
    void scrolled(int value);
    void changed(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onValueChanged(int value);
    void onSliderPressed();
    void onSliderReleased();

    int valueAtPress_ = 0;
    bool assigning_ = false;
    bool ownPageRepeat_ = false;
};

} // namespace gridmark
