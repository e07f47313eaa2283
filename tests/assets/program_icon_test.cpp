// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "assets/artwork.h"
#include "assets/program_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersWhatWindowManagersAskFor();
    void givesTheDrawnPictureAtEachOfferedSize_data();
    void givesTheDrawnPictureAtEachOfferedSize();
    void neverGivesMoreThanAskedFor_data();
    void neverGivesMoreThanAskedFor();
    void drawsForDevicePixelsOnDenseScreens();
};

void ProgramIconTest::offersWhatWindowManagersAskFor()
{
    const QIcon icon = gridmark::programIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 24, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
}

void ProgramIconTest::givesTheDrawnPictureAtEachOfferedSize_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 24, 32, 48, 64})
        QTest::addRow("%d-pixels", side) << side;
}

void ProgramIconTest::givesTheDrawnPictureAtEachOfferedSize()
{
    QFETCH(int, side);
    const QIcon icon = gridmark::programIcon();
    const QImage expected = gridmark::drawProgramIcon(side).convertToFormat(QImage::Format_RGB32);
    // Asked twice: the second answer comes from the kept copy.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage got = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
    }
}

void ProgramIconTest::neverGivesMoreThanAskedFor_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("between-offered-sizes") << QSize(40, 40) << QSize(40, 40);
    QTest::newRow("wide-request-is-square") << QSize(48, 20) << QSize(20, 20);
    QTest::newRow("below-the-smallest-drawing") << QSize(8, 8) << QSize(8, 8);
    QTest::newRow("beyond-the-largest-drawing") << QSize(512, 512) << QSize(256, 256);
}

void ProgramIconTest::neverGivesMoreThanAskedFor()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, expected);
    const QIcon icon = gridmark::programIcon();
    QCOMPARE(icon.actualSize(asked), expected);
    QCOMPARE(icon.pixmap(asked, 1.0).size(), expected);
}

void ProgramIconTest::drawsForDevicePixelsOnDenseScreens()
{
    const QIcon icon = gridmark::programIcon();
    const QPixmap dense = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(dense.size(), QSize(64, 64));
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    QImage got = dense.toImage().convertToFormat(QImage::Format_RGB32);
    got.setDevicePixelRatio(1.0);
    QCOMPARE(got, gridmark::drawProgramIcon(64).convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
