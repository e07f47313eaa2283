// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/main/frm_gridmark.h"

#include "core/position.h"
#include "core/program_version.h"
#include "locfile/location_file.h"
#include "ui/main/help_editor.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/option3d.h"
#include "userconfig/user_config.h"

#include <QCoreApplication>
#include <QDir>

namespace gridmark {
namespace {

// No flag but the hidden read-only box: no overwrite question, no check
// that the file exists, the working directory left alone.
constexpr FileDialogFlags ProgramDialogFlags = FileDialogFlag::HideReadOnly;

QString creditsText()
{
    // The contact line carries the version, so a report names the build.
    return QStringLiteral("This program was written by\n"
                          "     the Gridmark Locator developers\n"
                          "         version %1, see the project's source repository\n"
                          "\n"
                          "  Calculations lifted from the\n"
                          "standard great-circle navigation formulas\n"
                          "    With Thanks  -  ENJOY !")
        .arg(QLatin1String(ProgramVersion.data(), ProgramVersion.size()));
}

} // namespace

void frmGridmark::Form_Load()
{
    loaded_ = true;
    DistanceMode = false;
    startingUp_ = true;

    // Every dial and option below writes the locator and clears the status
    // line; nothing is drawn before the last of them, so the two labels fit
    // themselves once, to what they say at the end.
    lblMH->holdFit();
    lblStatus->holdFit();
    // Silent: whatever the file lacks or holds wrongly, start-up shows nothing.
    const StartupValues start = ReadForStartup(StartupFileToRead(userDir_, dataDir_));
    for (int i = 0; i < PositionPartCount; ++i) {
        // A failed assignment keeps the dial's 0; the read-out is filled all
        // the same, 0 included, which no change announces.
        if (const std::optional<int> value = start.dials.at(i))
            vsb.at(i)->assign(*value);
        scrollDial(static_cast<PositionPart>(i));
    }
    (start.south ? optSouth : optNorth)->select();
    (start.east ? optEast : optWest)->select();

    UpdateLocator();
    lblMH->releaseFit();
    lblStatus->releaseFit();
    mnuCompass_Click();
    UpdateDial();
    startingUp_ = false;
}

void frmGridmark::mnuLoad_Click()
{
    CMDialog.setFlags(ProgramDialogFlags);
    CMDialog.setTitle(QStringLiteral("Recall location file..."));
    CMDialog.setFilter(QStringLiteral("loc Files (*.loc)|*.loc"));
    CMDialog.showOpen();
    const QString path = CMDialog.fileName();
    if (path.isEmpty())
        return;

    const LoadedFile file = ReadForLoad(path);
    // A file that cannot be read changes nothing, the status line included.
    if (file.fileFailure) {
        showFailure(*file.fileFailure);
        return;
    }
    for (const Failure &failure : file.readFailures)
        showFailure(failure);
    // The dials' and options' own notifications refresh the read-outs and the locator.
    for (int i = 0; i < PositionPartCount; ++i) {
        const LoadStep &step = file.dials.at(i);
        if (step.failure)
            showFailure(*step.failure);
        else
            vsb.at(i)->assign(step.value);
    }
    (file.south ? optSouth : optNorth)->select();
    (file.east ? optEast : optWest)->select();

    // Last, so that the blanking by those notifications comes first.
    lblStatus->setCaption(CMDialog.fileTitle().section(QLatin1Char('.'), 0, 0));
}

void frmGridmark::mnuSave_Click()
{
    CMDialog.setFlags(ProgramDialogFlags);
    CMDialog.setFilter(QStringLiteral("Loc files (*.loc)|*.loc"));
    CMDialog.setTitle(QStringLiteral("Save location as..."));
    CMDialog.setDefaultExtension(QStringLiteral("loc"));
    CMDialog.showSave();
    const QString path = CMDialog.fileName();
    if (path.isEmpty())
        return;

    if (const std::optional<Failure> failure = SaveLocationFile(path, recordFromWindow(), saveFileFactory_))
        showFailure(*failure);
}

void frmGridmark::mnuSaveExit_Click()
{
    // Into the user's own folder, which the next start reads first: the
    // program's directory may belong to root, and every user has a position
    // of their own. A folder that cannot be made shows as the save's
    // failure; the program ends whether or not the file could be written.
    MakeUserConfigFolder(userDir_);
    if (const std::optional<Failure> failure =
            SaveLocationFile(StartupFilePath(userDir_), recordFromWindow(), saveFileFactory_))
        showFailure(*failure);
    endProgram();
}

void frmGridmark::mnuExit_Click() { endProgram(); }

void frmGridmark::mnuAbout_Click()
{
    platform_.showMessage(this, creditsText(), QStringLiteral("Gridmark Locator"));
}

void frmGridmark::mnuInfo_Click()
{
    const QString help = QDir(dataDir_).filePath(QStringLiteral("readme.gmk"));
    if (OpenInTextEditor(platform_, help).isEmpty())
        platform_.showMessage(this, NoEditorText(help), QString());
}

LocationRecord frmGridmark::recordFromWindow() const
{
    return {vsb.at(LatDegPart)->value(),  vsb.at(LatMinPart)->value(),  vsb.at(LatSecPart)->value(),
            vsb.at(LongDegPart)->value(), vsb.at(LongMinPart)->value(), vsb.at(LongSecPart)->value(),
            optSouth->isSelected(),       optEast->isSelected()};
}

void frmGridmark::showFailure(const Failure &failure)
{
    // No title of its own: the platform puts the application's on.
    platform_.showMessage(this, FailureText(failure), QString());
}

void frmGridmark::endProgram()
{
    // The close event takes the finder with it; nothing here writes.
    close();
    QCoreApplication::quit();
}

} // namespace gridmark
