// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "assets/program_icon.h"

#include "assets/artwork.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <map>

namespace gridmark {
namespace {

constexpr int SmallestSide = 16;  // pixels; drawProgramIcon's own limits
constexpr int LargestSide = 256;  // pixels

class ProgramIconEngine : public QIconEngine {
public:
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Square, and never larger than asked for, as QIcon promises.
        const int side = std::min({size.width(), size.height(), LargestSide});
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty())
            return {};
        const int side = actual.width();
        auto found = cache_.find(side);
        if (found == cache_.end()) {
            // Below its smallest size the picture is drawn at that size and
            // scaled down: its frame would not fit in fewer pixels.
            QPixmap drawn = QPixmap::fromImage(drawProgramIcon(std::max(side, SmallestSide)));
            if (side < SmallestSide)
                drawn = drawn.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            found = cache_.emplace(side, drawn).first;
        }
        return found->second;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawn for the device pixels of the target, so a dense screen gets a
        // sharp picture rather than a stretched one.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        if (picture.isNull())
            return;
        QSize shown = picture.size() / ratio;
        shown.scale(rect.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), shown);
        target.moveCenter(rect.center());
        painter->drawPixmap(target, picture);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // What window managers and panels ask for; more would only be
        // drawn for X to scale down again.
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }

    QString key() const override { return QStringLiteral("gridmark-program-icon"); }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    std::map<int, QPixmap> cache_;  // by side, in pixels
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

} // namespace gridmark
