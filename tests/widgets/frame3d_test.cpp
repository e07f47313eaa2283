// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/frame3d.h"

#include "tests/support/qt_helpers.h"

#include <QTest>

using gridmark::Frame3D;

class Frame3DTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void etchedLineLeavesRoomForTheCaption_data();
    void etchedLineLeavesRoomForTheCaption();
};

void Frame3DTest::etchedLineLeavesRoomForTheCaption_data()
{
    QTest::addColumn<QString>("caption");

    QTest::newRow("caption") << "Latitude";
    QTest::newRow("no-caption") << "";
}

// The etched line runs along the top through the middle of the caption,
// broken where the caption stands, and whole where there is none.
void Frame3DTest::etchedLineLeavesRoomForTheCaption()
{
    QFETCH(QString, caption);
    Frame3D frame(caption);
    frame.resize(200, 120);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    const QImage image = frame.grab().toImage();
    const QRect text = frame.captionRect();
    const int lineY = text.isNull() ? 0 : text.height() / 2;
    const QColor background = frame.palette().color(frame.backgroundRole());
    const auto lineAt = [&](int x) { return colourAt(image, QPoint(x, lineY)) != background; };

    QVERIFY(lineAt(2));
    QVERIFY(lineAt(frame.width() - 4));
    QCOMPARE(colourAt(image, QPoint(frame.width() / 2, frame.height() / 2)), background);
    if (text.isNull()) {
        QVERIFY(lineAt(frame.width() / 2));
        return;
    }
    // The line stops a little before the caption and starts again a little
    // after it; the letters' own ink is left out of the comparison.
    const int gap = 2;
    for (const int x : {text.left() - gap, text.left() - 1, text.right() + 1, text.right() + gap})
        QVERIFY2(!lineAt(x), qPrintable(QStringLiteral("line in the gap at x = %1").arg(x)));
    QVERIFY(lineAt(text.left() - gap - 1));
    QVERIFY(lineAt(text.right() + gap + 1));
}

QTEST_MAIN(Frame3DTest)
#include "frame3d_test.moc"
