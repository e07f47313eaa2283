// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/text_request.h"

#include <QFlags>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

namespace gridmark {

// The common dialog's flags, by the numbers its documentation gives them.
enum class FileDialogFlag : int {
    OverwritePrompt = 0x2,   // a Save As asks before it replaces a file
    HideReadOnly = 0x4,      // no read-only check box
    FileMustExist = 0x1000,  // an Open refuses a name that does not exist
};
Q_DECLARE_FLAGS(FileDialogFlags, FileDialogFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileDialogFlags)

// What a file dialog is asked to show.
struct FileDialogRequest {
    enum class Kind { Open, SaveAs };
    Kind kind = Kind::Open;
    FileDialogFlags flags;
    QString title;
    QString filter;             // "description|pattern", e.g. "loc Files (*.loc)|*.loc"
    QString defaultExtension;   // without the dot; empty for none
    QString initialFileName;    // the name last chosen, without its folder, or empty
    QString initialFolder;      // where the dialog opens, or empty
};

// Everything modal or outside the process goes through here, so tests can
// stand in for the desktop without blocking.
class Platform {
public:
    virtual ~Platform() = default;

    // A modal box with the text, one OK button and no icon. An empty title
    // shows the application's title, ApplicationTitle().
    virtual void showMessage(QWidget *parent, const QString &text, const QString &title) = 0;

    // The chosen path, or an empty text when the user cancelled.
    virtual QString runFileDialog(QWidget *parent, const FileDialogRequest &request) = 0;

    // Starts a program without a shell and without waiting for it; the
    // arguments reach it as they are. Returns whether it started.
    virtual bool launchDetached(const QString &program, const QStringList &arguments) = 0;

    // ---- The clipboard and a one-line text box ----
    // The clipboard's plain text, empty when it holds none.
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // A small modal box with one line to type in, which says what is wrong
    // as the text changes and takes it only when the check accepts it. The
    // text as typed, or nothing when the user cancelled.
    virtual std::optional<QString> askText(QWidget *parent, const TextRequest &request) = 0;
    // ---- end of the clipboard and the text box ----

    // A modal dialog the caller made and set up, one the widget layer does
    // not know (Qt's print dialog, the station settings): whether the user
    // accepted it.
    virtual bool runDialog(QDialog &dialog) = 0;
};

// The real desktop: QMessageBox, QFileDialog, QProcess::startDetached,
// QGuiApplication::clipboard(), a small dialog of our own for text, and
// QDialog::exec().
// Its Save As asks before replacing a file only when the request's flags
// hold OverwritePrompt, and its Open refuses a name that does not exist
// only when they hold FileMustExist; the program's own (HideReadOnly) hold
// neither.
Platform &desktopPlatform();

// What a message box shows of `text`: control characters as blanks, line
// ends kept, at most MaxMessageChars characters, and a long run without a
// blank given places to wrap, so that the box stays on the screen.
inline constexpr qsizetype MaxMessageChars = 600;
inline constexpr qsizetype MaxUnbrokenChars = 48;
QString ShownMessage(const QString &text);

// "Gridmark Locator 2": the title of a message box that has none of its own.
QString ApplicationTitle();

// A "description|pattern|description|pattern" filter as Qt's name filters;
// a description that already shows its patterns in parentheses is kept.
QStringList qtNameFilters(const QString &filter);

} // namespace gridmark
