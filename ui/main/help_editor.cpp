// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/help_editor.h"

#include "ui/widgets/platform.h"

#include <QStandardPaths>

namespace gridmark {

QStringList HelpEditorPrograms()
{
    return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kate"),
            QStringLiteral("kwrite"),            QStringLiteral("mousepad"), QStringLiteral("pluma"),
            QStringLiteral("xed"),               QStringLiteral("leafpad")};
}

QString DesktopOpenerProgram() { return QStringLiteral("xdg-open"); }

QString OpenInTextEditor(Platform &platform, const QString &path, const ExecutableFinder &find)
{
    const ExecutableFinder lookUp = find ? find : [](const QString &program) {
        return QStandardPaths::findExecutable(program);
    };
    QStringList programs = HelpEditorPrograms();
    programs << DesktopOpenerProgram();
    for (const QString &program : programs) {
        const QString found = lookUp(program);
        // One that is on the PATH but will not start (a broken install) must
        // not keep the next one from being tried.
        if (!found.isEmpty() && platform.launchDetached(found, {path}))
            return found;
    }
    return {};
}

QString NoEditorText(const QString &helpPath)
{
    return QStringLiteral("No text editor could be started to show the help. The help is the plain text file\n%1")
        .arg(helpPath);
}

} // namespace gridmark
