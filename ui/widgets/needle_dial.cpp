// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/needle_dial.h"

#include "bitmap/plain_bitmap.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace gridmark {

namespace {

constexpr int BuiltInSize = 32;        // pixels, square
constexpr double NeedleWidth = 1.5;    // logical pixels
constexpr double AntennaWidth = 1.0;   // logical pixels: thinner, so both show where they cross

// A plain clock face: enough to show where the needle turns until a real
// picture is loaded. Drawn once, when first shown or asked for: at start-up
// the real picture usually comes first.
QImage drawBuiltInPicture()
{
    QImage image(BuiltInSize, BuiltInSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(BuiltInSize / 2.0, BuiltInSize / 2.0);

    painter.setPen(QPen(QColor(128, 0, 0), 2));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawEllipse(centre, 14.5, 14.5);

    painter.setPen(QPen(Qt::black, 1.2));
    for (int hour = 0; hour < 12; ++hour) {
        painter.save();
        painter.translate(centre);
        painter.rotate(30.0 * hour);
        painter.drawLine(QPointF(0, -12.5), QPointF(0, -9.5));
        painter.restore();
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, 2.0, 2.0);
    return image;
}

const QImage &builtInPicture()
{
    static const QImage picture = drawBuiltInPicture();
    return picture;
}

// Faces far larger than any dial are left to Qt's reader, which reads a
// file in pieces rather than whole.
constexpr qint64 LargestPlainFace = 4 << 20; // bytes

// A plain bitmap, as the faces beside the program are, is read from its
// bytes. Anything else goes to the handler the file's suffix names first:
// left to recognise the content, Qt loads every image plugin to ask it
// (milliseconds at start-up). Content of another kind than the suffix says
// still loads.
QImage readPicture(const QString &path)
{
    QImage image;
    const QFileInfo file(path);
    if (!file.isFile())
        return image;
    if (file.size() <= LargestPlainFace) {
        QFile bytes(path);
        if (bytes.open(QIODevice::ReadOnly)) {
            if (std::optional<QImage> plain = readPlainBitmap(bytes.readAll()))
                return *std::move(plain);
        }
    }
    QImageReader reader(path, file.suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (!reader.read(&image))
        image.load(path);
    return image;
}

} // namespace

NeedleDial::NeedleDial(QWidget *parent)
    : QWidget(parent)
    , maximum_(CompassLook.maximum)
    , style_(CompassLook.style)
    , margins_(CompassLook.margins)
    , lookSize_(twipsSize(CompassLook.widthTwips, CompassLook.heightTwips))
    , background_(LightYellow)
{
}

void NeedleDial::setValue(int value)
{
    value = std::clamp(value, 0, maximum_);
    if (value == value_)
        return;
    value_ = value;
    Q_EMIT valueChanged(value_);
    update();
}

void NeedleDial::setMaximum(int maximum)
{
    maximum = std::max(maximum, 0);
    if (maximum == maximum_)
        return;
    maximum_ = maximum;
    Q_EMIT maximumChanged(maximum_);
    // A needle beyond the new end is pulled back to it.
    if (value_ > maximum_) {
        value_ = maximum_;
        Q_EMIT valueChanged(value_);
    }
    if (antenna_ && *antenna_ > maximum_)
        setAntenna(maximum_);
    update();
}

void NeedleDial::setNeedleStyle(Style style)
{
    if (style == style_)
        return;
    style_ = style;
    Q_EMIT needleStyleChanged(style_);
    update();
}

void NeedleDial::setInnerMargins(const QMargins &margins)
{
    if (margins == margins_)
        return;
    margins_ = margins;
    Q_EMIT innerMarginsChanged(margins_);
    update();
}

void NeedleDial::setBackgroundColour(const QColor &colour)
{
    if (colour == background_)
        return;
    background_ = colour;
    Q_EMIT backgroundColourChanged(background_);
    update();
}

void NeedleDial::setAntenna(std::optional<int> antenna)
{
    if (antenna)
        antenna = std::clamp(*antenna, 0, maximum_);
    if (antenna == antenna_)
        return;
    antenna_ = antenna;
    Q_EMIT antennaChanged(antenna_);
    update();
}

void NeedleDial::setLook(const NeedleDialLook &look)
{
    setNeedleStyle(look.style);
    setInnerMargins(look.margins);
    setMaximum(look.maximum);
    const QSize size = twipsSize(look.widthTwips, look.heightTwips);
    if (size != lookSize_) {
        lookSize_ = size;
        updateGeometry();
    }
    resize(size);
}

bool NeedleDial::loadPicture(const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QDir dir = (folder.isEmpty() || folder == QLatin1String(".")) ? QDir::current() : QDir(folder);
        const QImage image = readPicture(dir.filePath(name));
        if (!image.isNull()) {
            picture_ = image;
            // Both faces are read now, so a move to another screen only
            // picks one at paint time and never reads a file.
            densePicture_ = readPicture(dir.filePath(densePictureName(name)));
            if (!densePicture_.isNull())
                densePicture_.setDevicePixelRatio(2);
            update();
            return true;
        }
    }
    return false;
}

const QImage &NeedleDial::picture() const
{
    return picture_.isNull() ? builtInPicture() : picture_;
}

const QImage &NeedleDial::pictureFor(qreal devicePixelRatio) const
{
    return devicePixelRatio > 1 && !densePicture_.isNull() ? densePicture_ : picture();
}

QString densePictureName(const QString &name)
{
    // The suffix is what follows the last dot of the file's own name; a
    // leading dot starts a name, not a suffix.
    const qsizetype slash = name.lastIndexOf(u'/');
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype at = dot > slash + 1 ? dot : name.size();
    return QString(name).insert(at, QLatin1String("@2x"));
}

QRectF NeedleDial::needleArea() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(margins_));
}

double NeedleDial::needleAngle() const
{
    return angleOf(value_);
}

double NeedleDial::antennaAngle() const
{
    return angleOf(antenna_.value_or(value_));
}

double NeedleDial::angleOf(int value) const
{
    double angle = style_ == HalfCircle ? 180.0 - value / 2.0 : 180.0 - value;
    angle = std::fmod(angle, 360.0);
    if (angle <= -180.0)
        angle += 360.0;
    else if (angle > 180.0)
        angle -= 360.0;
    return angle;
}

QPointF NeedleDial::pivot() const
{
    const QRectF area = needleArea();
    if (style_ == HalfCircle)
        return {area.center().x(), area.bottom()};
    return area.center();
}

double NeedleDial::needleLength() const
{
    const QRectF area = needleArea();
    const double length = style_ == HalfCircle ? std::min(area.width() / 2.0, area.height())
                                               : std::min(area.width(), area.height()) / 2.0;
    return std::max(length, 0.0);
}

QPointF NeedleDial::needleTip() const
{
    return tipAt(needleAngle());
}

QPointF NeedleDial::antennaTip() const
{
    return tipAt(antennaAngle());
}

QPointF NeedleDial::tipAt(double angle) const
{
    const double radians = qDegreesToRadians(angle);
    const double length = needleLength();
    // Screen y grows downwards, so "counter-clockwise" subtracts the sine.
    return pivot() + QPointF(length * std::cos(radians), -length * std::sin(radians));
}

QSize NeedleDial::sizeHint() const
{
    return lookSize_;
}

QSize NeedleDial::minimumSizeHint() const
{
    return {16, 16};
}

void NeedleDial::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);

    // Drawn into the logical rectangle, the painter scales from the
    // picture's own pixels straight to device pixels, so a dense screen
    // gets one smooth resampling and no blocky doubling.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), pictureFor(devicePixelRatioF()));

    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, NeedleWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(pivot(), needleTip());

    // Over the bearing's needle: where the two agree, the antenna's shows
    // as a blue core inside the black.
    if (antenna_) {
        QPen antennaPen(ResultBlue, AntennaWidth);
        antennaPen.setCapStyle(Qt::RoundCap);
        painter.setPen(antennaPen);
        painter.drawLine(pivot(), antennaTip());
    }
}

} // namespace gridmark
