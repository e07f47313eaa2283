// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>

namespace gridmark {

// A 3-D frame (`fra`): a container with an optional caption. Children are
// placed relative to the frame's top-left corner. Options inside one frame
// form one exclusive group. The frame paints its background in the
// palette's Button colour (a 3-D panel on any window background).
class Frame3D : public QGroupBox {
    Q_OBJECT

public:
    explicit Frame3D(const QString &caption = {}, QWidget *parent = nullptr);

    // Where the caption is drawn, in the frame's pixels; empty without one.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace gridmark
