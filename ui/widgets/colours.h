#pragma once

#include <QColor>

class QWidget;

namespace gridmark {

// The colours the windows name: the background of the windows and of most
// labels, and the text of the labels that show results.
inline const QColor LightYellow{255, 255, 224};
inline const QColor ResultBlue{0, 0, 255};

// The light yellow belongs to a window and what it draws itself (labels,
// read-outs); dials and buttons take back the widget set's own window and
// base colours with this.
void keepDefaultColours(QWidget *widget);

} // namespace gridmark
