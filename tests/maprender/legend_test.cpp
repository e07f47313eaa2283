// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// The map's words: the legend names the sums the title's distances and
// bearings come from, the title's figures are those sums', and the title,
// the legend's rows and its note keep out of each other's way and out of
// the bearing scale's at every size.

#include "core/great_circle.h"
#include "maprender/map_output.h"
#include "maprender/map_renderer.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace gridmark;
using namespace gridmark::maprender;

Q_DECLARE_METATYPE(gridmark::maprender::Courses)

namespace {

// The texts of the map as SVG, one a line of text drawn.
QStringList textsOf(const MapOptions &options, int pixels = 800)
{
    QTemporaryDir empty; // no coastlines: the legend and title are drawn alike
    MapRenderer renderer(QDir(empty.path()).filePath(QStringLiteral("none")).toStdString());
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    if (!WriteMap(renderer, options, PageSize{{}, pixels}, FileFormat::Svg, svg))
        return {};
    QXmlStreamReader xml(svg.data());
    QStringList texts;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
            texts << xml.text().toString();
    return texts;
}

// The pixels that drawing `layer` on top of the rest changes.
QImage changedBy(MapRenderer &renderer, MapOptions options, Layer layer, QSize size)
{
    options.layers |= layer;
    const QImage with = RenderImage(renderer, options, size).convertToFormat(QImage::Format_RGB32);
    options.layers &= ~unsigned(layer);
    const QImage without = RenderImage(renderer, options, size).convertToFormat(QImage::Format_RGB32);
    QImage changed(size, QImage::Format_Mono);
    changed.fill(0);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                changed.setPixel(x, y, 1);
    return changed;
}

QString kilometres(long long km)
{
    QString digits = QString::number(km);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x2009));
    return digits + QStringLiteral(" km");
}

} // namespace

class LegendTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesTheSumsOfTheFigures_data()
    {
        QTest::addColumn<Courses>("courses");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("notNamed");
        QTest::newRow("wgs84-by-default") << Courses::Wgs84Ellipsoid << "Distances and bearings: WGS84 ellipsoid"
                                          << "main window";
        QTest::newRow("the-main-window-s-sphere")
            << Courses::LocatorSphere
            << "Distances and bearings: the main window's sphere" << "WGS84";
    }

    void namesTheSumsOfTheFigures()
    {
        QFETCH(Courses, courses);
        QFETCH(QString, named);
        QFETCH(QString, notNamed);
        MapOptions options;
        options.centre = {52.5, 13.4};
        options.courses = courses;
        const QStringList texts = textsOf(options);
        QVERIFY2(texts.contains(named), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(!texts.join(QLatin1Char(' ')).contains(notNamed), qPrintable(texts.join(QLatin1Char('|'))));
        // Said once, beside the projection it goes with.
        QCOMPARE(texts.filter(QLatin1String("Distances and bearings")).size(), 1);
        QVERIFY(texts.contains(QStringLiteral("Azimuthal equidistant, sphere of 6371.0 km")));
    }

    // The legend's rows and the note, at any size, stay clear of the bearing
    // scale's labels round the rim; where there is room they are drawn.
    void legendKeepsClearOfTheScale_data()
    {
        QTest::addColumn<Courses>("courses");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("roomy");
        QTest::newRow("wgs84-smallest") << Courses::Wgs84Ellipsoid << SmallestPixels << false;
        QTest::newRow("sphere-smallest") << Courses::LocatorSphere << SmallestPixels << false;
        QTest::newRow("sphere-smallest-window") << Courses::LocatorSphere << 240 << false;
        QTest::newRow("wgs84-small-window") << Courses::Wgs84Ellipsoid << 340 << false;
        QTest::newRow("sphere-small-window") << Courses::LocatorSphere << 340 << false;
        QTest::newRow("wgs84-large") << Courses::Wgs84Ellipsoid << 1000 << true;
        QTest::newRow("sphere-large") << Courses::LocatorSphere << 1000 << true;
    }

    void legendKeepsClearOfTheScale()
    {
        QFETCH(Courses, courses);
        QFETCH(int, pixels);
        QFETCH(bool, roomy);
        QTemporaryDir empty;
        MapRenderer renderer(QDir(empty.path()).filePath(QStringLiteral("none")).toStdString());
        MapOptions options;
        options.centre = {52.5, 13.4};
        options.target = GeoPoint{-33.87, 151.21};
        options.courses = courses;
        options.antialiased = false;
        options.layers = Sea | BearingScale | Markers | Night | DistanceRings;
        const QSize size(pixels, pixels);
        const QImage scale = changedBy(renderer, options, BearingScale, size);
        const QImage legend = changedBy(renderer, options, Legend, size);
        int touching = 0, drawn = 0;
        for (int y = 1; y + 1 < pixels; ++y)
            for (int x = 1; x + 1 < pixels; ++x)
                if (legend.pixelIndex(x, y) == 1) {
                    ++drawn;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            touching += scale.pixelIndex(x + dx, y + dy);
                }
        QCOMPARE(touching, 0);
        if (roomy)
            QCOMPARE_GT(drawn, 2000);
    }

    // The title's heading gives up the centre's position, then its words,
    // before it would run into the time beside it.
    void headingMakesRoomForTheTime_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("heading");
        QTest::newRow("large") << 1000 << "Great-circle map from JO62QM (52.500\u00B0N 13.400\u00B0E)";
        QTest::newRow("small-window") << 340 << "Great-circle map from JO62QM";
        QTest::newRow("smallest") << SmallestPixels << "JO62QM";
    }

    void headingMakesRoomForTheTime()
    {
        QFETCH(int, pixels);
        QFETCH(QString, heading);
        MapOptions options;
        options.centre = {52.5, 13.4};
        const QStringList texts = textsOf(options, pixels);
        QVERIFY2(texts.contains(heading), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.contains(QStringLiteral("1970-01-01 00:00 UTC")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Without coastlines the title says so, and names the package that
    // brings them once, whether or not the reader's reason names it.
    void namesTheMissingPackageOnce()
    {
        MapOptions options;
        options.centre = {52.5, 13.4};
        const QString title = textsOf(options).join(QLatin1Char(' '));
        QVERIFY2(title.contains(QLatin1String("No coastlines")), qPrintable(title));
        QCOMPARE(title.count(QLatin1String(CoastlinePackage)), 1);
        // On one line of the title, however long the folder's name: the
        // package at its end is not wrapped away below the title.
        const QStringList said = textsOf(options, 500).filter(QLatin1String("No coastlines"));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().endsWith(QStringLiteral("%1 brings them.").arg(QLatin1String(CoastlinePackage))),
                 qPrintable(said.front()));
        const QString corrupt = NoCoastlinesText("The coastline file /x/binned_GSHHS_l.nc is truncated.");
        QCOMPARE(corrupt.count(QLatin1String(CoastlinePackage)), 1);
        QVERIFY2(corrupt.contains(QLatin1String("truncated")), qPrintable(corrupt));
    }

    // Berlin to Sydney: the sphere's figures are the main window's to the
    // kilometre and degree; the ellipsoid's differ from them.
    void titleFiguresComeFromTheNamedSums()
    {
        MapOptions options;
        options.centre = {52.5, 13.4};
        options.target = GeoPoint{-33.87, 151.21};
        const GreatCircleCourse window = GreatCircleBetween(52.5, 13.4, -33.87, 151.21);
        const GreatCircleLongPath windowLong = LongPathOf(window);
        const QString sphere = QStringLiteral("short path %1 at %2\u00B0, long path %3 at %4\u00B0")
                                   .arg(kilometres(window.result.km))
                                   .arg(window.result.bearing)
                                   .arg(kilometres(windowLong.km))
                                   .arg(windowLong.bearing);

        options.courses = Courses::LocatorSphere;
        const QString onSphere = textsOf(options).join(QLatin1Char('|'));
        QVERIFY2(onSphere.contains(sphere), qPrintable(sphere + QLatin1String(" in ") + onSphere));

        options.courses = Courses::Wgs84Ellipsoid;
        const QString onEllipsoid = textsOf(options).join(QLatin1Char('|'));
        QVERIFY2(onEllipsoid.contains(QLatin1String("To QF56")), qPrintable(onEllipsoid));
        QVERIFY2(!onEllipsoid.contains(sphere), qPrintable(onEllipsoid));
    }
};

QTEST_MAIN(LegendTest)
#include "legend_test.moc"
