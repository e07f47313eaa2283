#pragma once

class QWidget;

namespace gridmark {

// The light yellow belongs to a window and what it draws itself (labels,
// read-outs); dials and buttons take back the widget set's own window and
// base colours with this.
void keepDefaultColours(QWidget *widget);

} // namespace gridmark
