// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/platform.h"

#include <QString>

class QWidget;

namespace gridmark {

// The file dialog object (`CMDialog`). Settings stay between uses: the
// default extension once set applies to every later dialog, and each dialog
// starts with the name last chosen and in that file's folder. The process's
// working directory is never changed.
class CommonDialog {
public:
    CommonDialog(Platform &platform, QWidget *parent);

    void setFlags(FileDialogFlags flags) { flags_ = flags; }
    void setTitle(const QString &title) { title_ = title; }
    void setFilter(const QString &filter) { filter_ = filter; }
    void setDefaultExtension(const QString &extension) { defaultExtension_ = extension; }

    void showOpen();
    void showSave();

    // The chosen path (empty after a cancel) and its name without the folder.
    QString fileName() const { return fileName_; }
    QString fileTitle() const;

private:
    void run(FileDialogRequest::Kind kind);

    Platform &platform_;
    QWidget *parent_;
    FileDialogFlags flags_;
    QString title_;
    QString filter_;
    QString defaultExtension_;
    QString fileName_;
    QString lastChosen_;
};

} // namespace gridmark
