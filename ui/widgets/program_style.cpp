// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace gridmark {
namespace {

// A double chevron pointing right (or down), drawn at the size asked for.
class ChevronEngine final : public QIconEngine {
public:
    explicit ChevronEngine(bool down)
        : down_(down)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QApplication::palette();
        const QColor ink = palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                                         QPalette::ButtonText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(QRectF(rect).center());
        if (down_)
            painter->rotate(90);
        const double s = std::min(rect.width(), rect.height()) / 16.0;
        QPen pen(ink, 1.5 * s);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        for (const double x : {-3.5, 0.5}) {
            const QPointF stroke[] = {{x * s, -4 * s}, {(x + 3.5) * s, 0}, {x * s, 4 * s}};
            painter->drawPolyline(stroke, 3);
        }
        painter->restore();
    }

    // QIconEngine's own leaves the pixels around the chevron unset.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        return QPixmap::fromImage(std::move(image));
    }

    QIconEngine *clone() const override { return new ChevronEngine(down_); }

private:
    bool down_;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new ChevronEngine(false));
    if (icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new ChevronEngine(true));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace gridmark
