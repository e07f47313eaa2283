// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/geo_point.h"
#include "ui/map/map_picture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointF>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace gridmark {

// The painted map. The picture is drawn once for each thing it shows and
// kept, so hovering, the cross-hair and the window's expose events only
// copy it; the renderer keeps the projection while the centre stays.
class MapCanvas : public QWidget {
    Q_OBJECT
    // Whether what is on the screen is the picture last asked for: a new
    // one follows a moment later while the dials move fast.
    Q_PROPERTY(bool upToDate READ upToDate)
    Q_PROPERTY(bool crossHairShown READ crossHairShown)

public:
    MapCanvas(maprender::MapRenderer &renderer, QWidget *parent = nullptr);
    ~MapCanvas() override;

    // A picture is drawn on a thread of its own, so that nothing the
    // window does waits for it. Whoever else uses the renderer waits here
    // first; no new picture starts until the event loop turns.
    void waitForRender();

    void setPicture(const MapPicture &picture);
    const MapPicture &picture() const { return picture_; }

    // Where a point of the Earth lies on the widget (logical pixels), or
    // nothing when it is off the disc.
    std::optional<QPointF> pointOf(GeoPoint point) const;
    // The point of the Earth under a widget point, or nothing off the disc.
    std::optional<GeoPoint> pointAt(QPointF at) const;
    // The same for a caller that holds only the widget (a test, through
    // the meta-object): a point off the disc comes back as NaNs.
    Q_INVOKABLE QPointF placeOf(double lat, double lon) const;

    // The keyboard's cross-hair, where it stands, or nothing while unused.
    std::optional<GeoPoint> crossHair() const;
    bool crossHairShown() const { return crossHair_.has_value(); }

    bool upToDate() const { return !stale_; }

    QSize sizeHint() const override { return {640, 640}; }
    QSize minimumSizeHint() const override { return {240, 240}; }

Q_SIGNALS:
    // Over the disc, or nothing when the pointer left it.
    void hovered(double lat, double lon);
    void leftTheDisc();
    void chosen(double lat, double lon);
    // Positive steps zoom in.
    void zoomed(int steps);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    maprender::MapLayout layout() const;
    // A picture drawn on the worker thread, and its arrival.
    void renderAside();
    void rendered(const QImage &image, quint64 generation);
    // At once, on this thread: the first paint and a new size.
    void render();
    void moveCrossHair(int dx, int dy);
    void point(QPointF at);

    maprender::MapRenderer &renderer_;
    MapPicture picture_;
    QImage image_;
    bool stale_ = true;
    // Each picture takes some milliseconds to draw (about 30 at 720 x 760),
    // off the event loop; while one is drawn the changes wait, and only the
    // newest goes next.
    QTimer renderTimer_;
    QThreadPool pool_;
    quint64 generation_ = 0;
    bool busy_ = false;
    bool again_ = false;
    // In widget pixels from the disc's centre, so it stays put while the
    // target moves and goes with the disc when the window is resized.
    std::optional<QPointF> crossHair_;
    int wheelRest_ = 0;
};

} // namespace gridmark
