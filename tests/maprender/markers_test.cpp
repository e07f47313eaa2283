// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// The centre's and the target's markers and labels: a target near the
// centre leaves the centre's locator readable.

#include "maprender/map_output.h"
#include "maprender/map_renderer.h"
#include "projection/azimuthal_equidistant.h"

#include <QDir>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>

using namespace gridmark;
using namespace gridmark::maprender;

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
};

QTEST_MAIN(MarkersTest)
#include "markers_test.moc"
