// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// What the main window is told when the map's module cannot be had.

#include "ui/map/map_window_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace gridmark {

class MapModuleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void notLoadedGivesTheReasonWithTheFile_data();
    void notLoadedGivesTheReasonWithTheFile();
};

void MapModuleTest::notLoadedGivesTheReasonWithTheFile_data()
{
    QTest::addColumn<QByteArray>("contents");  // none: no file at all
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not-a-plugin") << QByteArray("not a module\n");
}

void MapModuleTest::notLoadedGivesTheReasonWithTheFile()
{
    QFETCH(QByteArray, contents);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = QDir(folder.path()).filePath(MapWindowModuleFileName());
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }
    QString why;
    QVERIFY(!LoadMapWindowService(folder.path(), MapWindowSetup{}, MapWindowEvents{}, &why));
    QVERIFY2(why.contains(path), qPrintable(why));
}

} // namespace gridmark

QTEST_GUILESS_MAIN(gridmark::MapModuleTest)
#include "map_module_test.moc"
