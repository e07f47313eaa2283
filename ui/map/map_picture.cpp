// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

#include "ui/map/map_picture.h"

#include "core/angle_text.h"
#include "core/locator.h"
#include "core/position.h"
#include "maprender/map_style.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace gridmark {
namespace {

// The renderer's own proportions for its labels, so our line reads as its would.
double titleHeightOf(const QRectF &area) { return maprender::TitleHeightFor(maprender::LabelSizeFor(area)); }

QRectF mapAreaOf(const QRectF &area) { return area.adjusted(0, titleHeightOf(area), 0, 0); }

// Our title line stands above the map, so the renderer leaves out its own,
// and its legend names the sums our title's figures come from. Laid out and
// painted from these same options, pointing lands where it is drawn.
maprender::MapOptions asDrawn(maprender::MapOptions options)
{
    options.layers &= ~unsigned(maprender::Title);
    options.courses = maprender::Courses::LocatorSphere;
    return options;
}

QString degrees(long long value) { return QString::number(value) + QChar(0x00B0); }

} // namespace

QString PositionText(double lat, double lon)
{
    const DmsPosition p = NearestDmsPosition(lat, lon);
    const auto text = [](int d, int m, int s, char hemisphere) {
        return QString::fromStdString(FormatAngle({d, m, s * 16, hemisphere}, PositionStyle).str());
    };
    return text(p.LatDeg, p.LatMin, p.LatSec, p.South ? 'S' : 'N') + u' '
           + text(p.LongDeg, p.LongMin, p.LongSec, p.West ? 'W' : 'E');
}

QString LocatorOf(double lat, double lon)
{
    return QString::fromStdString(EncodeLocator(NearestDmsPosition(lat, lon)));
}

QString MapPicture::heading() const
{
    return QStringLiteral("Great-circle map from %1 (%2)")
        .arg(view.centreLocator, PositionText(view.centreLat, view.centreLon));
}

QString MapPicture::targetLine() const
{
    if (!view.target)
        return {};
    const MapView::Target &t = *view.target;
    return QStringLiteral("To %1 (%2): short path %3 km, %4 miles, bearing %5; long path %6 km, bearing %7")
        .arg(t.locator, PositionText(t.lat, t.lon), QString::number(t.km), QString::number(t.miles),
             degrees(t.bearing), QString::number(t.longKm), degrees(t.longBearing));
}

maprender::MapLayout MapPictureLayout(const QRectF &area, const MapPicture &picture)
{
    return maprender::LayOut(mapAreaOf(area), asDrawn(picture.options));
}

void PaintMapPicture(QPainter &painter, const QRectF &area, maprender::MapRenderer &renderer,
                     const MapPicture &picture, int maxPathElements)
{
    painter.fillRect(area, maprender::Style::Paper);
    const maprender::MapOptions options = asDrawn(picture.options);
    renderer.paint(painter, mapAreaOf(area), options, maxPathElements);

    const double size = maprender::LabelSizeFor(area);
    const QRectF title(area.left() + size * 0.5, area.top() + size * 0.5, area.width() - size, titleHeightOf(area));
    painter.save();
    painter.setPen(maprender::Style::Text);
    QFont bold = painter.font();
    bold.setPixelSize(std::max(1, int(size * 1.25)));
    bold.setBold(true);
    painter.setFont(bold);
    QString time;
    if (options.has(maprender::Night))
        time = QDateTime::fromSecsSinceEpoch(options.time.time_since_epoch().count(), Qt::UTC)
                   .toString(QStringLiteral("yyyy-MM-dd hh:mm 'UTC'"));
    const maprender::TitleLine heading = maprender::FitTitleLine(
        QFontMetricsF(bold, painter.device()), title.width(),
        {picture.heading(), QStringLiteral("Great-circle map from %1").arg(picture.view.centreLocator),
         picture.view.centreLocator},
        time);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop, heading.left);
    painter.drawText(title, Qt::AlignRight | Qt::AlignTop, heading.right);
    const double second = QFontMetricsF(bold).height() * 1.1;
    QFont plain = bold;
    plain.setBold(false);
    plain.setPixelSize(std::max(1, int(size)));
    painter.setFont(plain);
    // Wrapped in a narrow window: the title keeps room for a third line.
    painter.drawText(title.adjusted(0, second, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, picture.targetLine());
    painter.restore();
}

} // namespace gridmark
