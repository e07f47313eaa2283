// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/command_button.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/frame3d.h"
#include "ui/widgets/label.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

using namespace gridmark;

namespace {

enum class Weight { Regular, Bold };

enum class Kind { Heading, Option, Button, Frame };

// The room the style leaves for the caption of a control of that kind and
// that fixed size.
QRect captionRoom(QWidget &control, Kind kind)
{
    QStyle *style = control.style();
    switch (kind) {
    case Kind::Heading:
        return static_cast<QLabel &>(control).contentsRect();
    case Kind::Option: {
        QStyleOptionButton option;
        option.initFrom(&control);
        option.text = static_cast<QAbstractButton &>(control).text();
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, &control);
    }
    case Kind::Button: {
        QStyleOptionButton option;
        option.initFrom(&control);
        option.text = static_cast<QAbstractButton &>(control).text();
        const int shift = style->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, &control);
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, &control)
            .adjusted(0, 0, -shift, 0);
    }
    case Kind::Frame: {
        QStyleOptionGroupBox option;
        option.initFrom(&control);
        option.text = static_cast<QGroupBox &>(control).title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        option.textAlignment = Qt::AlignLeft;
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &control);
        return label.intersected(control.rect());
    }
    }
    return {};
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void substitutes_data();
    void substitutes();
    void sizesAreKeptExactly();
    void fixedCaptionsFit_data();
    void fixedCaptionsFit();
};

void FontsTest::substitutes_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");

    QTest::newRow("arial-becomes-liberation-sans") << "Arial" << "Liberation Sans";
    QTest::newRow("ms-sans-serif-becomes-liberation-sans") << "MS Sans Serif" << "Liberation Sans";
    QTest::newRow("installed-face-is-kept") << "DejaVu Serif" << "DejaVu Serif";
}

void FontsTest::substitutes()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    if (!QFontDatabase::hasFamily(family))
        QSKIP("the expected face is not installed here");
    if (QFontDatabase::hasFamily(face) && face != family)
        QSKIP("the named face itself is installed here");

    const QFont font = layoutFont(face, 12);

    QCOMPARE(QFontInfo(font).family(), family);
}

void FontsTest::sizesAreKeptExactly()
{
    for (double points : {8.25, 9.75, 13.5, 18.0}) {
        const QFont font = layoutFont(QStringLiteral("MS Sans Serif"), points, true);
        QCOMPARE(font.pointSizeF(), points);
        QVERIFY(font.bold());
    }
    const QFont unknown = layoutFont(QStringLiteral("No Such Face Anywhere"), 10);
    QVERIFY(!QFontInfo(unknown).fixedPitch());
    QCOMPARE(unknown.pointSizeF(), 10.0);
}

void FontsTest::fixedCaptionsFit_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("width");      // twips
    QTest::addColumn<int>("height");     // twips
    QTest::addColumn<double>("points");
    QTest::addColumn<Weight>("weight");

    QTest::newRow("frame-latitude") << Kind::Frame << "Latitude" << 3045 << 3120 << 8.25 << Weight::Regular;
    QTest::newRow("frame-longitude") << Kind::Frame << "Longitude" << 3045 << 3120 << 8.25 << Weight::Regular;
    QTest::newRow("heading-degrees") << Kind::Heading << "Degrees" << 870 << 225 << 8.25 << Weight::Regular;
    QTest::newRow("heading-minutes") << Kind::Heading << "Minutes" << 870 << 225 << 8.25 << Weight::Regular;
    QTest::newRow("heading-seconds") << Kind::Heading << "Seconds" << 870 << 225 << 8.25 << Weight::Regular;
    QTest::newRow("option-north") << Kind::Option << "North" << 735 << 195 << 8.25 << Weight::Regular;
    QTest::newRow("option-south") << Kind::Option << "South" << 780 << 195 << 8.25 << Weight::Regular;
    QTest::newRow("option-west") << Kind::Option << "West" << 780 << 195 << 8.25 << Weight::Regular;
    QTest::newRow("option-east") << Kind::Option << "East" << 645 << 195 << 8.25 << Weight::Regular;
    QTest::newRow("button-find-co-ords") << Kind::Button << "Find Co-ords" << 1215 << 375 << 8.25 << Weight::Regular;
    QTest::newRow("button-distance-bold") << Kind::Button << "Distance" << 1215 << 375 << 9.75 << Weight::Bold;
    QTest::newRow("button-cancel-bold") << Kind::Button << "Cancel" << 1215 << 375 << 9.75 << Weight::Bold;
    QTest::newRow("button-return") << Kind::Button << "Return" << 1275 << 375 << 8.25 << Weight::Regular;
}

void FontsTest::fixedCaptionsFit()
{
    QFETCH(Kind, kind);
    QFETCH(QString, caption);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, points);
    QFETCH(Weight, weight);

    std::unique_ptr<QWidget> control;
    switch (kind) {
    case Kind::Heading: {
        auto label = std::make_unique<Label>(caption);
        label->setSingleBorder(true);
        control = std::move(label);
        break;
    }
    case Kind::Option:
        control = std::make_unique<Option3D>(caption);
        break;
    case Kind::Button:
        control = std::make_unique<CommandButton>(caption);
        break;
    case Kind::Frame:
        control = std::make_unique<Frame3D>(caption);
        break;
    }
    control->setFont(layoutFont(QStringLiteral("MS Sans Serif"), points, weight == Weight::Bold));
    control->setGeometry(QRect(QPoint(0, 0), twipsSize(width, height)));

    const QFontMetrics metrics(control->font());
    const QRect room = captionRoom(*control, kind);
    const QRect ink = metrics.boundingRect(caption);
    const QString detail = QStringLiteral("%1: room %2 x %3, caption %4 (ink %5) x %6")
                               .arg(caption).arg(room.width()).arg(room.height())
                               .arg(metrics.horizontalAdvance(caption)).arg(ink.width()).arg(metrics.height());
    QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(), qPrintable(detail));
    QVERIFY2(ink.width() <= room.width(), qPrintable(detail));
    // Cap height and descenders, the part of a line that carries ink.
    QVERIFY2(metrics.ascent() + metrics.descent() <= room.height() + 1, qPrintable(detail));
}

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
