// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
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
//
// The dial draws itself in plain 3-D panels (arrow buttons, trough, thumb)
// at the places the style gives the parts, so clicks land where they are
// seen.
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
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onValueChanged(int value);
    void onSliderPressed();
    void onSliderReleased();
    QStyle::SubControl partAt(const QPoint &position) const;
    void hold(QStyle::SubControl part, bool inside);

    int valueAtPress_ = 0;
    bool assigning_ = false;
    bool ownPageRepeat_ = false;
    // The part under a held left button, drawn pressed while the pointer
    // stays on it.
    QStyle::SubControl heldPart_ = QStyle::SC_None;
    bool heldInside_ = false;
};

} // namespace gridmark
