// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

// The needle a face is drawn for: a full circle turns about the centre, a
// half circle about the bottom of the needle area.
enum class Needle { FullCircle, HalfCircle };

const QColor LightYellow(255, 255, 224);

QString programFile(const QString &name)
{
    return QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(name);
}

QString iconFile(int size)
{
    return QDir(QStringLiteral(GRIDMARK_ICON_DIR)).filePath(QStringLiteral("gridmark-%1.png").arg(size));
}

// Bits per pixel from the file's BITMAPINFOHEADER, or 0 if it is no BMP.
int bmpBitCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return 0;
    return qFromLittleEndian<quint16>(head.constData() + 28);
}

bool isGrey(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return std::abs(r - g) <= 8 && std::abs(g - b) <= 8 && r >= 64 && r <= 200;
}

bool isCyan(QRgb c)
{
    return qRed(c) < 80 && qGreen(c) > 150 && qBlue(c) > 150;
}

bool isOlive(QRgb c)
{
    return std::abs(qRed(c) - qGreen(c)) < 24 && qRed(c) > 90 && qRed(c) < 170 && qBlue(c) < 60;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialFace_data();
    void dialFace();
    void icon_data();
    void icon();
};

void ArtworkTest::dialFace_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("needleArea"); // the dial less its inner margins
    QTest::addColumn<Needle>("needle");

    // Compass margins 1, 1, 1, 1; rotator margins 1, 0, 0 and 25 at the bottom.
    QTest::newRow("compass") << "circyell.bmp" << QSize(41, 33) << QRect(1, 1, 39, 31) << Needle::FullCircle;
    QTest::newRow("rotator") << "domeyell.bmp" << QSize(73, 48) << QRect(1, 0, 72, 23) << Needle::HalfCircle;
    QTest::newRow("compass-dense-screen") << "circyell@2x.bmp" << QSize(82, 66) << QRect(2, 2, 78, 62) << Needle::FullCircle;
    QTest::newRow("rotator-dense-screen") << "domeyell@2x.bmp" << QSize(146, 96) << QRect(2, 0, 144, 46) << Needle::HalfCircle;
}

// The face is a 24-bit BMP the dial can load, on the dial's light yellow, and
// what it draws for the needle to sweep over is centred on the needle's pivot
// and stays inside the needle area.
void ArtworkTest::dialFace()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QRect, needleArea);
    QFETCH(Needle, needle);
    const bool pivotAtBottom = needle == Needle::HalfCircle;

    const QString path = programFile(file);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(bmpBitCount(path), 24);
    const QImage face(path);
    QVERIFY(!face.isNull());
    QCOMPARE(face.size(), size);

    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(face.pixelColor(corner), LightYellow);

    // Above the pivot of a half-circle needle; everywhere for a full circle.
    const int rows = pivotAtBottom ? needleArea.bottom() + 1 : size.height();
    QRect ink;
    int darkest = 255;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = face.pixel(x, y);
            darkest = std::min(darkest, qGray(c));
            if (std::abs(qRed(c) - 255) + std::abs(qGreen(c) - 255) + std::abs(qBlue(c) - 224) > 24)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(needleArea.contains(ink), "the face leaves the needle area");

    const QPointF pivot = pivotAtBottom
        ? QPointF(needleArea.x() + needleArea.width() / 2.0, needleArea.y() + needleArea.height())
        : QRectF(needleArea).center();
    const double pixel = size.height() / (pivotAtBottom ? 48.0 : 33.0);
    QCOMPARE_LE(std::abs(QRectF(ink).center().x() - pivot.x()), pixel);
    if (pivotAtBottom) {
        // A half circle standing on the pivot and reaching the top of the area.
        QCOMPARE_LE(ink.top(), needleArea.top() + pixel);
        QCOMPARE_GE(ink.bottom(), pivot.y() - 2 * pixel);
    } else {
        QCOMPARE_LE(std::abs(QRectF(ink).center().y() - pivot.y()), pixel);
    }

    // The black needle must stand out against everything on the face.
    QCOMPARE_GT(darkest, 50);
}

void ArtworkTest::icon_data()
{
    QTest::addColumn<int>("size");
    const QStringList sizes = QStringLiteral(GRIDMARK_ICON_SIZES).split(u',');
    // The hicolor sizes a desktop asks for, at the least.
    for (const int wanted : {16, 22, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QString::number(wanted)), qPrintable(QString::number(wanted)));
    for (const QString &size : sizes)
        QTest::addRow("%spx", qPrintable(size)) << size.toInt();
}

// A globe with cyan sea and olive land inside a grey square frame, at every
// size the desktop asks for.
void ArtworkTest::icon()
{
    QFETCH(int, size);
    const QImage icon(iconFile(size));
    QVERIFY2(!icon.isNull(), qPrintable(iconFile(size)));
    QCOMPARE(icon.size(), QSize(size, size));

    for (int i = 0; i < size; ++i) {
        for (const QPoint p : {QPoint(i, 0), QPoint(i, size - 1), QPoint(0, i), QPoint(size - 1, i)}) {
            const QRgb c = icon.pixel(p);
            QVERIFY2(isGrey(c) && qAlpha(c) == 255,
                     qPrintable(QStringLiteral("frame pixel %1,%2 is %3")
                                    .arg(p.x()).arg(p.y()).arg(QColor(c).name())));
        }
    }

    int cyan = 0;
    int olive = 0;
    for (int y = 1; y < size - 1; ++y) {
        for (int x = 1; x < size - 1; ++x) {
            const QRgb c = icon.pixel(x, y);
            cyan += isCyan(c);
            olive += isOlive(c);
        }
    }
    const int area = (size - 2) * (size - 2);
    QCOMPARE_GE(cyan * 5, area);
    QCOMPARE_GE(olive * 10, area);
    // More sea than land, or it reads as a ball rather than the earth.
    QCOMPARE_GT(cyan, olive);
}

QTEST_APPLESS_MAIN(ArtworkTest)
#include "artwork_test.moc"
