// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "bitmap/plain_bitmap.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTest>

#include <cstdint>
#include <optional>

using gridmark::readPlainBitmap;

namespace {

// The fields of a bitmap file that the cases change; the rest is a
// well-formed 24-bit file with its rows from the bottom up.
struct Bitmap {
    int width = 3;
    int height = 2;
    int bitsPerPixel = 24;
    int planes = 1;
    std::uint32_t infoSize = 40;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::int32_t dotsPerMeterX = 0;
    std::int32_t dotsPerMeterY = 0;
    std::uint32_t pixelsAt = 54;
    int missing = 0;        // bytes cut off the end
    int extra = 0;          // bytes beyond the last row
};

void put(QByteArray &bytes, int at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// Pixel bytes that differ from place to place, so a row or a channel out of
// order shows.
QByteArray fileOf(const Bitmap &b)
{
    const int rowBytes = (b.width * b.bitsPerPixel + 31) / 32 * 4;
    const int rows = b.height < 0 ? -b.height : b.height;
    const int pixels = rowBytes * (b.width > 0 ? rows : 1);
    QByteArray bytes(static_cast<qsizetype>(b.pixelsAt) + pixels + b.extra, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    put(bytes, 10, b.pixelsAt, 4);
    put(bytes, 14, b.infoSize, 4);
    put(bytes, 18, static_cast<std::uint32_t>(b.width), 4);
    put(bytes, 22, static_cast<std::uint32_t>(b.height), 4);
    put(bytes, 26, static_cast<std::uint32_t>(b.planes), 2);
    put(bytes, 28, static_cast<std::uint32_t>(b.bitsPerPixel), 2);
    put(bytes, 30, b.compression, 4);
    put(bytes, 38, static_cast<std::uint32_t>(b.dotsPerMeterX), 4);
    put(bytes, 42, static_cast<std::uint32_t>(b.dotsPerMeterY), 4);
    put(bytes, 46, b.coloursUsed, 4);
    for (qsizetype i = b.pixelsAt; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) & 0xff);
    bytes.chop(b.missing);
    return bytes;
}

QImage readByQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read();
}

// The same image in every respect a caller can read.
void compareImages(const QImage &ours, const QImage &qts)
{
    QVERIFY(!qts.isNull());
    QCOMPARE(ours.format(), qts.format());
    QCOMPARE(ours.size(), qts.size());
    QCOMPARE(ours.dotsPerMeterX(), qts.dotsPerMeterX());
    QCOMPARE(ours.dotsPerMeterY(), qts.dotsPerMeterY());
    QCOMPARE(ours.devicePixelRatio(), qts.devicePixelRatio());
    QCOMPARE(ours, qts);
}

} // namespace

class PlainBitmapTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void leavesOtherKindsToQt_data();
    void leavesOtherKindsToQt();
    void readsWhatQtWrites();
    void readsTheDialFaces();
};

void PlainBitmapTest::readsAsQtDoes_data()
{
    QTest::addColumn<Bitmap>("bitmap");

    QTest::newRow("one-pixel") << Bitmap{1, 1};
    // Widths 1 to 5 pad their rows with 1, 2, 3, 0 and 1 bytes.
    for (int width = 1; width <= 5; ++width)
        QTest::addRow("row-of-%d-padded", width) << Bitmap{width, 3};
    QTest::newRow("tall-and-narrow") << Bitmap{2, 40};
    Bitmap resolution;
    resolution.dotsPerMeterX = 2835;
    resolution.dotsPerMeterY = 1000;
    QTest::newRow("resolution-given") << resolution;
    Bitmap negative;
    negative.dotsPerMeterX = -5;
    negative.dotsPerMeterY = -7;
    QTest::newRow("resolution-below-zero") << negative;
    Bitmap gap;
    gap.pixelsAt = 70;
    QTest::newRow("pixels-after-a-gap") << gap;
    Bitmap longer;
    longer.extra = 9;
    QTest::newRow("bytes-beyond-the-rows") << longer;
}

void PlainBitmapTest::readsAsQtDoes()
{
    QFETCH(Bitmap, bitmap);

    const QByteArray bytes = fileOf(bitmap);
    const std::optional<QImage> ours = readPlainBitmap(bytes);

    QVERIFY(ours);
    compareImages(*ours, readByQt(bytes));
}

void PlainBitmapTest::leavesOtherKindsToQt_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const auto with = [](auto change) {
        Bitmap b;
        change(b);
        return fileOf(b);
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header-cut-short") << fileOf(Bitmap{}).left(40);
    QTest::newRow("not-a-bitmap") << QByteArray("\x89PNG\r\n\x1a\n").append(60, '\0');
    QTest::newRow("rows-from-the-top") << with([](Bitmap &b) { b.height = -2; });
    QTest::newRow("last-row-cut-short") << with([](Bitmap &b) { b.missing = 3; });
    QTest::newRow("a-row-missing") << with([](Bitmap &b) { b.missing = 12; });
    QTest::newRow("colour-table") << with([](Bitmap &b) { b.coloursUsed = 5; });
    QTest::newRow("32-bit") << with([](Bitmap &b) { b.bitsPerPixel = 32; });
    QTest::newRow("8-bit") << with([](Bitmap &b) { b.bitsPerPixel = 8; });
    QTest::newRow("run-length") << with([](Bitmap &b) { b.compression = 1; });
    QTest::newRow("longer-header") << with([](Bitmap &b) {
        b.infoSize = 108;
        b.pixelsAt = 122;
    });
    QTest::newRow("pixels-inside-the-header") << with([](Bitmap &b) { b.pixelsAt = 40; });
    QTest::newRow("two-planes") << with([](Bitmap &b) { b.planes = 2; });
    QTest::newRow("no-width") << with([](Bitmap &b) { b.width = 0; });
    QTest::newRow("no-height") << with([](Bitmap &b) { b.height = 0; });
    QTest::newRow("side-beyond-the-largest") << with([](Bitmap &b) {
        b.width = 9000;
        b.height = 1;
    });
}

void PlainBitmapTest::leavesOtherKindsToQt()
{
    QFETCH(QByteArray, bytes);

    QVERIFY(!readPlainBitmap(bytes));
}

// Qt writes its RGB32 images as plain bitmaps: the round trip is exact.
void PlainBitmapTest::readsWhatQtWrites()
{
    QImage drawn(17, 9, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixel(x, y, qRgb(x * 15, y * 28, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(drawn.save(&buffer, "BMP"));

    const std::optional<QImage> ours = readPlainBitmap(bytes);

    QVERIFY(ours);
    compareImages(*ours, readByQt(bytes));
    QCOMPARE(*ours, drawn);
}

// The faces the build puts beside the program, both densities.
void PlainBitmapTest::readsTheDialFaces()
{
    const QDir programDir(QStringLiteral(GRIDMARK_PROGRAM_DIR));
    const QStringList faces = programDir.entryList({QStringLiteral("*.bmp")}, QDir::Files);
    QVERIFY2(faces.contains(QStringLiteral("circyell.bmp")), qPrintable(faces.join(u' ')));
    for (const QString &face : faces) {
        QFile file(programDir.filePath(face));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<QImage> ours = readPlainBitmap(bytes);
        QVERIFY2(ours, qPrintable(face));
        compareImages(*ours, readByQt(bytes));
    }
}

QTEST_MAIN(PlainBitmapTest)
#include "plain_bitmap_test.moc"
