// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/program_style.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

using gridmark::ProgramStyle;

namespace {

int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

} // namespace

class ProgramStyleTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chevronsAreDrawn_data();
    void chevronsAreDrawn();
    void otherIconsAreTheBaseStyles();
    void menuBarOverflowShowsTheChevron();
};

void ProgramStyleTest::chevronsAreDrawn_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::addColumn<int>("side");

    QTest::newRow("horizontal-16") << QStyle::SP_ToolBarHorizontalExtensionButton << 16;
    QTest::newRow("horizontal-48") << QStyle::SP_ToolBarHorizontalExtensionButton << 48;
    QTest::newRow("vertical-16") << QStyle::SP_ToolBarVerticalExtensionButton << 16;
}

void ProgramStyleTest::chevronsAreDrawn()
{
    QFETCH(QStyle::StandardPixmap, icon);
    QFETCH(int, side);
    ProgramStyle style;

    const QImage image = style.standardIcon(icon).pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);

    QCOMPARE(image.size(), QSize(side, side));
    const int ink = inkedPixels(image);
    QCOMPARE_GT(ink, side / 2);
    QCOMPARE_LT(ink, side * side / 3);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // The strokes meet at the middle row of a right-pointing chevron and at
    // the middle column of a downward one; the ends of each stroke reach
    // a quarter of the side from the middle the other way.
    const bool horizontal = icon == QStyle::SP_ToolBarHorizontalExtensionButton;
    const auto inkAt = [&](int along, int across) {
        return qAlpha(horizontal ? image.pixel(along, across) : image.pixel(across, along)) > 0;
    };
    int middleRow = 0, topRow = 0;
    for (int i = 0; i < side; ++i) {
        middleRow += inkAt(i, side / 2);
        topRow += inkAt(i, side / 8);
    }
    QCOMPARE_GT(middleRow, 0);
    QCOMPARE(topRow, 0);
}

void ProgramStyleTest::otherIconsAreTheBaseStyles()
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));

    const QImage ours = style.standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage();
    const QImage theirs = fusion->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage();

    QVERIFY(!ours.isNull());
    QCOMPARE(ours, theirs);
}

// The overflow button of a menu bar too narrow for its menus carries the
// drawn chevron.
void ProgramStyleTest::menuBarOverflowShowsTheChevron()
{
    QApplication::setStyle(new ProgramStyle);
    QMenuBar bar;
    for (const char *title : {"&File", "&Options", "&About", "&Info", "&Window", "&Help"})
        bar.addMenu(QString::fromLatin1(title));
    bar.resize(90, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    QToolButton *overflow = nullptr;
    for (QToolButton *button : bar.findChildren<QToolButton *>())
        if (button->isVisible())
            overflow = button;
    QVERIFY(overflow);
    const QImage icon = overflow->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    const int ink = inkedPixels(icon);
    QCOMPARE_GT(ink, 8);
    QCOMPARE_LT(ink, 16 * 16 / 3);
}

QTEST_MAIN(ProgramStyleTest)
#include "program_style_test.moc"
