// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/platform.h"

#include "ui/widgets/text_box.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>

namespace gridmark {

namespace {

class DesktopPlatform final : public Platform {
public:
    void showMessage(QWidget *parent, const QString &text, const QString &title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? ApplicationTitle() : title, QString(),
                        QMessageBox::Ok, parent);
        // Much of what a box says comes from outside (pasted text, file
        // names, daemons' replies): as rich text an <img> tag can read a
        // device for ever, or a link open a browser.
        box.setTextFormat(Qt::PlainText);
        box.setText(ShownMessage(text));
        box.exec();
    }

    QString runFileDialog(QWidget *parent, const FileDialogRequest &request) override
    {
        QFileDialog dialog(parent, request.title);
        const bool save = request.kind == FileDialogRequest::Kind::SaveAs;
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        const bool mustExist = !save && request.flags.testFlag(FileDialogFlag::FileMustExist);
        dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        // Without the prompt a Save As replaces the chosen file silently.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.flags.testFlag(FileDialogFlag::OverwritePrompt));
        const QStringList filters = qtNameFilters(request.filter);
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(request.defaultExtension);
        if (!request.initialFolder.isEmpty())
            dialog.setDirectory(request.initialFolder);
        if (!request.initialFileName.isEmpty())
            dialog.selectFile(request.initialFileName);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles().value(0);
    }

    bool launchDetached(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }

    QString clipboardText() override { return QGuiApplication::clipboard()->text(); }

    void setClipboardText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }

    std::optional<QString> askText(QWidget *parent, const TextRequest &request) override
    {
        TextBox box(request, parent);
        if (box.exec() != QDialog::Accepted)
            return std::nullopt;
        return box.text();
    }

    bool runDialog(QDialog &dialog) override { return dialog.exec() == QDialog::Accepted; }
};

} // namespace

QString ShownMessage(const QString &text)
{
    QString shown;
    qsizetype run = 0;   // characters since the last place a line may break
    qsizetype count = 0;
    for (const char32_t code : text.toUcs4()) {
        if (++count > MaxMessageChars) {
            shown += QStringLiteral("...");
            break;
        }
        if (code == u'\n' || code == u' ') {
            shown += QChar(code);
            run = 0;
            continue;
        }
        shown += QChar::isPrint(code) ? QString::fromUcs4(&code, 1) : QStringLiteral(" ");
        // A box is as wide as its longest unbroken run: a zero-width space
        // lets a long one wrap.
        if (++run >= MaxUnbrokenChars) {
            shown += QChar(0x200B);
            run = 0;
        }
    }
    return shown;
}

QString ApplicationTitle()
{
    return QStringLiteral("Gridmark Locator 2");
}

QStringList qtNameFilters(const QString &filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        // Qt reads the patterns from the parentheses of the description.
        if (description.contains(QLatin1Char('(')))
            filters << description;
        else
            filters << QStringLiteral("%1 (%2)").arg(description, QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return filters;
}

Platform &desktopPlatform()
{
    static DesktopPlatform platform;
    return platform;
}

} // namespace gridmark
