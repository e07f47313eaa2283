// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/text_box.h"

#include "ui/widgets/platform.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gridmark {

TextBox::TextBox(const TextRequest &request, QWidget *parent)
    : QDialog(parent)
    , check_(request.check)
{
    setObjectName(QStringLiteral("textBox"));
    setWindowTitle(request.title.isEmpty() ? ApplicationTitle() : request.title);

    auto *prompt = new QLabel(request.prompt, this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setTextFormat(Qt::PlainText);
    line_ = new QLineEdit(this);
    line_->setObjectName(QStringLiteral("text"));
    prompt->setBuddy(line_);
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("reason"));
    // The reason quotes what was typed.
    reason_->setTextFormat(Qt::PlainText);
    reason_->setWordWrap(true);
    // Room for a reason from the start, so the box does not jump as one comes and goes.
    reason_->setMinimumHeight(2 * reason_->fontMetrics().lineSpacing());
    reason_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(line_);
    layout->addWidget(reason_);
    layout->addWidget(buttons_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(line_, &QLineEdit::textChanged, this, &TextBox::judge);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    judge();
}

QString TextBox::text() const { return line_->text(); }

void TextBox::judge()
{
    const TextCheck verdict = check_ ? check_(line_->text()) : TextCheck{true, QString()};
    reason_->setText(verdict.reason);
    // A screen reader reads the reason with the line it belongs to.
    line_->setAccessibleDescription(verdict.reason);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(verdict.acceptable);
}

} // namespace gridmark
