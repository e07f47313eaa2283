// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace gridmark {

// A single-line read-out box (`txt`): shows a dial's value; nothing can be
// typed into it. Raises gotFocus() whenever it receives the focus.
class ReadoutBox : public QLineEdit {
    Q_OBJECT

public:
    explicit ReadoutBox(QWidget *parent = nullptr);

Q_SIGNALS:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace gridmark
