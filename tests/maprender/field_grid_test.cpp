// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// The locator fields as drawn: a point just inside each corner of a field
// lands in the one cell the drawn lines close round it, and a point just
// across either edge at that corner lands in another.

#include "maprender/map_output.h"
#include "maprender/map_renderer.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace gridmark;
using namespace gridmark::maprender;

namespace {

constexpr int Pixels = 2000;
// Inside the corner by a tenth of the field: 1° of latitude and 2° of
// longitude, several pixels clear of the lines even where the map squeezes
// the field.
constexpr double InsetLat = 1.0;
constexpr double InsetLon = 2.0;

// Connected areas of unlit pixels, numbered; lines are 0.
class Regions {
public:
    explicit Regions(const QImage &image) : width_(image.width()), height_(image.height()), ids_(width_ * height_, 0)
    {
        const QRgb paper = qRgb(255, 255, 255);
        int next = 1;
        std::vector<int> stack;
        for (int start = 0; start < width_ * height_; ++start) {
            if (ids_[start] != 0 || image.pixel(start % width_, start / width_) != paper)
                continue;
            ids_[start] = next;
            stack.push_back(start);
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int x = at % width_, y = at / width_;
                const int around[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto &n : around) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= width_ || n[1] >= height_)
                        continue;
                    const int index = n[1] * width_ + n[0];
                    if (ids_[index] == 0 && image.pixel(n[0], n[1]) == paper) {
                        ids_[index] = next;
                        stack.push_back(index);
                    }
                }
            }
            ++next;
        }
    }

    int at(QPointF p) const
    {
        const int x = static_cast<int>(std::floor(p.x())), y = static_cast<int>(std::floor(p.y()));
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return -1;
        return ids_[y * width_ + x];
    }

private:
    int width_, height_;
    std::vector<int> ids_;
};

} // namespace

class FieldGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cornersInsideTheirCell_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("radiusKm");
        QTest::newRow("home-whole-world") << 52.52 << 13.4 << WholeWorldKm;
        QTest::newRow("home-6000km") << 52.52 << 13.4 << 6000.0;
        QTest::newRow("north-pole") << 89.9 << 30.0 << 10000.0;
        QTest::newRow("south-pole") << -89.9 << -60.0 << 10000.0;
        QTest::newRow("date-line") << -17.0 << 180.0 << WholeWorldKm;
        QTest::newRow("equator-4000km") << 0.0 << -51.0 << 4000.0;
    }

    void cornersInsideTheirCell()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, radiusKm);
        MapOptions options;
        options.centre = {lat, lon};
        options.radiusKm = radiusKm;
        options.layers = FieldGrid;
        options.antialiased = false;
        options.discFillsPicture = true;
        MapRenderer renderer;
        const QImage image = RenderImage(renderer, options, QSize(Pixels, Pixels));
        const Regions regions(image);
        const MapLayout layout = LayOut(QRectF(0, 0, Pixels, Pixels), options);
        const projection::AzimuthalEquidistant projection(options.centre);
        const auto pixel = [&](double pLat, double pLon) {
            const projection::MapPoint p = projection.Forward({pLat, pLon});
            return layout.toDevice({p.X, p.Y});
        };
        const auto wellInside = [&](double pLat, double pLon) {
            const projection::MapPoint p = projection.Forward({pLat, pLon});
            return std::hypot(p.X, p.Y) < radiusKm * 0.85;
        };

        int fieldsChecked = 0;
        for (int i = 0; i < 18; ++i) {
            for (int j = 0; j < 18; ++j) {
                const double south = -90 + 10 * j, west = -180 + 20 * i;
                struct Corner {
                    double lat, lon, inLat, inLon; // the corner, and the way into the field
                };
                std::vector<Corner> corners;
                for (const double cLat : {south, south + 10}) {
                    // A pole is a point, not an edge: no corner there.
                    if (std::abs(cLat) == 90)
                        continue;
                    for (const double cLon : {west, west + 20})
                        corners.push_back({cLat, cLon, cLat == south ? 1.0 : -1.0, cLon == west ? 1.0 : -1.0});
                }
                bool usable = true;
                for (const Corner &c : corners)
                    usable = usable && wellInside(c.lat, c.lon) &&
                             wellInside(c.lat - c.inLat * InsetLat, c.lon - c.inLon * InsetLon);
                if (!usable || corners.empty())
                    continue;
                const Corner &first = corners.front();
                const int cell = regions.at(pixel(first.lat + first.inLat * InsetLat, first.lon + first.inLon * InsetLon));
                const QByteArray field = QByteArray() + char('A' + i) + char('A' + j);
                QVERIFY2(cell > 0, field + ": the point inside its corner falls on a line");
                for (const Corner &c : corners) {
                    const QByteArray where = field + " corner " + QByteArray::number(c.lat) + "," +
                                             QByteArray::number(c.lon);
                    QVERIFY2(regions.at(pixel(c.lat + c.inLat * InsetLat, c.lon + c.inLon * InsetLon)) == cell,
                             where + ": inside point not in the field's cell");
                    // Across the parallel (unless that is a pole) and across the meridian.
                    if (std::abs(c.lat - c.inLat * InsetLat) < 90)
                        QVERIFY2(regions.at(pixel(c.lat - c.inLat * InsetLat, c.lon + c.inLon * InsetLon)) != cell,
                                 where + ": the parallel does not part it from the field beside");
                    QVERIFY2(regions.at(pixel(c.lat + c.inLat * InsetLat, c.lon - c.inLon * InsetLon)) != cell,
                             where + ": the meridian does not part it from the field beside");
                }
                ++fieldsChecked;
            }
        }
        // A row whose disc holds no whole field would check nothing.
        QCOMPARE_GT(fieldsChecked, 0);
    }
};

QTEST_MAIN(FieldGridTest)
#include "field_grid_test.moc"
