#pragma once

#include <QRadioButton>

namespace gridmark {

// A 3-D option button (`opt`), exclusive among the options of its frame.
// chosen() is the click notification: raised when the option becomes
// selected, whether by the user or by select() from code. An option that is
// already selected raises nothing, neither for a click nor for select():
// the selection has not changed. It is at least as large as its size hint,
// whatever geometry it is given.
class Option3D : public QRadioButton {
    Q_OBJECT

public:
    explicit Option3D(const QString &caption, QWidget *parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void select();

Q_SIGNALS:
    void chosen();

protected:
    // A layout row may be shorter than the style's indicator or narrower
    // than the caption: the option then grows to its size hint, about the
    // same vertical centre and from the same left edge, so neither is cut.
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace gridmark
