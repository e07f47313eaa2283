// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// The centre's and the target's markers and labels: a target near the
// centre leaves the centre's locator readable, and the distance rings'
// labels keep off the paths and the antenna's heading.

#include "maprender/map_output.h"
#include "maprender/map_renderer.h"
#include "projection/azimuthal_equidistant.h"

#include <QDir>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace gridmark;
using namespace gridmark::maprender;

Q_DECLARE_METATYPE(std::optional<gridmark::maprender::Beam>)

class MarkersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void centreLabelStaysReadable_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("radiusKm");
        // Each target's own marker and paths stay off the centre's label,
        // so only the target's label could cover it.
        QTest::newRow("next-subsquare-east") << 52.56 << 13.46 << WholeWorldKm;
        QTest::newRow("same-subsquare") << 52.52 << 13.42 << WholeWorldKm;
        QTest::newRow("beside-the-label-zoomed") << 52.5 << 14.2 << 500.0;
        QTest::newRow("below-left-zoomed") << 52.38 << 12.91 << 500.0;
    }

    // Whatever the centre's marker and label drew without a target is
    // still there with one, apart from the two markers themselves.
    void centreLabelStaysReadable()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, radiusKm);
        QTemporaryDir empty;
        MapRenderer renderer(QDir(empty.path()).filePath(QStringLiteral("none")).toStdString());
        MapOptions options;
        options.centre = {52.5, 13.4};
        options.radiusKm = radiusKm;
        options.antialiased = false;
        options.discFillsPicture = true;
        options.layers = Sea;
        const QSize size(600, 600);
        const QImage sea = RenderImage(renderer, options, size);
        options.layers = Sea | Markers;
        const QImage alone = RenderImage(renderer, options, size);
        options.target = GeoPoint{lat, lon};
        const QImage withTarget = RenderImage(renderer, options, size);

        const MapLayout layout = LayOut(QRectF(QPointF(0, 0), QSizeF(size)), options);
        const double clear = layout.textSize * 0.6; // the markers and their rims
        const projection::MapPoint km = projection::AzimuthalEquidistant(options.centre).Forward(*options.target);
        const QPointF target = layout.toDevice({km.X, km.Y});
        int label = 0, covered = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (alone.pixel(x, y) == sea.pixel(x, y))
                    continue;
                if (QLineF(QPointF(x, y), layout.discCentre).length() < clear ||
                    QLineF(QPointF(x, y), target).length() < clear)
                    continue;
                ++label;
                if (withTarget.pixel(x, y) != alone.pixel(x, y))
                    ++covered;
            }
        QCOMPARE_GT(label, 100);
        QCOMPARE(covered, 0);
    }

    void ringLabelsKeepOffTheLines_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<std::optional<Beam>>("beam");
        // From London: Auckland at about 20°; the South Atlantic at 200°, its
        // long path at 20°.
        QTest::newRow("short-path-north-north-east") << -41.5 << 175.0 << std::optional<Beam>();
        QTest::newRow("long-path-north-north-east") << -27.0 << -22.4 << std::optional<Beam>();
        QTest::newRow("east-and-a-heading-at-20") << 30.0 << 90.0 << std::optional<Beam>(Beam{20, 40});
        QTest::newRow("south-east") << -30.0 << 60.0 << std::optional<Beam>();
    }

    // No ring label lies on a path's or a heading's line: the labels' halo,
    // lighter than the sea, covers no pixel that the lines drew.
    void ringLabelsKeepOffTheLines()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(std::optional<Beam>, beam);
        QTemporaryDir empty;
        MapRenderer renderer(QDir(empty.path()).filePath(QStringLiteral("none")).toStdString());
        MapOptions options;
        options.centre = {51.52, -0.12};
        options.target = GeoPoint{lat, lon};
        options.beam = beam;
        options.antialiased = false;
        options.discFillsPicture = true;
        const QSize size(800, 800);
        options.layers = Sea;
        const QImage sea = RenderImage(renderer, options, size).convertToFormat(QImage::Format_RGB32);
        options.layers = Sea | Markers;
        const QImage lines = RenderImage(renderer, options, size).convertToFormat(QImage::Format_RGB32);
        options.layers = Sea | Markers | DistanceRings;
        const QImage labelled = RenderImage(renderer, options, size).convertToFormat(QImage::Format_RGB32);
        const auto halo = [](QRgb p) { return qRed(p) >= 0xf0 && qGreen(p) >= 0xf0 && qBlue(p) >= 0xf0; };
        int glyphs = 0, onLines = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (!halo(labelled.pixel(x, y)) || labelled.pixel(x, y) == lines.pixel(x, y))
                    continue;
                ++glyphs;
                // A line's own pixel, not the halo of the markers' labels.
                if (lines.pixel(x, y) != sea.pixel(x, y) && !halo(lines.pixel(x, y)))
                    ++onLines;
            }
        QCOMPARE_GT(glyphs, 200);
        QCOMPARE(onLines, 0);
    }
};

QTEST_MAIN(MarkersTest)
#include "markers_test.moc"
