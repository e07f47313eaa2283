// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// Land and sea as GMT draws them: for each centre, our map of land and sea
// alone and `gmt pscoast` in the same projection, both 1000 pixels across,
// agree in nearly every pixel away from GMT's coastlines. Skipped (77)
// without GMT or the Ghostscript its pictures need.

#include "maprender/map_output.h"
#include "maprender/map_renderer.h"
#include "maprender/map_style.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace gridmark;
using namespace gridmark::maprender;

namespace {

constexpr int Pixels = 1000;
constexpr int Dpi = 100; // GMT's page is Pixels / Dpi inches across
constexpr int CoastMargin = 2;
constexpr double Agreement = 0.995;
const QColor GmtLand{255, 0, 0};
const QColor GmtSea{0, 0, 255};

enum class Kind : unsigned char { Outside, Land, Sea };

int distance2(QRgb a, const QColor &b)
{
    const int r = qRed(a) - b.red(), g = qGreen(a) - b.green(), bl = qBlue(a) - b.blue();
    return r * r + g * g + bl * bl;
}

// Each pixel as the nearer of the picture's two colours, or outside when it
// is nearer the white paper than both.
std::vector<Kind> classify(const QImage &image, const QColor &land, const QColor &sea)
{
    std::vector<Kind> kinds(static_cast<std::size_t>(image.width() * image.height()));
    const QColor paper(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int toLand = distance2(p, land), toSea = distance2(p, sea), toPaper = distance2(p, paper);
            kinds[static_cast<std::size_t>(y * image.width() + x)] =
                toPaper < toLand && toPaper < toSea ? Kind::Outside : toLand < toSea ? Kind::Land : Kind::Sea;
        }
    }
    return kinds;
}

// The centres compared, each at a resolution of the coastlines ("c" or "l").
struct Centre {
    const char *name;
    double lat;
    double lon;
    const char *resolution;
};
const Centre Centres[] = {
    {"home-crude", 52.52, 13.4, "c"},
    {"home-low", 52.52, 13.4, "l"},
    {"near-north-pole", 87.5, 25.0, "c"},
    {"near-south-pole", -86.0, 140.0, "c"},
    // GMT fills the wrong side of its coastlines when the antipode lies
    // on land (it warns as much), so these centres keep theirs at sea.
    {"date-line", 58.0, 180.0, "c"},
    {"equator", 0.0, 10.0, "c"},
};

// GMT's picture of a centre, drawn in a folder of its own.
struct GmtPicture {
    QTemporaryDir work;
    QProcess gmt;
};

bool gmtMissing(QString &reason)
{
    for (const char *tool : {"gmt", "gs"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            reason = QStringLiteral("%1 not found (Debian packages gmt and ghostscript)").arg(QLatin1String(tool));
            return true;
        }
    }
    return false;
}

} // namespace

class GmtMaskTest : public QObject {
    Q_OBJECT

public:
    bool skipped() const { return skipped_; }

private Q_SLOTS:
    void initTestCase()
    {
        QString reason;
        if (!gmtMissing(reason) && !MapRenderer().coastlineProblem(coastline::Resolution::Crude).empty())
            reason = QStringLiteral("no coastlines to compare (Debian package %1)").arg(QLatin1String(CoastlinePackage));
        if (!reason.isEmpty()) {
            skipped_ = true;
            QSKIP(qPrintable(reason));
        }
        // GMT draws every centre's picture at once, while the rows draw ours.
        for (const Centre &centre : Centres)
            startGmt(centre);
    }

    void landAndSeaAsGmt_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<QString>("resolution");
        for (const Centre &centre : Centres)
            QTest::newRow(centre.name) << centre.lat << centre.lon << QString::fromLatin1(centre.resolution);
    }

    void landAndSeaAsGmt()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(QString, resolution);

        MapOptions options;
        options.centre = {lat, lon};
        options.resolution = resolution == QLatin1String("c") ? coastline::Resolution::Crude : coastline::Resolution::Low;
        options.layers = Sea | Land;
        options.antialiased = false;
        options.discFillsPicture = true;
        MapRenderer renderer;
        QVERIFY2(renderer.coastlineProblem(options.resolution).empty(),
                 renderer.coastlineProblem(options.resolution).c_str());
        const QImage ours = RenderImage(renderer, options, QSize(Pixels, Pixels));

        const auto picture = pictures_.find(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(picture != pictures_.end());
        QProcess &gmt = picture->second->gmt;
        QVERIFY(gmt.waitForFinished(60000));
        QVERIFY2(gmt.exitCode() == 0, gmt.readAllStandardError().constData());
        const QImage reference(picture->second->work.filePath(QStringLiteral("m.png")));
        QCOMPARE(reference.size(), QSize(Pixels, Pixels));

        const std::vector<Kind> theirs = classify(reference, GmtLand, GmtSea);
        const std::vector<Kind> mine = classify(ours, Style::Land, Style::Sea);
        const auto at = [](int x, int y) { return static_cast<std::size_t>(y * Pixels + x); };
        // GMT's coastline: where land meets sea between neighbours.
        std::vector<bool> coast(theirs.size(), false);
        for (int y = 0; y + 1 < Pixels; ++y) {
            for (int x = 0; x + 1 < Pixels; ++x) {
                const Kind k = theirs[at(x, y)];
                if (k == Kind::Outside)
                    continue;
                for (const Kind n : {theirs[at(x + 1, y)], theirs[at(x, y + 1)]}) {
                    if (n != Kind::Outside && n != k)
                        coast[at(x, y)] = true;
                }
            }
        }
        long compared = 0, agreed = 0, landSeen = 0;
        QImage differences = reference.convertToFormat(QImage::Format_RGB32);
        const double middle = Pixels / 2.0;
        for (int y = 0; y < Pixels; ++y) {
            for (int x = 0; x < Pixels; ++x) {
                // The rim's own edge pixels are neither land nor sea in either.
                if (std::hypot(x + 0.5 - middle, y + 0.5 - middle) > middle - CoastMargin - 1)
                    continue;
                bool nearCoast = false;
                for (int dy = -CoastMargin; dy <= CoastMargin && !nearCoast; ++dy) {
                    for (int dx = -CoastMargin; dx <= CoastMargin && !nearCoast; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        nearCoast = nx >= 0 && ny >= 0 && nx < Pixels && ny < Pixels && coast[at(nx, ny)];
                    }
                }
                if (nearCoast)
                    continue;
                ++compared;
                landSeen += theirs[at(x, y)] == Kind::Land;
                if (theirs[at(x, y)] == mine[at(x, y)])
                    ++agreed;
                else
                    differences.setPixel(x, y, mine[at(x, y)] == Kind::Land ? qRgb(255, 255, 0) : qRgb(0, 255, 0));
            }
        }
        const double share = static_cast<double>(agreed) / static_cast<double>(compared);
        const QString name = QStringLiteral("gmt-mask-%1").arg(QLatin1String(QTest::currentDataTag()));
        const QDir artifacts(QStringLiteral(GRIDMARK_ARTIFACTS_DIR));
        ours.save(artifacts.filePath(name + QStringLiteral("-ours.png")));
        differences.save(artifacts.filePath(name + QStringLiteral("-differences.png")));
        qInfo("%s: %ld of %ld pixels agree (%.4f)", QTest::currentDataTag(), agreed, compared, share);
        // GMT drew land at all: a map of sea alone would agree too easily.
        QCOMPARE_GT(landSeen, compared / 50);
        QCOMPARE_GE(share, Agreement);
    }

private:
    void startGmt(const Centre &centre)
    {
        auto picture = std::make_unique<GmtPicture>();
        QVERIFY(picture->work.isValid());
        // The map's lower-left corner on the page's, the page the map's own
        // size: the picture is the disc's square, pixel for pixel.
        const QString inches = QString::number(Pixels / Dpi);
        const QString script =
            QStringLiteral("gmt pscoast -JE%1/%2/%3i -Rg -D%4 -G255/0/0 -S0/0/255 -P -X0 -Y0 --PS_MEDIA=%3ix%3i > m.ps"
                           " && gmt psconvert -E%5 -Tg -Qg1 m.ps")
                .arg(centre.lon, 0, 'f', 6)
                .arg(centre.lat, 0, 'f', 6)
                .arg(inches, QString::fromLatin1(centre.resolution))
                .arg(Dpi);
        QProcess &gmt = picture->gmt;
        gmt.setWorkingDirectory(picture->work.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GMT_TMPDIR"), picture->work.path());
        environment.insert(QStringLiteral("GMT_USERDIR"), picture->work.path());
        gmt.setProcessEnvironment(environment);
        gmt.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        pictures_[QString::fromLatin1(centre.name)] = std::move(picture);
    }

    bool skipped_ = false;
    std::map<QString, std::unique_ptr<GmtPicture>> pictures_;
};

// CTest's code for a skipped test.
constexpr int SkipCode = 77;

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    GmtMaskTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    return failed == 0 && test.skipped() ? SkipCode : failed;
}
#include "gmt_mask_test.moc"
