// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>

namespace gridmark {

// A 3-D option button (`opt`), exclusive among the options of its frame.
// chosen() is the click notification, raised once after the selection is
// made: for every click of the user (mouse or key), also on the option that
// is already selected, and for select() from code when the option was not
// selected yet; select() on the selected option raises nothing. It is at
// least as large as its size hint, whatever geometry it is given.
class Option3D : public QRadioButton {
    Q_OBJECT

public:
    explicit Option3D(const QString &caption, QWidget *parent = nullptr);

    bool isSelected() const { return isChecked(); }
    void select();

Q_SIGNALS:
    void chosen();

protected:
    // A user's click that selects the option; chosen() then comes with the click.
    void nextCheckState() override;

    // A layout row may be shorter than the style's indicator or narrower
    // than the caption: the option then grows to its size hint, about the
    // same vertical centre and from the same left edge, so neither is cut.
    void resizeEvent(QResizeEvent *event) override;

private:
    bool clicking_ = false;
};

} // namespace gridmark
