// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/common_dialog.h"

#include "tests/support/scripted_platform.h"

#include <QDir>
#include <QTest>

using gridmark::CommonDialog;
using gridmark::FileDialogRequest;

namespace {

constexpr auto Open = FileDialogRequest::Kind::Open, SaveAs = FileDialogRequest::Kind::SaveAs;

const QString Filter = QStringLiteral("loc Files (*.loc)|*.loc");

} // namespace

class CommonDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chosenName_data();
    void chosenName();
    void settingsReachTheDialog();
    void nextDialogStartsAtLastChoice();
    void cancelLeavesNoNameButKeepsTheLastChoice();
    void workingDirectoryStays();
};

void CommonDialogTest::chosenName_data()
{
    QTest::addColumn<FileDialogRequest::Kind>("kind");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("fileTitle");

    QTest::newRow("save-adds-default-extension") << SaveAs << "loc" << "/data/home" << "/data/home.loc" << "home.loc";
    QTest::newRow("save-keeps-own-extension") << SaveAs << "loc" << "/data/home.txt" << "/data/home.txt" << "home.txt";
    QTest::newRow("save-without-default-extension") << SaveAs << "" << "/data/home" << "/data/home" << "home";
    QTest::newRow("save-trailing-dot") << SaveAs << "loc" << "/data/home." << "/data/home.loc" << "home.loc";
    QTest::newRow("open-with-default-extension") << Open << "loc" << "/data/trip" << "/data/trip.loc" << "trip.loc";
    QTest::newRow("open-without-default-extension") << Open << "" << "/data/trip" << "/data/trip" << "trip";
    QTest::newRow("dotted-folder-bare-name") << SaveAs << "loc" << "/data/v1.2/home" << "/data/v1.2/home.loc" << "home.loc";
}

void CommonDialogTest::chosenName()
{
    QFETCH(FileDialogRequest::Kind, kind);
    QFETCH(QString, extension);
    QFETCH(QString, typed);
    QFETCH(QString, fileName);
    QFETCH(QString, fileTitle);

    ScriptedPlatform platform;
    platform.answers = {typed};
    CommonDialog dialog(platform, nullptr);
    dialog.setDefaultExtension(extension);

    kind == SaveAs ? dialog.showSave() : dialog.showOpen();

    QCOMPARE(dialog.fileName(), fileName);
    QCOMPARE(dialog.fileTitle(), fileTitle);
}

void CommonDialogTest::settingsReachTheDialog()
{
    ScriptedPlatform platform;
    CommonDialog dialog(platform, nullptr);
    dialog.setFlags(gridmark::FileDialogFlag::HideReadOnly);
    dialog.setTitle(QStringLiteral("Save Location"));
    dialog.setFilter(Filter);
    dialog.setDefaultExtension(QStringLiteral("loc"));

    dialog.showSave();
    dialog.showOpen();

    QCOMPARE(platform.requests.size(), size_t(2));
    const FileDialogRequest &save = platform.requests[0];
    QCOMPARE(save.kind, FileDialogRequest::Kind::SaveAs);
    QCOMPARE(save.flags.toInt(), 4);
    QCOMPARE(save.title, QStringLiteral("Save Location"));
    QCOMPARE(save.filter, Filter);
    QCOMPARE(save.defaultExtension, QStringLiteral("loc"));
    const FileDialogRequest &open = platform.requests[1];
    QCOMPARE(open.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(open.defaultExtension, QStringLiteral("loc"));
}

void CommonDialogTest::nextDialogStartsAtLastChoice()
{
    ScriptedPlatform platform;
    platform.answers = {QStringLiteral("/data/trips/home"), QStringLiteral("/data/other/away.loc")};
    CommonDialog dialog(platform, nullptr);
    dialog.setDefaultExtension(QStringLiteral("loc"));

    dialog.showSave();
    dialog.showOpen();
    dialog.showOpen();

    QCOMPARE(platform.requests.size(), size_t(3));
    QVERIFY(platform.requests[0].initialFileName.isEmpty());
    QVERIFY(platform.requests[0].initialFolder.isEmpty());
    QCOMPARE(platform.requests[1].initialFileName, QStringLiteral("home.loc"));
    QCOMPARE(platform.requests[1].initialFolder, QStringLiteral("/data/trips"));
    QCOMPARE(platform.requests[2].initialFileName, QStringLiteral("away.loc"));
    QCOMPARE(platform.requests[2].initialFolder, QStringLiteral("/data/other"));
}

void CommonDialogTest::cancelLeavesNoNameButKeepsTheLastChoice()
{
    ScriptedPlatform platform;
    platform.answers = {QStringLiteral("/data/home.loc"), QString()};
    CommonDialog dialog(platform, nullptr);

    dialog.showOpen();
    QCOMPARE(dialog.fileName(), QStringLiteral("/data/home.loc"));
    dialog.showSave();   // cancelled
    QVERIFY(dialog.fileName().isEmpty());
    QVERIFY(dialog.fileTitle().isEmpty());
    dialog.showSave();   // cancelled again

    QCOMPARE(platform.requests.size(), size_t(3));
    QCOMPARE(platform.requests[2].initialFileName, QStringLiteral("home.loc"));
    QCOMPARE(platform.requests[2].initialFolder, QStringLiteral("/data"));
}

void CommonDialogTest::workingDirectoryStays()
{
    const QString before = QDir::currentPath();
    const QString elsewhere = QDir::tempPath() + QStringLiteral("/home.loc");
    QCOMPARE_NE(before, QDir::tempPath());
    ScriptedPlatform platform;
    platform.answers = {elsewhere, elsewhere};
    CommonDialog dialog(platform, nullptr);

    dialog.showSave();
    dialog.showOpen();

    QCOMPARE(QDir::currentPath(), before);
    QCOMPARE(dialog.fileName(), elsewhere);
}

QTEST_MAIN(CommonDialogTest)
#include "common_dialog_test.moc"
