#pragma once

#include "ui/widgets/platform.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Stands in for the desktop: every box is dismissed at once and recorded,
// each file dialog answers with the next scripted path ("" cancels), and
// launches are recorded, not run.
class RecordingPlatform : public gridmark::Platform {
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
    }
    QString runFileDialog(QWidget *, const gridmark::FileDialogRequest &request) override
    {
        dialogs.push_back(request);
        if (answers.empty())
            return {};
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool launchDetached(const QString &program, const QStringList &arguments) override
    {
        launches.push_back({program, arguments});
        return true;
    }

    std::deque<QString> answers;
    std::vector<gridmark::FileDialogRequest> dialogs;
    std::vector<Box> boxes;
    std::vector<Launch> launches;
};
