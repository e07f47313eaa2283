// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
//
// gridmark-map run in-process: each format written and read back by its own
// reader, the arguments as the calculator reads them, bad ones and outputs
// that cannot be written with their messages and statuses, and never a file
// left behind by a run that failed.

#include "mapcli/map_program.h"
#include "maprender/map_renderer.h"
#include "maprender/map_style.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace gridmark;

namespace {

// What one call of the map program gives back. The status starts at -1, so a Run that has not been
// filled in does not look like a finished run with status 0.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Takes over the stream: it reads it from the start and closes it, so the caller must not touch it
// again. For a stream from tmpfile(), closing also deletes the file behind it.
QString readAll(std::FILE *file)
{
    // The program has just written here, so the position is at the end. C also asks for a
    // repositioning between writing to a stream and reading from it.
    std::rewind(file);
    QByteArray bytes;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, static_cast<qsizetype>(got));
    std::fclose(file);
    // Decoded only once the bytes are together: a character of several bytes, such as a degree
    // sign, may be split between two reads of 4096.
    return QString::fromUtf8(bytes);
}

// Calls the program's entry point in this process. The words are the arguments alone, without a
// program name in front, and both output streams are temporary files that readAll empties and
// closes.
Run run(const QStringList &args)
{
    // The views in words point into these byte arrays, so storage is filled completely before the
    // first view is taken and lives until the call has returned.
    std::vector<QByteArray> storage;
    for (const QString &arg : args)
        storage.push_back(arg.toUtf8());
    std::vector<std::string_view> words;
    for (const QByteArray &word : storage)
        words.emplace_back(word.constData(), static_cast<std::size_t>(word.size()));
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    Run result;
    result.status = mapcli::RunMapProgram(words, out, err);
    result.out = readAll(out);
    result.err = readAll(err);
    return result;
}

// Names of the files and folders directly inside a folder. Hidden ones are included so that a
// leftover temporary whose name starts with a dot is seen too; a folder that is empty or does not
// exist gives an empty list.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Pixels of a colour in a picture, for telling a map with land from one without.
long count(const QImage &image, const QColor &colour)
{
    long n = 0;
    // The alpha byte is masked off on both sides, so only red, green and blue decide. The match is
    // exact: a pixel blended at an edge counts for neither of its colours.
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff);
    return n;
}

// Global because a Qt message handler is a plain function and has no object to keep its findings
// in.
QStringList svgWarnings;

// Records the message and leaves the failing to the test, which compares the list afterwards.
// While it is installed, messages of other categories are dropped, as nothing is passed on to the
// previous handler.
void failOnSvgWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category pointer may be null, and an empty string then stands in for it. The prefix test
    // takes in qt.svg and its subcategories.
    if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.svg"))
        svgWarnings << message;
}

// CTest's code for a skipped test.
constexpr int SkipCode = 77;

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills a table, and the slot
// without that ending runs once for each row, fetching the columns by name. A failed check returns
// from the slot at once, so cleaning up has to come before the checks.
class MapProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picturesAndVectors_data()
    {
        QTest::addColumn<QStringList>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("expected"); // pixels, or the SVG's view box
        QTest::newRow("png-square") << QStringList{"--size", "400"} << "map.png" << QSize(400, 400);
        // A4 is 210 by 297 mm: 210 / 25.4 * 300 gives 2480 pixels and 297 / 25.4 * 300 gives 3508.
        // The capital ending also requires the format to be chosen without regard to case.
        QTest::newRow("png-a4-at-300-dpi") << QStringList{"--paper", "a4"} << "map.PNG" << QSize(2480, 3508);
        QTest::newRow("svg-square") << QStringList{"--size=640"} << "map.svg" << QSize(640, 640);
        // The view box counts 96 units to the inch, so 8.5 by 11 inches become 816 by 1056.
        QTest::newRow("svg-letter") << QStringList{"--paper", "letter"} << "map.svg" << QSize(816, 1056);
    }

    // Draws one map with most of its parts switched on, then hands the file to an independent
    // reader: an XML parser and Qt's SVG renderer for vectors, the image reader for pictures.
    void picturesAndVectors()
    {
        QFETCH(QStringList, size);
        QFETCH(QString, name);
        QFETCH(QSize, expected);
        QTemporaryDir work;
        const QString path = work.filePath(name);
        const Run result = run(QStringList{"--centre", "JO62QM", "--target", "FN31PR", "--grid", "--beam", "290,40",
                                           "--time", "2026-03-20T12:00Z", "--output", path} +
                               size);
        // Compared before the status, so that a failed run shows its message in the test log and
        // not just a number.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, mapcli::ExitOk);
        // Only the map: the temporary it was written to is gone.
        QCOMPARE(entries(work.path()), QStringList{name});
        if (name.endsWith(QLatin1String(".svg"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            QString viewBox;
            int texts = 0;
            // atEnd() also turns true at a syntax error, so the loop ends on a broken file as
            // well; hasError() below tells the two endings apart.
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement) {
                    if (xml.name() == QLatin1String("svg"))
                        viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
                    texts += xml.name() == QLatin1String("text");
                }
            }
            QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
            QCOMPARE(viewBox, QStringLiteral("0 0 %1 %2").arg(expected.width()).arg(expected.height()));
            QCOMPARE_GT(texts, 0); // the title and the scale as text, not as pictures
            // Qt's own reader takes every path whole: the continents show.
            QtMessageHandler previous = qInstallMessageHandler(failOnSvgWarning);
            QSvgRenderer svg(path);
            // As large as the view box, so one unit of the drawing is one pixel. A new QImage
            // holds undefined pixels, hence the white fill before painting.
            QImage drawn(expected, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            svg.render(&painter);
            painter.end();
            // Put back before the next check, which returns from the slot when it fails and would
            // otherwise leave the recording handler installed for the rest of the run.
            qInstallMessageHandler(previous);
            QCOMPARE(svgWarnings, QStringList());
            // More than one pixel in a hundred must be land: for the 640 by 640 map, more than
            // 4096.
            QCOMPARE_GT(count(drawn, maprender::Style::Land), long(expected.width()) * expected.height() / 100);
        } else {
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("png"));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.size(), expected);
        }
    }

    void wherePoints_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        // Locators at their cells' centres, and decimal positions.
        QTest::newRow("field") << "JO" << 55.0 << 10.0;
        // JO starts at 50 N 0 E, 62 adds 2 degrees north and 12 east, and qm adds 30 and 80
        // minutes. That is the south-west corner; half a cell of 2.5 by 5 minutes leads to the
        // centre, 52.5208 N 13.375 E.
        QTest::newRow("subsquare-lower-case") << "jo62qm" << 52.5 + 1.25 / 60 << 13.375;
        // Goes back from the subsquare's centre to its south-west corner, as 00 and AA are the
        // first cells there, then adds half of the smallest cell, which is 0.625 by 1.25 seconds
        // of arc.
        QTest::newRow("ten-characters") << "JO62QM00AA" << 52.5 + 1.25 / 60 - 2.5 / 120 + 0.3125 / 3600
                                        << 13.375 - 2.5 / 60 + 0.625 / 3600;
        // The value begins with a minus sign and must still be taken as a position, not as an
        // option.
        QTest::newRow("signed-decimal") << "-33.92,18.42" << -33.92 << 18.42;
        QTest::newRow("hemisphere-letters") << "51.5125N,0.1333W" << 51.5125 << -0.1333;
        QTest::newRow("date-line") << "0,180" << 0.0 << 180.0;
    }

    // Checks each spelling through both options that take a place. Only the parser runs here, so
    // m.png is not written.
    void wherePoints()
    {
        QFETCH(QString, where);
        QFETCH(double, lat);
        QFETCH(double, lon);
        const QByteArray text = where.toUtf8();
        for (const char *option : {"--centre", "--target"}) {
            // AA supplies the centre that is required when the option is --target. When it is
            // --centre, the option appears twice and the later value must win.
            const std::vector<std::string_view> args{"--centre", "AA", option, text.constData(), "--output", "m.png"};
            mapcli::MapRequest request;
            bool usage = false;
            const std::string problem = mapcli::ParseMapArguments(args, request, usage);
            QCOMPARE(problem, std::string());
            const GeoPoint got = std::string_view(option) == "--centre" ? request.options.centre : *request.options.target;
            // A tolerance is needed because sixtieths of a degree have no exact binary form; 1e-9
            // degrees is about a tenth of a millimetre on the ground.
            QVERIFY2(std::abs(got.Lat - lat) < 1e-9 && std::abs(got.Lon - lon) < 1e-9,
                     qPrintable(QStringLiteral("%1 %2: %3,%4").arg(option, where).arg(got.Lat, 0, 'f', 9).arg(got.Lon, 0, 'f', 9)));
        }
    }

    void utcTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("seconds"); // since 1970, UTC
        QTest::newRow("minutes-zulu") << "2026-06-21T12:00Z" << qint64(1782043200);
        QTest::newRow("seconds-blank") << "2026-06-21 12:00:30" << qint64(1782043230);
        // Twenty years before 1970, so the count is negative: 7305 days of 86400 seconds. A date
        // without a time means midnight.
        QTest::newRow("date-alone") << "1950-01-01" << qint64(-631152000);
        // 2100 is not a leap year, so this is the last second of February: 59 days after 1
        // January, less one second. The small z is accepted like the capital.
        QTest::newRow("leap-day") << "2100-02-28T23:59:59z" << qint64(4107542399);
    }

    void utcTimes()
    {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        const QByteArray bytes = text.toUtf8();
        // The views are built from C strings and do not own them, so bytes must outlive args.
        const std::vector<std::string_view> args{"--centre", "JO62", "--time", bytes.constData(), "-o", "m.svg"};
        mapcli::MapRequest request;
        bool usage = false;
        QCOMPARE(mapcli::ParseMapArguments(args, request, usage), std::string());
        // Compares the bare count, so it also requires the request's time to be kept in whole
        // seconds.
        QCOMPARE(static_cast<qint64>(request.options.time.time_since_epoch().count()), seconds);
    }

    // The message is a part of the expected text, not all of it. The hint follows when the command
    // line is put together wrongly, and is left out when an option has a value that it cannot
    // take.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hint"); // "Try 'gridmark-map --help'." follows
        const QStringList ok{"--centre", "JO62QM"};
        QTest::newRow("unknown-option") << (ok + QStringList{"--colour", "red"}) << "unknown option '--colour'" << true;
        QTest::newRow("stray-word") << (ok + QStringList{"JO62"}) << "unexpected argument 'JO62'" << true;
        QTest::newRow("value-missing") << (ok + QStringList{"--radius"}) << "--radius needs a value: KM" << true;
        // A word that is itself an option is not swallowed as the value of the one before it.
        QTest::newRow("option-for-value") << (ok + QStringList{"--target", "--grid"}) << "--target needs a value: WHERE"
                                          << true;
        QTest::newRow("flag-with-value") << (ok + QStringList{"--grid=yes"}) << "--grid takes no value" << true;
        QTest::newRow("no-centre") << QStringList{"--grid"} << "no --centre given" << true;
        QTest::newRow("no-output") << ok << "no --output given" << true;
        QTest::newRow("size-and-paper") << (ok + QStringList{"--size", "500", "--paper", "a4"})
                                        << "--size and --paper do not go together" << true;
        // The first two letters of a locator run from A to R, so Z cannot be one of them.
        QTest::newRow("bad-locator-letter") << QStringList{"--centre", "JZ62"}
                                            << "--centre" << false;
        QTest::newRow("odd-locator") << QStringList{"--centre", "JO6"} << "--centre" << false;
        // No --centre is given either: the bad value is reported ahead of the missing option.
        QTest::newRow("latitude-past-pole") << QStringList{"--target", "91,0"}
                                            << "--target latitude must be decimal degrees from -90 to 90" << false;
        QTest::newRow("radius-too-small") << (ok + QStringList{"--radius", "499"})
                                          << "--radius must be kilometres from 500 to 20015, got '499'" << false;
        // 1e4 would be 10000 and within the range, so it is the exponent notation that is refused.
        QTest::newRow("radius-not-a-number") << (ok + QStringList{"--radius", "1e4"}) << "--radius must be" << false;
        QTest::newRow("resolution") << (ok + QStringList{"--resolution", "full"})
                                    << "--resolution must be crude, low or intermediate, got 'full'" << false;
        // 2026 is not a leap year, so February ends on the 28th.
        QTest::newRow("no-such-day") << (ok + QStringList{"--time", "2026-02-29T10:00Z"}) << "--time must be" << false;
        QTest::newRow("hour-24") << (ok + QStringList{"--time", "2026-06-21T24:00"}) << "--time must be" << false;
        QTest::newRow("time-zone") << (ok + QStringList{"--time", "2026-06-21T12:00+02:00"}) << "--time must be"
                                   << false;
        // North is written as 0; the headings stop short of 360.
        QTest::newRow("beam-heading-360") << (ok + QStringList{"--beam", "360"}) << "--beam must be" << false;
        QTest::newRow("beam-width-0") << (ok + QStringList{"--beam", "90,0"}) << "--beam must be" << false;
        QTest::newRow("size-too-small") << (ok + QStringList{"--size", "199"})
                                        << "--size must be a whole number of pixels from 200 to 10000, got '199'"
                                        << false;
        // 800 alone would be in range; the sign makes it bad.
        QTest::newRow("size-signed") << (ok + QStringList{"--size", "+800"}) << "--size must be" << false;
        QTest::newRow("paper") << (ok + QStringList{"--paper", "a3"}) << "--paper must be a4 or letter, got 'a3'"
                               << false;
        QTest::newRow("format-from-name") << (ok + QStringList{"--output", "map.jpg"})
                                          << "--output must end in .png, .svg or .pdf, got 'map.jpg'" << false;
    }

    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QFETCH(bool, hint);
        QTemporaryDir work;
        QStringList all = args;
        // Rows without an output get a valid one, so that the fault they are about is the only one
        // in the command line.
        if (!args.contains(QLatin1String("--output")))
            all << QStringLiteral("--output") << work.filePath(QStringLiteral("map.png"));
        // "no-output" is about the output missing: give it none.
        if (QLatin1String(QTest::currentDataTag()) == QLatin1String("no-output"))
            all = args;
        const Run result = run(all);
        QCOMPARE(result.status, mapcli::ExitBadUsage);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.startsWith(QLatin1String("gridmark-map: ")), qPrintable(result.err));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.err.endsWith(QLatin1String("Try 'gridmark-map --help'.\n")), hint);
        // Counting the line ends makes sure that just one problem is reported, plus the hint where
        // it is due.
        QCOMPARE(result.err.count(QLatin1Char('\n')), hint ? 2 : 1);
        QCOMPARE(entries(work.path()), QStringList());
    }

    // Each path has an ending that the program knows, so the arguments pass and the failure comes
    // from the file system, with a status of its own.
    void unwritableOutput_data()
    {
        QTest::addColumn<QString>("output"); // under the work folder
        QTest::newRow("missing-folder") << "no-such-folder/map.png";
        QTest::newRow("folder-is-a-file") << "notes.txt/map.svg";
        QTest::newRow("output-is-a-folder") << "maps.pdf";
    }

    void unwritableOutput()
    {
        QFETCH(QString, output);
        QTemporaryDir work;
        QFile notes(work.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("maps.pdf")));
        // Taken after the obstacles are set up, so that anything the failed run adds or removes
        // shows as a difference.
        const QStringList before = entries(work.path());
        const QString path = work.filePath(output);
        const Run result = run({"--centre", "JO62QM", "--size", "300", "--output", path});
        QCOMPARE(result.status, mapcli::ExitIoFailure);
        QVERIFY2(result.err.startsWith(QStringLiteral("gridmark-map: cannot write '%1': ").arg(path)),
                 qPrintable(result.err));
        QCOMPARE(entries(work.path()), before);
        // The folder that stood in for the output is looked into as well, since an entry left
        // inside it would not show in the listing above.
        QCOMPARE(entries(work.filePath(QStringLiteral("maps.pdf"))), QStringList());
    }

    // A failed run leaves what was there before as it was.
    void failedRunKeepsEarlierMap()
    {
        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("map.png"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier map");
        earlier.close();
        // A radius of 5 is below the minimum of 500, so the run ends at its arguments, with a
        // valid output path already naming the earlier file.
        const Run result = run({"--centre", "JO62QM", "--radius", "5", "--output", path});
        QCOMPARE(result.status, mapcli::ExitBadUsage);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier map"));
        QCOMPARE(entries(work.path()), QStringList{QStringLiteral("map.png")});
    }

    void withAndWithoutCoastlines_data()
    {
        QTest::addColumn<bool>("empty"); // an empty folder instead of the installed data
        QTest::newRow("empty-folder") << true;
        QTest::newRow("installed") << false;
    }

    // Points the program at a folder of coastlines through the environment and draws the same
    // place twice: as SVG, whose text can be searched, and as PNG, whose pixels can be counted.
    void withAndWithoutCoastlines()
    {
        QFETCH(bool, empty);
        QTemporaryDir work;
        const QString dataFolder = empty ? work.filePath(QStringLiteral("empty")) : QStringLiteral("/usr/share/gmt-gshhg");
        if (empty)
            QVERIFY(QDir(work.path()).mkdir(QStringLiteral("empty")));
        else if (!QFile::exists(dataFolder + QStringLiteral("/binned_GSHHS_l.nc")))
            QSKIP("no coastlines installed (Debian package gmt-gshhg-low)");
        // The program runs in this process and so sees the variable set here. It must be set
        // before the runs and stay set for both.
        qputenv("GRIDMARK_GSHHG_DIR", dataFolder.toUtf8());
        const QString svg = work.filePath(QStringLiteral("map.svg"));
        const QString png = work.filePath(QStringLiteral("map.png"));
        const QStringList common{"--centre", "JO62QM", "--target", "PM95", "--grid", "--size", "500"};
        const Run vectors = run(common + QStringList{"--output", svg});
        const Run picture = run(common + QStringList{"--no-grey-line", "--output", png});
        // Removed before the first check, because a failing check returns and would leave the
        // variable to the tests that follow.
        qunsetenv("GRIDMARK_GSHHG_DIR");
        QCOMPARE(vectors.status, mapcli::ExitOk);
        QCOMPARE(picture.status, mapcli::ExitOk);
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The rest of the map is there either way: the title, the scale, the target.
        QVERIFY(text.contains(QLatin1String("JO62QM")));
        QVERIFY(text.contains(QStringLiteral("330\u00B0")));
        QVERIFY(text.contains(QLatin1String("To PM95")));
        // Works in both directions: the package is named when the folder is empty, and must not be
        // named when coastlines were found.
        QCOMPARE(text.contains(QLatin1String(maprender::CoastlinePackage)), empty);
        const QImage image(png);
        // The picture has 250000 pixels. Sea must cover more than 31250 of them; land stays below
        // 250 with the empty folder and exceeds 5000 with the installed data.
        QCOMPARE_GT(count(image, maprender::Style::Sea), 500L * 500 / 8);
        // The legend's swatch alone, or the continents.
        if (empty)
            QCOMPARE_LT(count(image, maprender::Style::Land), 500L * 500 / 1000);
        else
            QCOMPARE_GT(count(image, maprender::Style::Land), 500L * 500 / 50);
    }

    // The program itself ends as soon as its file is in place, without
    // tidying up: the file it leaves and its status are those of a run that
    // returns, and a failure still says why.
    void ownProcessEndsAsARunThatReturns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("png-written") << "map.png" << mapcli::ExitOk;
        QTest::newRow("folder-missing") << "missing/map.png" << mapcli::ExitIoFailure;
    }

    // Runs the same arguments once through the function and once as a separate program, then
    // compares status, messages and the bytes of the two files.
    void ownProcessEndsAsARunThatReturns()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QTemporaryDir work;
        // The time is fixed so that both runs draw the same moment; the files could not be
        // compared byte for byte otherwise. The list ends with --output, and each run appends its
        // own path as the value.
        const QStringList common{"--centre", "JO62QM", "--target", "PM95", "--size", "400", "--time",
                                 "2026-06-21T12:00Z", "--output"};
        const QString inProcess = work.filePath(QStringLiteral("in-process-") + name);
        // For missing/map.png the prefix lands on the folder, giving own-process-missing/map.png,
        // and that folder does not exist either.
        const QString ownProcess = work.filePath(QStringLiteral("own-process-") + name);
        const Run returned = run(common + QStringList{inProcess});
        QCOMPARE(returned.status, status);

        QProcess program;
        program.start(QStringLiteral(GRIDMARK_MAP_PROGRAM), common + QStringList{ownProcess});
        // False when the program did not start or is still running after 30 seconds.
        QVERIFY(program.waitForFinished(30000));
        // Checked first, as an exit code means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        if (status != mapcli::ExitOk) {
            QVERIFY2(err.startsWith(QLatin1String("gridmark-map: cannot write")), qPrintable(err));
            QVERIFY(!QFile::exists(ownProcess));
            return;
        }
        QCOMPARE(err, QString());
        QFile mine(inProcess), theirs(ownProcess);
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        const QByteArray expected = mine.readAll();
        // Two empty files would be equal too; the size rules that out.
        QCOMPARE_GT(expected.size(), 1000);
        QVERIFY2(theirs.readAll() == expected, "the process wrote another file than the run in-process");
        // Looks for the prefix anywhere in a name, so a temporary named after the output would be
        // found beside it. The in-process file does not contain the prefix.
        QCOMPARE(entries(QFileInfo(ownProcess).path()).filter(QStringLiteral("own-process-")),
                 QStringList{QFileInfo(ownProcess).fileName()});
    }
};

// The PDF pages through poppler's reader, apart: without it they are
// skipped, the rest not.
class MapPdfTest : public QObject {
    Q_OBJECT

public:
    // Read by main after the tests have run, since the result of qExec does not tell a skipped
    // test from a passed one.
    bool skipped() const { return skipped_; }

private Q_SLOTS:
    void pdfPages_data()
    {
        QTest::addColumn<QStringList>("size");
        QTest::addColumn<QString>("pageSize"); // as pdfinfo names it
        // Points are 72 to the inch: 210 / 25.4 * 72 is about 595 and 297 / 25.4 * 72 about 842.
        QTest::newRow("a4") << QStringList{"--paper", "a4"} << "595 x 842 pts (A4)";
        QTest::newRow("letter") << QStringList{"--paper=letter"} << "612 x 792 pts (letter)";
        // Pixels count as 96 to the inch here, so 480 of them are 5 inches, or 360 points.
        QTest::newRow("square-480-pixels") << QStringList{"--size", "480"} << "360 x 360 pts";
    }

    void pdfPages()
    {
        QFETCH(QStringList, size);
        QFETCH(QString, pageSize);
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdfinfo.isEmpty()) {
            // Set before QSKIP, which returns from the slot.
            skipped_ = true;
            QSKIP("pdfinfo not found (Debian package poppler-utils)");
        }
        QTemporaryDir work;
        const QString path = work.filePath(QStringLiteral("map.pdf"));
        const Run result = run(QStringList{"--centre", "-33.92,18.42", "--output", path} + size);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.status, mapcli::ExitOk);
        QProcess info;
        info.start(pdfinfo, {path});
        QVERIFY(info.waitForFinished(30000));
        const QString report = QString::fromUtf8(info.readAllStandardOutput());
        QCOMPARE(info.exitCode(), 0);
        // With the multiline option, ^ and $ match at each line of the report and not only at its
        // two ends. The $ also keeps 1 from matching 10 or 12.
        QVERIFY2(report.contains(QRegularExpression(QStringLiteral("^Pages: +1$"),
                                                    QRegularExpression::MultilineOption)),
                 qPrintable(report));
        // The size is escaped because the brackets in (A4) would otherwise form a group and not
        // match themselves. The $ means that the square page must carry no paper name.
        QVERIFY2(report.contains(QRegularExpression(
                     QStringLiteral("^Page size: +%1$").arg(QRegularExpression::escape(pageSize)),
                     QRegularExpression::MultilineOption)),
                 qPrintable(report));
    }

private:
    bool skipped_ = false;
};

// "-pdf" first runs the PDF pages alone.
int main(int argc, char *argv[])
{
    // Fonts and text drawing in Qt need this object, so it is made before a test draws and
    // outlives them all.
    QGuiApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "-pdf") {
        // Drops -pdf, which Qt Test does not know: the program name moves up one place and the
        // list is passed from there. For example, test -pdf -v2 arrives as test -v2.
        argv[1] = argv[0];
        MapPdfTest test;
        const int failed = QTest::qExec(&test, argc - 1, argv + 1);
        // qExec returns the number of failures, and a skip is not one. A real failure keeps its
        // own number; the skip code is returned only when nothing failed.
        return failed == 0 && test.skipped() ? SkipCode : failed;
    }
    MapProgramTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "map_program_test.moc"
