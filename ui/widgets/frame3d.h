#pragma once

#include <QGroupBox>

namespace gridmark {

// A 3-D frame (`fra`): a container with an optional caption. Children are
// placed relative to the frame's top-left corner. Options inside one frame
// form one exclusive group.
class Frame3D : public QGroupBox {
    Q_OBJECT

public:
    explicit Frame3D(const QString &caption = {}, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace gridmark
