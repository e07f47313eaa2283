// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/program_folders.h"

#include <QTest>

using gridmark::InstallLayout;
using gridmark::ProgramDataFolder;

class ProgramFoldersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dataFolder_data();
    void dataFolder();
    void configuredLayoutFindsItsOwnDataFolder();
};

void ProgramFoldersTest::dataFolder_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("programDir"); // the layout, relative to the prefix
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("expected");

    const QString libexec = QStringLiteral("libexec/gridmark");
    const QString share = QStringLiteral("share/gridmark");
    QTest::newRow("installed-under-usr") << "/usr/libexec/gridmark" << libexec << share << "/usr/share/gridmark";
    QTest::newRow("staged-install") << "/tmp/stage/usr/libexec/gridmark" << libexec << share
                                    << "/tmp/stage/usr/share/gridmark";
    QTest::newRow("prefix-is-root") << "/libexec/gridmark" << libexec << share << "/share/gridmark";
    QTest::newRow("trailing-slash") << "/opt/g/libexec/gridmark/" << libexec << share << "/opt/g/share/gridmark";
    QTest::newRow("deeper-program-folder") << "/usr/lib/x86_64-linux-gnu/gridmark" << "lib/x86_64-linux-gnu/gridmark"
                                           << share << "/usr/share/gridmark";
    QTest::newRow("data-below-the-program") << "/opt/g/gridmark" << "gridmark" << "gridmark/data" << "/opt/g/gridmark/data";
    // Anywhere else the data lie beside the executable.
    QTest::newRow("build-tree") << "/home/u/src/build/bin" << libexec << share << "/home/u/src/build/bin";
    QTest::newRow("folder-copied-whole") << "/tmp/program" << libexec << share << "/tmp/program";
    QTest::newRow("name-inside-a-longer-name") << "/opt/mylibexec/gridmark" << libexec << share
                                               << "/opt/mylibexec/gridmark";
    QTest::newRow("only-the-last-folder-alike") << "/usr/lib/gridmark" << libexec << share << "/usr/lib/gridmark";
    QTest::newRow("relative-start") << "libexec/gridmark" << libexec << share << "libexec/gridmark";
    QTest::newRow("empty-layout") << "/usr/libexec/gridmark" << "" << share << "/usr/libexec/gridmark";
}

void ProgramFoldersTest::dataFolder()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, programDir);
    QFETCH(QString, dataDir);
    QFETCH(QString, expected);

    QCOMPARE(ProgramDataFolder(programFolder, InstallLayout{programDir, dataDir}), expected);
}

void ProgramFoldersTest::configuredLayoutFindsItsOwnDataFolder()
{
    // The folders the install rules use, as CMake hands them to this test.
    const QString prefix = QStringLiteral("/some/prefix");
    const QString program = prefix + QStringLiteral("/" GRIDMARK_INSTALL_PROGRAM_FOLDER);
    QCOMPARE(ProgramDataFolder(program), prefix + QStringLiteral("/" GRIDMARK_INSTALL_DATA_FOLDER));
    QCOMPARE_NE(ProgramDataFolder(program), program);
}

QTEST_GUILESS_MAIN(ProgramFoldersTest)
#include "program_folders_test.moc"
