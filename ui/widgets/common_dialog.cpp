// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/common_dialog.h"

#include <QFileInfo>

namespace gridmark {

CommonDialog::CommonDialog(Platform &platform, QWidget *parent)
    : platform_(platform)
    , parent_(parent)
{
}

void CommonDialog::showOpen()
{
    run(FileDialogRequest::Kind::Open);
}

void CommonDialog::showSave()
{
    run(FileDialogRequest::Kind::SaveAs);
}

QString CommonDialog::fileTitle() const
{
    return QFileInfo(fileName_).fileName();
}

void CommonDialog::run(FileDialogRequest::Kind kind)
{
    FileDialogRequest request;
    request.kind = kind;
    request.flags = flags_;
    request.title = title_;
    request.filter = filter_;
    request.defaultExtension = defaultExtension_;
    if (!lastChosen_.isEmpty()) {
        const QFileInfo last(lastChosen_);
        request.initialFileName = last.fileName();
        request.initialFolder = last.absolutePath();
    }

    QString chosen = platform_.runFileDialog(parent_, request);
    if (chosen.isEmpty()) {
        fileName_.clear();
        return;
    }
    if (!defaultExtension_.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        if (!chosen.endsWith(QLatin1Char('.')))
            chosen += QLatin1Char('.');
        chosen += defaultExtension_;
    }
    fileName_ = chosen;
    lastChosen_ = chosen;
}

} // namespace gridmark
