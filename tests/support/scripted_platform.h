// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/widgets/platform.h"

#include <QDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

// Stands in for the desktop: every box is dismissed at once and kept, each
// file dialog answers with the next scripted path ("" or none left is a
// cancel), each dialog the program made with the next scripted answer, and
// launches are kept, not run. A test can act between a dialog and what the
// command does next, and can make chosen programs fail to start.
// The clipboard is one text the test can read and fill; each text box
// answers with the next scripted text (none, or none left, is a cancel) and
// is kept with its check, so a test can ask what the box would say.
class ScriptedPlatform : public gridmark::Platform {
public:
    struct Box {
        QString text;
        QString title;
    };
    struct Launch {
        QString program;
        QStringList arguments;
    };

    void showMessage(QWidget *, const QString &text, const QString &title) override
    {
        boxes.push_back({text, title});
        if (whileBoxOpen)
            whileBoxOpen();
    }
    // Runs while a box (or a dialog a stand-in answers) "is open", before
    // it is dismissed: a test can keep the event loop going there, as a
    // real modal box does.
    std::function<void()> whileBoxOpen;

    QString runFileDialog(QWidget *, const gridmark::FileDialogRequest &request) override
    {
        requests.push_back(request);
        const QString answer = next(answers);
        if (afterDialog)
            afterDialog();
        return answer;
    }

    bool launchDetached(const QString &program, const QStringList &arguments) override
    {
        launches.push_back({program, arguments});
        return !refusedPrograms.contains(QFileInfo(program).fileName());
    }

    // ---- The clipboard and the text box ----
    QString clipboardText() override { return clipboard; }

    void setClipboardText(const QString &text) override { clipboard = text; }

    std::optional<QString> askText(QWidget *, const gridmark::TextRequest &request) override
    {
        textRequests.push_back(request);
        return next(typedAnswers);
    }

    QString clipboard;
    std::deque<std::optional<QString>> typedAnswers;
    std::vector<gridmark::TextRequest> textRequests;
    // ---- end of the clipboard and the text box ----

    // A dialog made by the program: what the script does to it (as a user
    // would fill it in), then whether it is accepted; none is a cancel.
    bool runDialog(QDialog &dialog) override
    {
        dialogsRun.push_back(dialog.windowTitle());
        const std::function<bool(QDialog &)> answer = next(dialogAnswers);
        return answer && answer(dialog);
    }

    std::deque<std::function<bool(QDialog &)>> dialogAnswers;
    QStringList dialogsRun;

    std::deque<QString> answers;
    std::function<void()> afterDialog;
    QStringList refusedPrograms;  // by file name, without the folder

    std::vector<Box> boxes;
    std::vector<gridmark::FileDialogRequest> requests;
    std::vector<Launch> launches;

protected:
    // The next scripted answer, taken off the script; an empty one (a
    // cancel) once the script has run out.
    template <typename Answer> static Answer next(std::deque<Answer> &script)
    {
        Answer answer{};
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        return answer;
    }
};
