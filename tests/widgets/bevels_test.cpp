// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/bevels.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <qdrawutil.h>

#include <functional>

namespace {

enum class Edge { Etched, RaisedButton, SunkenButton };
enum class Painter { Plain, Antialiased, Translated, Xor };

// Every role the edges read in a colour of its own, so a role drawn in
// the wrong place shows.
QPalette distinctPalette(int alpha)
{
    QPalette palette;
    const auto set = [&palette, alpha](QPalette::ColorRole role, int r, int g, int b) {
        palette.setColor(role, QColor(r, g, b, alpha));
    };
    set(QPalette::Light, 250, 240, 10);
    set(QPalette::Dark, 20, 30, 200);
    set(QPalette::Shadow, 5, 90, 5);
    set(QPalette::Button, 180, 20, 180);
    set(QPalette::Midlight, 90, 200, 220);
    set(QPalette::Mid, 120, 120, 20);
    return palette;
}

using Draw = std::function<void(QPainter &, const QRect &, const QPalette &)>;

// The rectangle drawn on a grey canvas with room around it.
QImage drawn(const Draw &draw, const QRect &rect, const QPalette &palette, qreal ratio, Painter kind)
{
    const QSize logical(rect.right() + 4, rect.bottom() + 4);
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    if (kind == Painter::Antialiased)
        painter.setRenderHint(QPainter::Antialiasing);
    if (kind == Painter::Translated)
        painter.translate(0.5, 0.25);
    if (kind == Painter::Xor)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    draw(painter, rect, palette);
    return image;
}

} // namespace

class BevelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameAsQt_data();
    void sameAsQt();
};

void BevelsTest::sameAsQt_data()
{
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Painter>("painter");
    QTest::addColumn<int>("alpha");

    const struct {
        const char *name;
        Edge edge;
    } edges[] = {{"etched", Edge::Etched}, {"raised", Edge::RaisedButton}, {"sunken", Edge::SunkenButton}};
    // Every small size, where edges meet and overlap, and the sizes the
    // window draws: the frames, a dial's arrow buttons and its thumb.
    QList<QSize> sizes;
    for (int w = 0; w <= 8; ++w)
        for (int h = 0; h <= 8; ++h)
            sizes << QSize(w, h);
    sizes << QSize(203, 208) << QSize(184, 34) << QSize(17, 17) << QSize(17, 52) << QSize(3, 40) << QSize(40, 3);
    for (const auto &e : edges) {
        for (const QSize &size : sizes) {
            QTest::addRow("%s-%dx%d", e.name, size.width(), size.height())
                << e.edge << QRect(QPoint(2, 3), size) << 1.0 << Painter::Plain << 255;
            // Where two edges met twice, a translucent colour would show it.
            QTest::addRow("%s-%dx%d-translucent", e.name, size.width(), size.height())
                << e.edge << QRect(QPoint(2, 3), size) << 1.0 << Painter::Plain << 100;
        }
        const QRect frame(1, 1, 30, 20);
        QTest::addRow("%s-dense-screen", e.name) << e.edge << frame << 2.0 << Painter::Plain << 255;
        QTest::addRow("%s-one-and-a-half", e.name) << e.edge << frame << 1.5 << Painter::Plain << 255;
        QTest::addRow("%s-antialiased", e.name) << e.edge << frame << 1.0 << Painter::Antialiased << 255;
        QTest::addRow("%s-translated", e.name) << e.edge << frame << 1.0 << Painter::Translated << 255;
        QTest::addRow("%s-xor", e.name) << e.edge << frame << 1.0 << Painter::Xor << 255;
    }
}

// What a person sees: the very pixels Qt's own drawing gives.
void BevelsTest::sameAsQt()
{
    QFETCH(Edge, edge);
    QFETCH(QRect, rect);
    QFETCH(qreal, ratio);
    QFETCH(Painter, painter);
    QFETCH(int, alpha);

    const QBrush fill(QColor(60, 160, 60));
    Draw ours;
    Draw qts;
    switch (edge) {
    case Edge::Etched:
        ours = [](QPainter &p, const QRect &r, const QPalette &pal) { gridmark::drawEtchedRect(p, r, pal); };
        qts = [](QPainter &p, const QRect &r, const QPalette &pal) { qDrawShadeRect(&p, r, pal, true, 1, 0); };
        break;
    case Edge::RaisedButton:
    case Edge::SunkenButton: {
        const bool sunken = edge == Edge::SunkenButton;
        ours = [sunken, &fill](QPainter &p, const QRect &r, const QPalette &pal) {
            gridmark::drawWinButton(p, r, pal, sunken, &fill);
        };
        qts = [sunken, &fill](QPainter &p, const QRect &r, const QPalette &pal) {
            qDrawWinButton(&p, r, pal, sunken, &fill);
        };
        break;
    }
    }
    const QPalette palette = distinctPalette(alpha);
    QCOMPARE(drawn(ours, rect, palette, ratio, painter), drawn(qts, rect, palette, ratio, painter));
}

QTEST_MAIN(BevelsTest)
#include "bevels_test.moc"
