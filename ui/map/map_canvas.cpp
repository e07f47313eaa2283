// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_canvas.h"

#include "maprender/map_style.h"
#include "projection/azimuthal_equidistant.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace gridmark {
namespace {

constexpr int CrossHairStep = 4;       // pixels a key press moves the cross-hair
constexpr int CrossHairLongStep = 32;  // with Shift
constexpr int WheelNotch = 120;        // Qt's eighths of a degree in one notch

// QPainter on a QImage is free to run on any thread.
QImage paintedPicture(maprender::MapRenderer &renderer, const MapPicture &picture, QSize pixels, qreal ratio,
                      const QRectF &area)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintMapPicture(painter, area, renderer, picture);
    return image;
}

} // namespace

MapCanvas::MapCanvas(maprender::MapRenderer &renderer, QWidget *parent) : QWidget(parent), renderer_(renderer)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Painted whole from the picture; nothing of the palette shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Great-circle map"));
    // One picture at a time: the renderer keeps one projection.
    pool_.setMaxThreadCount(1);
    renderTimer_.setSingleShot(true);
    connect(&renderTimer_, &QTimer::timeout, this, &MapCanvas::renderAside);
}

MapCanvas::~MapCanvas() { waitForRender(); }

void MapCanvas::waitForRender() { pool_.waitForDone(); }

void MapCanvas::setPicture(const MapPicture &picture)
{
    if (picture.options == picture_.options && picture.view == picture_.view)
        return;
    picture_ = picture;
    ++generation_;
    stale_ = true;
    // At the next turn of the event loop, so that the changes one step
    // makes go out as one picture.
    if (!renderTimer_.isActive())
        renderTimer_.start(0);
}

void MapCanvas::renderAside()
{
    if (busy_) {
        // The newest picture follows the one on its way.
        again_ = true;
        return;
    }
    busy_ = true;
    again_ = false;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const QRectF area(rect());
    const MapPicture picture = picture_;
    const quint64 generation = generation_;
    pool_.start([this, ratio, pixels, area, picture, generation] {
        QImage image = paintedPicture(renderer_, picture, pixels, ratio, area);
        // Dropped by Qt when the canvas is gone; the canvas waits for this
        // job before it goes.
        QMetaObject::invokeMethod(
            this, [this, image = std::move(image), generation] { rendered(image, generation); },
            Qt::QueuedConnection);
    });
}

void MapCanvas::rendered(const QImage &image, quint64 generation)
{
    busy_ = false;
    const qreal ratio = devicePixelRatioF();
    // A resize in the meantime has drawn its own.
    if (image.size() == (QSizeF(size()) * ratio).toSize() && image.devicePixelRatio() == ratio) {
        image_ = image;
        if (generation == generation_)
            stale_ = false;
        update();
    }
    if (again_ || generation != generation_)
        renderAside();
}

void MapCanvas::render()
{
    waitForRender();
    image_ = paintedPicture(renderer_, picture_, (QSizeF(size()) * devicePixelRatioF()).toSize(), devicePixelRatioF(),
                            QRectF(rect()));
    stale_ = false;
}

maprender::MapLayout MapCanvas::layout() const { return MapPictureLayout(QRectF(rect()), picture_); }

std::optional<QPointF> MapCanvas::pointOf(GeoPoint point) const
{
    const projection::AzimuthalEquidistant projection(picture_.options.centre);
    const projection::MapPoint at = projection.Forward(point);
    if (std::hypot(at.X, at.Y) > maprender::ClampedRadiusKm(picture_.options.radiusKm))
        return std::nullopt;
    return layout().toDevice({at.X, at.Y});
}

QPointF MapCanvas::placeOf(double lat, double lon) const
{
    return pointOf({lat, lon}).value_or(QPointF(qQNaN(), qQNaN()));
}

std::optional<GeoPoint> MapCanvas::pointAt(QPointF at) const
{
    const maprender::MapLayout l = layout();
    const double x = (at.x() - l.discCentre.x()) / l.unitsPerKm;
    const double y = (l.discCentre.y() - at.y()) / l.unitsPerKm;
    if (std::hypot(x, y) > maprender::ClampedRadiusKm(picture_.options.radiusKm))
        return std::nullopt;
    return projection::AzimuthalEquidistant(picture_.options.centre).Inverse({x, y});
}

std::optional<GeoPoint> MapCanvas::crossHair() const
{
    if (!crossHair_)
        return std::nullopt;
    return pointAt(layout().discCentre + *crossHair_);
}

void MapCanvas::resizeEvent(QResizeEvent *event)
{
    // Drawn again at the next paint, at once: the disc must fit the window.
    image_ = QImage();
    QWidget::resizeEvent(event);
}

void MapCanvas::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (image_.isNull() || image_.size() != (QSizeF(size()) * ratio).toSize() || image_.devicePixelRatio() != ratio)
        render();
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image_);
    if (crossHair_) {
        const QPointF at = layout().discCentre + *crossHair_;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(maprender::Style::Rim, 1.5));
        const double arm = 10;
        painter.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
        painter.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
    }
    if (hasFocus()) {
        painter.setPen(QPen(maprender::Style::Rim, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1.5, -1.5));
    }
}

void MapCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (const std::optional<GeoPoint> at = pointAt(event->position()))
        Q_EMIT hovered(at->Lat, at->Lon);
    else
        Q_EMIT leftTheDisc();
}

void MapCanvas::leaveEvent(QEvent *event)
{
    Q_EMIT leftTheDisc();
    QWidget::leaveEvent(event);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        point(event->position());
}

void MapCanvas::point(QPointF at)
{
    if (const std::optional<GeoPoint> there = pointAt(at))
        Q_EMIT chosen(there->Lat, there->Lon);
}

void MapCanvas::wheelEvent(QWheelEvent *event)
{
    // Fine-grained wheels and touch pads send parts of a notch.
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / WheelNotch;
    wheelRest_ -= steps * WheelNotch;
    if (steps != 0)
        Q_EMIT zoomed(steps);
    event->accept();
}

void MapCanvas::moveCrossHair(int dx, int dy)
{
    const QPointF moved = crossHair_.value_or(QPointF()) + QPointF(dx, dy);
    // Kept on the disc, where every point has a place on the Earth.
    const double radius = layout().discRadius;
    const double length = std::hypot(moved.x(), moved.y());
    crossHair_ = length > radius ? moved * (radius / length) : moved;
    if (const std::optional<GeoPoint> at = crossHair())
        Q_EMIT hovered(at->Lat, at->Lon);
    update();
}

void MapCanvas::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? CrossHairLongStep : CrossHairStep;
    switch (event->key()) {
    case Qt::Key_Left: moveCrossHair(-step, 0); return;
    case Qt::Key_Right: moveCrossHair(step, 0); return;
    case Qt::Key_Up: moveCrossHair(0, -step); return;
    case Qt::Key_Down: moveCrossHair(0, step); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (crossHair_)
            point(layout().discCentre + *crossHair_);
        return;
    case Qt::Key_Escape:
        if (crossHair_) {
            crossHair_.reset();
            update();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace gridmark
