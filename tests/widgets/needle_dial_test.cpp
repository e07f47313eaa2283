// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/colours.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/twips.h"

#include "tests/support/qt_helpers.h"

#include <QApplication>
#include <QDir>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

using gridmark::NeedleDial;

namespace {

enum class Look { Compass, Rotator };
// What a folder holds under the picture's name.
enum class Holds { Nothing, Picture, BrokenFile };
// Which of a picture's two faces are on disk.
enum class Faces { Both, PlainOnly, DenseOnly };
enum class Outcome { Loaded, KeepsOld };

// The two looks of the main window's bearing dial.
void applyCompass(NeedleDial &dial)
{
    dial.setNeedleStyle(NeedleDial::FullCircle);
    dial.resize(gridmark::twipsSize(615, 500));      // 41 x 33
    dial.setInnerMargins(1, 1, 1, 1);
    dial.setMaximum(359);
}

void applyRotator(NeedleDial &dial)
{
    dial.setNeedleStyle(NeedleDial::HalfCircle);
    dial.resize(gridmark::twipsSize(1095, 725));     // 73 x 48
    dial.setInnerMargins(1, 0, 0, 25);
    dial.setMaximum(360);
}

void applyLook(NeedleDial &dial, Look look)
{
    look == Look::Rotator ? applyRotator(dial) : applyCompass(dial);
}

QImage plainPicture(int side, const QColor &colour)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A dial in a look on a plain white face, so that only the needles draw ink.
bool onWhite(NeedleDial &dial, Look look)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("white.bmp");
    applyLook(dial, look);
    return folder.isValid() && plainPicture(8, Qt::white).save(folder.filePath(name)) &&
           dial.loadPicture(name, {folder.path()});
}

bool isDark(const QImage &image, const QPointF &at)
{
    return colourAt(image, at).lightness() < 128;
}

// Runs the test body with the working directory in a temporary folder,
// putting the old one back afterwards.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString &path)
        : old_(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingDirectory() { QDir::setCurrent(old_); }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    QString old_;
};

} // namespace

class NeedleDialTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void needleGeometry_data();
    void needleGeometry();
    void needleIsDrawnWhereItPoints_data();
    void needleIsDrawnWhereItPoints();
    void valueStaysInRange();
    void settersRaiseOnlyOnChange();
    void antennaIsDrawnWhereItPoints_data();
    void antennaIsDrawnWhereItPoints();
    void antennaStaysInRangeAndGoes();
    void settingsAreProperties_data();
    void settingsAreProperties();
    void styleIsAnEnumOfTheDocumentedNumbers();
    void looks_data();
    void looks();
    void builtInPicture();
    void pictureLookup_data();
    void pictureLookup();
    void pictureOfAnotherKindThanItsSuffix_data();
    void pictureOfAnotherKindThanItsSuffix();
    void densePictureName_data();
    void densePictureName();
    void denseFaceBesideThePicture_data();
    void denseFaceBesideThePicture();
};

void NeedleDialTest::needleGeometry_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("pivot");
    QTest::addColumn<QPointF>("tip");

    // Compass: needle area 39 x 31 from (1, 1); reach 15.5.
    const QPointF centre(20.5, 16.5);
    QTest::newRow("compass-0-left") << Look::Compass << 0 << 180.0 << centre << centre + QPointF(-15.5, 0);
    QTest::newRow("compass-90-up") << Look::Compass << 90 << 90.0 << centre << centre + QPointF(0, -15.5);
    QTest::newRow("compass-180-right") << Look::Compass << 180 << 0.0 << centre << centre + QPointF(15.5, 0);
    QTest::newRow("compass-270-down") << Look::Compass << 270 << -90.0 << centre << centre + QPointF(0, 15.5);
    QTest::newRow("compass-359-just-below-left") << Look::Compass << 359 << -179.0 << centre
                                                 << centre + QPointF(-15.5 * std::cos(M_PI / 180), 15.5 * std::sin(M_PI / 180));

    // Rotator: needle area 72 x 23 from (1, 0); pivot 25 above the bottom; reach 23.
    const QPointF base(37, 23);
    const double r = 23 * M_SQRT1_2;
    QTest::newRow("rotator-0-left") << Look::Rotator << 0 << 180.0 << base << base + QPointF(-23, 0);
    QTest::newRow("rotator-90-up-left") << Look::Rotator << 90 << 135.0 << base << base + QPointF(-r, -r);
    QTest::newRow("rotator-180-up") << Look::Rotator << 180 << 90.0 << base << base + QPointF(0, -23);
    QTest::newRow("rotator-270-up-right") << Look::Rotator << 270 << 45.0 << base << base + QPointF(r, -r);
    QTest::newRow("rotator-360-right") << Look::Rotator << 360 << 0.0 << base << base + QPointF(23, 0);
    // Half a degree per unit: an odd value points between two whole degrees.
    const auto rotatorTip = [&](double degrees) {
        return base + QPointF(23 * std::cos(degrees * M_PI / 180), -23 * std::sin(degrees * M_PI / 180));
    };
    QTest::newRow("rotator-1-half-degree-off-left") << Look::Rotator << 1 << 179.5 << base << rotatorTip(179.5);
    QTest::newRow("rotator-181-half-degree-past-up") << Look::Rotator << 181 << 89.5 << base << rotatorTip(89.5);
    QTest::newRow("rotator-359-half-degree-off-right") << Look::Rotator << 359 << 0.5 << base << rotatorTip(0.5);
}

void NeedleDialTest::needleGeometry()
{
    QFETCH(Look, look);
    QFETCH(int, value);
    QFETCH(double, angle);
    QFETCH(QPointF, pivot);
    QFETCH(QPointF, tip);

    NeedleDial dial;
    applyLook(dial, look);
    dial.setValue(value);

    QCOMPARE(dial.value(), value);
    QCOMPARE(dial.needleAngle(), angle);
    QCOMPARE(dial.pivot(), pivot);
    QCOMPARE_LT(QLineF(dial.needleTip(), tip).length(), 1e-9);
}

void NeedleDialTest::needleIsDrawnWhereItPoints_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPointF>("direction");   // unit vector on screen

    QTest::newRow("compass-up") << Look::Compass << 90 << QPointF(0, -1);
    QTest::newRow("compass-right") << Look::Compass << 180 << QPointF(1, 0);
    QTest::newRow("compass-left") << Look::Compass << 0 << QPointF(-1, 0);
    QTest::newRow("rotator-up") << Look::Rotator << 180 << QPointF(0, -1);
    QTest::newRow("rotator-left") << Look::Rotator << 0 << QPointF(-1, 0);
}

void NeedleDialTest::needleIsDrawnWhereItPoints()
{
    QFETCH(Look, look);
    QFETCH(int, value);
    QFETCH(QPointF, direction);

    NeedleDial dial;
    QVERIFY(onWhite(dial, look));
    dial.setValue(value);

    const QImage image = dial.grab().toImage();
    const QPointF pivot = dial.pivot();
    const double reach = dial.needleLength();
    const QPointF across(-direction.y(), direction.x());

    QVERIFY(isDark(image, pivot + direction * reach * 0.6));
    QVERIFY(isDark(image, pivot + direction * reach * 0.3));
    // Nothing drawn away from the needle.
    QVERIFY(!isDark(image, pivot - direction * reach * 0.6));
    QVERIFY(!isDark(image, pivot + across * reach * 0.6));
}

void NeedleDialTest::valueStaysInRange()
{
    NeedleDial dial;
    applyRotator(dial);
    dial.setValue(360);
    QSignalSpy changed(&dial, &NeedleDial::valueChanged);

    applyCompass(dial);   // maximum 359 below the value
    QCOMPARE(dial.value(), 359);
    QCOMPARE(changed.count(), 1);

    dial.setValue(500);
    QCOMPARE(dial.value(), 359);
    dial.setValue(-5);
    QCOMPARE(dial.value(), 0);
}

void NeedleDialTest::settersRaiseOnlyOnChange()
{
    NeedleDial dial;
    QSignalSpy changed(&dial, &NeedleDial::valueChanged);

    dial.setValue(90);
    dial.setValue(90);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 90);

    dial.setMaximum(360);   // above the value: the value stays
    QCOMPARE(dial.value(), 90);
    QCOMPARE(changed.count(), 1);
}

void NeedleDialTest::antennaIsDrawnWhereItPoints_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("antenna");
    QTest::addColumn<QPointF>("needleDirection");    // unit vectors on screen
    QTest::addColumn<QPointF>("antennaDirection");

    QTest::newRow("compass-bearing-up-antenna-right") << Look::Compass << 90 << 180 << QPointF(0, -1) << QPointF(1, 0);
    QTest::newRow("compass-bearing-left-antenna-down") << Look::Compass << 0 << 270 << QPointF(-1, 0) << QPointF(0, 1);
    QTest::newRow("rotator-bearing-up-antenna-left") << Look::Rotator << 180 << 0 << QPointF(0, -1) << QPointF(-1, 0);
    QTest::newRow("rotator-bearing-left-antenna-up") << Look::Rotator << 0 << 180 << QPointF(-1, 0) << QPointF(0, -1);
}

// A second needle, thinner and blue, where the antenna points; the
// bearing's needle stays as it was, and without an antenna nothing blue is
// drawn at all.
void NeedleDialTest::antennaIsDrawnWhereItPoints()
{
    QFETCH(Look, look);
    QFETCH(int, value);
    QFETCH(int, antenna);
    QFETCH(QPointF, needleDirection);
    QFETCH(QPointF, antennaDirection);

    NeedleDial dial;
    QVERIFY(onWhite(dial, look));
    dial.setValue(value);
    // Clearly bluer than grey, also where smoothing spreads the line over
    // two rows of pixels.
    const auto blue = [](const QColor &c) { return c.blue() - std::max(c.red(), c.green()) > 80; };
    const auto anyBlue = [&](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (blue(image.pixelColor(x, y)))
                    return true;
        return false;
    };
    QVERIFY(!anyBlue(dial.grab().toImage()));

    dial.setAntenna(antenna);
    const QImage image = dial.grab().toImage();
    const QPointF pivot = dial.pivot();
    const double reach = dial.needleLength();
    QCOMPARE_LT(QLineF(dial.antennaTip(), pivot + antennaDirection * reach).length(), 1e-9);
    for (const double along : {0.4, 0.7})
        QVERIFY2(blue(colourAt(image, pivot + antennaDirection * reach * along)), qPrintable(QString::number(along)));
    QVERIFY(isDark(image, pivot + needleDirection * reach * 0.6));
    QVERIFY(!blue(colourAt(image, pivot + needleDirection * reach * 0.6)));
    // Thinner than the bearing's needle: across it, fewer pixels take its colour.
    const QPointF across(-antennaDirection.y(), antennaDirection.x());
    const QPointF middle = pivot + antennaDirection * reach * 0.6;
    QVERIFY(!blue(colourAt(image, middle + across * 1.5)));
    QVERIFY(!blue(colourAt(image, middle - across * 1.5)));

    dial.clearAntenna();
    QVERIFY(!anyBlue(dial.grab().toImage()));
}

void NeedleDialTest::antennaStaysInRangeAndGoes()
{
    NeedleDial dial;
    applyRotator(dial);
    QCOMPARE(dial.antenna(), std::nullopt);
    QSignalSpy changed(&dial, &NeedleDial::antennaChanged);

    dial.setAntenna(500);
    QCOMPARE(dial.antenna(), std::optional<int>(360));
    dial.setAntenna(-5);
    QCOMPARE(dial.antenna(), std::optional<int>(0));
    dial.setAntenna(360);
    applyCompass(dial);   // maximum 359 below the antenna
    QCOMPARE(dial.antenna(), std::optional<int>(359));
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.back().at(0).value<std::optional<int>>(), std::optional<int>(359));

    dial.clearAntenna();
    dial.clearAntenna();
    QCOMPARE(dial.antenna(), std::nullopt);
    QCOMPARE(changed.count(), 5);
    QCOMPARE(changed.back().at(0).value<std::optional<int>>(), std::nullopt);
    // The bearing's needle is untouched by all of it.
    QCOMPARE(dial.value(), 0);
}

void NeedleDialTest::settingsAreProperties_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");

    QTest::newRow("value") << QByteArray("value") << QVariant(90);
    QTest::newRow("maximum") << QByteArray("maximum") << QVariant(200);
    QTest::newRow("needle-style") << QByteArray("needleStyle") << QVariant::fromValue(NeedleDial::HalfCircle);
    QTest::newRow("inner-margins") << QByteArray("innerMargins") << QVariant::fromValue(QMargins(1, 0, 0, 25));
    QTest::newRow("background-colour") << QByteArray("backgroundColour") << QVariant::fromValue(QColor(Qt::red));
    QTest::newRow("antenna") << QByteArray("antenna") << QVariant::fromValue(std::optional<int>(137));
}

// Through the meta-object, as a designer or a script sets them: each reads
// back what was written and announces a change once, and only a change.
void NeedleDialTest::settingsAreProperties()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);

    NeedleDial dial;
    const QMetaObject &meta = NeedleDial::staticMetaObject;
    const QMetaProperty metaProperty = meta.property(meta.indexOfProperty(property.constData()));
    QVERIFY2(metaProperty.isValid(), property.constData());
    QVERIFY2(metaProperty.hasNotifySignal(), property.constData());
    QSignalSpy notified(&dial, metaProperty.notifySignal());
    QVERIFY(notified.isValid());
    QCOMPARE_NE(dial.property(property.constData()), changed);

    QVERIFY(dial.setProperty(property.constData(), changed));
    QCOMPARE(dial.property(property.constData()), changed);
    QCOMPARE(notified.count(), 1);
    QCOMPARE(notified.at(0).at(0), changed);

    QVERIFY(dial.setProperty(property.constData(), changed));
    QCOMPARE(notified.count(), 1);
}

void NeedleDialTest::styleIsAnEnumOfTheDocumentedNumbers()
{
    // The dial's own setting must not hide the widget's QStyle.
    static_assert(std::is_same_v<decltype(std::declval<NeedleDial &>().style()), QStyle *>);

    const QMetaEnum style = QMetaEnum::fromType<NeedleDial::Style>();
    QVERIFY(style.isValid());
    QCOMPARE(style.keyToValue("HalfCircle"), 2);
    QCOMPARE(style.keyToValue("FullCircle"), 3);
}

void NeedleDialTest::looks_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QSize>("size");

    QTest::newRow("compass") << Look::Compass << int(NeedleDial::FullCircle) << 359 << QMargins(1, 1, 1, 1)
                             << QSize(41, 33);
    QTest::newRow("rotator") << Look::Rotator << int(NeedleDial::HalfCircle) << 360 << QMargins(1, 0, 0, 25)
                             << QSize(73, 48);
}

// A dial is made in the compass look; a look sets the settings and the size
// it names, and the dial then asks for that size.
void NeedleDialTest::looks()
{
    QFETCH(Look, look);
    QFETCH(int, style);
    QFETCH(int, maximum);
    QFETCH(QMargins, margins);
    QFETCH(QSize, size);

    NeedleDial dial;
    QCOMPARE(dial.needleStyle(), NeedleDial::FullCircle);
    QCOMPARE(dial.maximum(), 359);
    QCOMPARE(dial.innerMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(dial.sizeHint(), QSize(41, 33));

    // From the other look, so that every setting changes.
    dial.setLook(look == Look::Compass ? gridmark::RotatorLook : gridmark::CompassLook);
    dial.setLook(look == Look::Compass ? gridmark::CompassLook : gridmark::RotatorLook);
    QCOMPARE(int(dial.needleStyle()), style);
    QCOMPARE(dial.maximum(), maximum);
    QCOMPARE(dial.innerMargins(), margins);
    QCOMPARE(dial.size(), size);
    QCOMPARE(dial.sizeHint(), size);
}

void NeedleDialTest::builtInPicture()
{
    NeedleDial dial;
    const QImage &face = dial.picture();

    QCOMPARE(face.size(), QSize(32, 32));
    QCOMPARE(QColor(face.pixel(0, 0)), QColor(Qt::white));
    QCOMPARE(QColor(face.pixel(31, 31)), QColor(Qt::white));
    const QColor hub(face.pixel(16, 16));
    QCOMPARE_LT(hub.lightness(), 60);
    const QColor disc(face.pixel(10, 16));
    QCOMPARE_LT(qAbs(disc.red() - disc.green()), 16);
    QCOMPARE_GT(disc.lightness(), 120);
    QCOMPARE_LT(disc.lightness(), 230);
    const QColor rim(face.pixel(16, 1));
    QCOMPARE_GT(rim.red(), rim.green() + 40);
    QCOMPARE_GT(rim.red(), rim.blue() + 40);
    QCOMPARE(dial.backgroundColour(), gridmark::LightYellow);
}

void NeedleDialTest::pictureLookup_data()
{
    QTest::addColumn<Holds>("working");
    QTest::addColumn<Holds>("second");
    QTest::addColumn<QString>("firstFolder");
    QTest::addColumn<int>("expectedSide");    // 0: nothing loaded

    QTest::newRow("working-dir-first") << Holds::Picture << Holds::Picture << "" << 5;
    QTest::newRow("dot-is-working-dir") << Holds::Picture << Holds::Picture << "." << 5;
    QTest::newRow("second-folder-when-not-in-working-dir") << Holds::Nothing << Holds::Picture << "" << 7;
    QTest::newRow("unreadable-in-working-dir-falls-through") << Holds::BrokenFile << Holds::Picture << "" << 7;
    QTest::newRow("only-in-working-dir") << Holds::Picture << Holds::Nothing << "" << 5;
    QTest::newRow("nowhere-keeps-old-picture") << Holds::Nothing << Holds::Nothing << "" << 0;
    QTest::newRow("unreadable-everywhere-keeps-old-picture") << Holds::BrokenFile << Holds::Nothing << "" << 0;
}

void NeedleDialTest::pictureLookup()
{
    QFETCH(Holds, working);
    QFETCH(Holds, second);
    QFETCH(QString, firstFolder);
    QFETCH(int, expectedSide);

    QTemporaryDir workingDir;
    QTemporaryDir secondDir;
    QVERIFY(workingDir.isValid() && secondDir.isValid());
    const QString name = QStringLiteral("circyell.bmp");
    if (working == Holds::Picture)
        QVERIFY(plainPicture(5, Qt::red).save(workingDir.filePath(name)));
    if (working == Holds::BrokenFile) {
        QFile broken(workingDir.filePath(name));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM not really a picture");
    }
    if (second == Holds::Picture)
        QVERIFY(plainPicture(7, Qt::blue).save(secondDir.filePath(name)));

    WorkingDirectory cd(workingDir.path());
    NeedleDial dial;
    const QImage before = dial.picture();

    const bool loaded = dial.loadPicture(name, {firstFolder, secondDir.path()});

    QCOMPARE(loaded, expectedSide != 0);
    if (expectedSide == 0) {
        QCOMPARE(dial.picture(), before);
    } else {
        QCOMPARE(dial.picture().size(), QSize(expectedSide, expectedSide));
        QCOMPARE(QColor(dial.picture().pixel(0, 0)), expectedSide == 5 ? QColor(Qt::red) : QColor(Qt::blue));
    }
}

void NeedleDialTest::pictureOfAnotherKindThanItsSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format"); // what the file really holds

    QTest::newRow("bmp-as-bmp") << "face.bmp" << QByteArray("BMP");
    QTest::newRow("png-named-bmp") << "face.bmp" << QByteArray("PNG");
    QTest::newRow("bmp-named-png") << "face.png" << QByteArray("BMP");
    QTest::newRow("upper-case-suffix") << "FACE.BMP" << QByteArray("BMP");
    QTest::newRow("no-suffix") << "face" << QByteArray("BMP");
}

void NeedleDialTest::pictureOfAnotherKindThanItsSuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(plainPicture(6, Qt::magenta).save(folder.filePath(name), format.constData()));

    NeedleDial dial;
    QVERIFY(dial.loadPicture(name, {folder.path()}));
    QCOMPARE(dial.picture().size(), QSize(6, 6));
    QCOMPARE(dial.picture().pixelColor(0, 0), QColor(Qt::magenta));
}

void NeedleDialTest::densePictureName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dense");

    QTest::newRow("compass-face") << "circyell.bmp" << "circyell@2x.bmp";
    QTest::newRow("in-a-folder") << "faces/domeyell.bmp" << "faces/domeyell@2x.bmp";
    QTest::newRow("two-dots") << "dial.v2.bmp" << "dial.v2@2x.bmp";
    QTest::newRow("no-suffix") << "circyell" << "circyell@2x";
    QTest::newRow("dot-in-folder-only") << "faces.old/circyell" << "faces.old/circyell@2x";
    QTest::newRow("hidden-file") << ".face" << ".face@2x";
}

void NeedleDialTest::densePictureName()
{
    QFETCH(QString, name);
    QFETCH(QString, dense);
    QCOMPARE(gridmark::densePictureName(name), dense);
}

void NeedleDialTest::denseFaceBesideThePicture_data()
{
    QTest::addColumn<Faces>("faces");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QColor>("atOne");    // invalid: the old picture stays
    QTest::addColumn<QColor>("atTwo");

    QTest::newRow("both-faces") << Faces::Both << Outcome::Loaded << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("plain-only") << Faces::PlainOnly << Outcome::Loaded << QColor(Qt::red) << QColor(Qt::red);
    QTest::newRow("dense-only-is-not-the-named-picture") << Faces::DenseOnly << Outcome::KeepsOld << QColor() << QColor();
}

// a.bmp red and a@2x.bmp blue: the face drawn follows the screen's density,
// and the grab shows the one for the density this test runs at.
void NeedleDialTest::denseFaceBesideThePicture()
{
    QFETCH(Faces, faces);
    QFETCH(Outcome, outcome);
    QFETCH(QColor, atOne);
    QFETCH(QColor, atTwo);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const bool dense = faces != Faces::PlainOnly;
    if (faces != Faces::DenseOnly)
        QVERIFY(plainPicture(8, Qt::red).save(folder.filePath(QStringLiteral("a.bmp"))));
    if (dense)
        QVERIFY(plainPicture(16, Qt::blue).save(folder.filePath(QStringLiteral("a@2x.bmp"))));

    NeedleDial dial;
    applyCompass(dial);
    const QImage builtIn = dial.picture();
    QCOMPARE(dial.loadPicture(QStringLiteral("a.bmp"), {folder.path()}), outcome == Outcome::Loaded);

    if (outcome == Outcome::KeepsOld) {
        QCOMPARE(dial.pictureFor(1), builtIn);
        QCOMPARE(dial.pictureFor(2), builtIn);
        return;
    }
    QCOMPARE(dial.pictureFor(1).pixelColor(0, 0), atOne);
    QCOMPARE(dial.pictureFor(2).pixelColor(0, 0), atTwo);
    QCOMPARE(dial.pictureFor(2).devicePixelRatio(), dense ? 2.0 : 1.0);
    QCOMPARE(dial.picture().pixelColor(0, 0), QColor(Qt::red));

    const QImage grab = dial.grab().toImage();
    const QColor corner = grab.pixelColor(2, 2);
    QCOMPARE(corner, qApp->devicePixelRatio() > 1 ? atTwo : atOne);

    // The next look without a dense face must not keep the old one.
    QVERIFY(plainPicture(8, Qt::green).save(folder.filePath(QStringLiteral("b.bmp"))));
    QVERIFY(dial.loadPicture(QStringLiteral("b.bmp"), {folder.path()}));
    QCOMPARE(dial.pictureFor(2).pixelColor(0, 0), QColor(Qt::green));
}

QTEST_MAIN(NeedleDialTest)
#include "needle_dial_test.moc"
