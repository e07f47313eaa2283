// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/text_request.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace gridmark {

// The desktop's one-line text box: a prompt, the line, a reason under it
// that follows every change of the text, OK and Cancel. OK (and Return)
// takes the text only while the request's check accepts it.
class TextBox : public QDialog {
    Q_OBJECT

public:
    TextBox(const TextRequest &request, QWidget *parent = nullptr);

    QString text() const;

private:
    void judge();

    std::function<TextCheck(const QString &)> check_;
    QLineEdit *line_ = nullptr;
    QLabel *reason_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
};

} // namespace gridmark
