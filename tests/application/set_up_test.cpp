// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

// What the program tells Qt about itself, against what the build installs.
class SetUpTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesMatchWhatIsInstalled()
    {
        gridmark::setUpApplication();

        // The desktop entry, its icon and the AppStream file are found by this name.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(GRIDMARK_APP_ID));
        QVERIFY(QFileInfo::exists(QStringLiteral(GRIDMARK_PACKAGING_DIR "/") + QGuiApplication::desktopFileName()
                                  + QStringLiteral(".desktop")));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(GRIDMARK_PROJECT_VERSION));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("gridmark"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }
};

QTEST_MAIN(SetUpTest)
#include "set_up_test.moc"
