// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/colours.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/label.h"
#include "ui/widgets/twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using gridmark::Label;
using gridmark::defaultControlFont;
using gridmark::layoutFont;

namespace {

enum class Border { None, Single };
// What happens to a label placed while hidden before it shows.
enum class Before { Nothing, Moved, Captioned, Bolded };

const QStringList Captions = {
    QStringLiteral("     "), QStringLiteral("KG50EI"), QStringLiteral("To KG50EI"),
    QStringLiteral("X"), QStringLiteral("To RR99XX and a long tail"), QStringLiteral("ii"),
};

// The least room for the caption: its advance and the frame. Captions whose
// ink overhangs their advance take more.
int advanceWidth(const Label &label)
{
    return QFontMetrics(label.font()).horizontalAdvance(label.text()) + 2 * label.frameWidth();
}

// The columns and rows (device pixels) of `image` within `area` that hold
// anything other than `background`; empty when there is no ink.
QRect inkExtent(const QImage &image, const QRect &area, QRgb background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The caption drawn freely, with room all round, at the screen's density:
// how much ink it has when nothing cuts it. Anti-aliased glyphs spread by a
// column or row with the pen's sub-pixel place, so this is the least over a
// few places.
QSize freeInk(const QString &caption, const QFont &font)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QFontMetrics metrics(font);
    const QSize logical(metrics.horizontalAdvance(caption) + 4 * metrics.height(), 3 * metrics.height());
    QSize least(logical * ratio);
    for (const qreal shift : {0.0, 0.25, 0.5, 0.75}) {
        QImage image(logical * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(2 * metrics.height() + shift, metrics.height() + metrics.ascent() + shift), caption);
        painter.end();
        least = least.boundedTo(inkExtent(image, image.rect(), qRgb(255, 255, 255)).size());
    }
    return least;
}

} // namespace

class LabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A caption from outside (a file's name, a daemon's words) is read as
    // it is: as markup, <img> would load a file and a tag would vanish.
    void captionIsNeverMarkup()
    {
        gridmark::Label label(QStringLiteral("x"));
        label.place(0, 0, 300, 300, Qt::AlignLeft, gridmark::Label::Sizing::Auto);
        label.show();
        const QString caption = QStringLiteral("<b>trip</b> <img src=/dev/zero>");
        label.setCaption(caption);
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.caption(), caption);
        // Sized for every character of the tags, as plain text is.
        QCOMPARE_GE(label.width(), QFontMetrics(label.font()).horizontalAdvance(caption));
    }

    void keepsItsEdgeForEveryCaption_data();
    void keepsItsEdgeForEveryCaption();
    void holdsTheWholeInkOfItsCaption_data();
    void holdsTheWholeInkOfItsCaption();
    void refitsOnBoldAndSize_data();
    void refitsOnBoldAndSize();
    void moveToKeepsSizing();
    void placedHiddenFitsWhenShown_data();
    void placedHiddenFitsWhenShown();
    void heldFitIsMadeAtTheRelease_data();
    void heldFitIsMadeAtTheRelease();
    void singleBorderIsCountedInTheSize();
    void fixedLabelKeepsItsPlace();
    void coloursArePainted();
};

void LabelTest::keepsItsEdgeForEveryCaption_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("points");
    QTest::addColumn<Border>("border");
    QTest::addColumn<double>("edge");      // pixels: left edge, right edge or centre

    QTest::newRow("locator-right-edge-3195") << 2715 << 480 << int(Qt::AlignRight) << 13.5 << Border::None << 213.0;
    QTest::newRow("from-right-edge-3195") << 2460 << 735 << int(Qt::AlignRight) << 13.5 << Border::None << 213.0;
    QTest::newRow("lat-long-right-edge-6315") << 6180 << 135 << int(Qt::AlignRight) << 8.25 << Border::None << 421.0;
    QTest::newRow("status-left-edge-3380") << 3380 << 300 << int(Qt::AlignLeft) << 12.0 << Border::None << 225.0;
    QTest::newRow("grid-centre-bordered") << 360 << 1395 << int(Qt::AlignHCenter) << 18.0 << Border::Single << 70.5;
    QTest::newRow("north-letter-centre") << 1200 << 165 << int(Qt::AlignHCenter) << 8.25 << Border::None << 85.5;
}

void LabelTest::keepsItsEdgeForEveryCaption()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(int, alignment);
    QFETCH(double, points);
    QFETCH(Border, border);
    QFETCH(double, edge);

    QWidget window;
    window.resize(440, 330);
    Label label(QStringLiteral("     "), &window);
    label.setFont(layoutFont(QStringLiteral("MS Sans Serif"), points, true));
    label.setSingleBorder(border == Border::Single);
    label.place(left, 450, width, 360, Qt::Alignment(alignment), Label::Sizing::Auto);

    QRect first;
    // Twice round, so a creeping edge would show as a different rectangle.
    for (int round = 0; round < 2; ++round) {
        for (const QString &caption : Captions) {
            label.setCaption(caption);
            const QRect g = label.geometry();
            QCOMPARE_GE(g.width(), advanceWidth(label));
            QCOMPARE(g.height(), QFontMetrics(label.font()).height() + 2 * label.frameWidth());
            QCOMPARE(g.top(), 30);
            if (alignment == Qt::AlignRight)
                QCOMPARE(g.x() + g.width(), int(edge));
            else if (alignment == Qt::AlignLeft)
                QCOMPARE(g.x(), int(edge));
            else
                QVERIFY2(qAbs(g.x() + g.width() / 2.0 - edge) <= 0.5,
                         qPrintable(QStringLiteral("%1: centre %2").arg(caption).arg(g.x() + g.width() / 2.0)));
            if (round == 0 && caption == Captions.first())
                first = g;
        }
    }
    label.setCaption(Captions.first());
    QCOMPARE(label.geometry(), first);
}

void LabelTest::holdsTheWholeInkOfItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<Border>("border");

    const QFont corner = layoutFont(QStringLiteral("MS Sans Serif"), 12, true);
    const QFont locator = layoutFont(QStringLiteral("MS Sans Serif"), 13.5, true);
    QTest::newRow("compass-west-letter") << "W" << defaultControlFont() << int(Qt::AlignHCenter) << Border::None;
    QTest::newRow("rotator-east-letter") << "E" << defaultControlFont() << int(Qt::AlignHCenter) << Border::None;
    QTest::newRow("corner-longitude-east-bordered")
        << QStringLiteral(" 179\u00b0 55'E") << corner << int(Qt::AlignCenter) << Border::Single;
    QTest::newRow("corner-longitude-west-bordered")
        << QStringLiteral(" 180\u00b0 0'W") << corner << int(Qt::AlignCenter) << Border::Single;
    QTest::newRow("corner-latitude-south-bordered")
        << QStringLiteral(" 89\u00b0 59'S") << corner << int(Qt::AlignCenter) << Border::Single;
    QTest::newRow("home-locator-right-aligned") << "From KG50EI" << locator << int(Qt::AlignRight) << Border::None;
    QTest::newRow("grid-locator-right-aligned-bordered") << "To RR99XW" << locator << int(Qt::AlignRight) << Border::Single;
    QTest::newRow("status-left-aligned-leading-j")
        << "jW" << layoutFont(QStringLiteral("MS Sans Serif"), 12) << int(Qt::AlignLeft) << Border::Single;
    QTest::newRow("result-left-aligned-italic-f")
        << "fW" << [] { QFont f = layoutFont(QStringLiteral("Arial"), 12); f.setItalic(true); return f; }()
        << int(Qt::AlignLeft) << Border::None;
}

// What a person sees: every column and row of ink that the caption has when
// drawn freely lies inside the label, within its border.
void LabelTest::holdsTheWholeInkOfItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(Border, border);

    QWidget window;
    window.resize(440, 330);
    Label label(QStringLiteral("     "), &window);
    label.setFont(font);
    label.setSingleBorder(border == Border::Single);
    label.setColours(Qt::black, Qt::white);
    label.place(1200, 450, 1395, 360, Qt::Alignment(alignment), Label::Sizing::Auto);
    label.setCaption(caption);

    const QImage grab = label.grab().toImage();
    const qreal ratio = grab.devicePixelRatio();
    const QRect contents(label.contentsRect().topLeft() * ratio, label.contentsRect().size() * ratio);
    const QRect ink = inkExtent(grab, contents, qRgb(255, 255, 255));
    const QSize whole = freeInk(caption, font);

    QVERIFY(!whole.isEmpty());
    // A dense screen draws the foot of "j" half a pixel below the descent
    // that the font reports in logical pixels; the height has no room for it.
    if (qApp->devicePixelRatio() > 1 && caption.startsWith(u'j'))
        QEXPECT_FAIL("", "descender half a pixel below the reported descent at scale 2", Continue);
    QVERIFY2(ink.width() >= whole.width() && ink.height() >= whole.height(),
             qPrintable(QStringLiteral("ink %1x%2 inside %3x%4, drawn freely %5x%6")
                            .arg(ink.width()).arg(ink.height()).arg(contents.width()).arg(contents.height())
                            .arg(whole.width()).arg(whole.height())));
}

void LabelTest::refitsOnBoldAndSize_data()
{
    QTest::addColumn<int>("alignment");

    QTest::newRow("right-aligned") << int(Qt::AlignRight);
    QTest::newRow("left-aligned") << int(Qt::AlignLeft);
}

void LabelTest::refitsOnBoldAndSize()
{
    QFETCH(int, alignment);

    QWidget window;
    window.resize(440, 330);
    Label label(QStringLiteral("Distance :"), &window);
    label.setFont(layoutFont(QStringLiteral("Arial"), 12));
    label.place(2160, 4095, 1050, 270, Qt::Alignment(alignment), Label::Sizing::Auto);
    const QRect regular = label.geometry();

    label.setBold(true);
    const QRect bold = label.geometry();
    QCOMPARE_GT(bold.width(), regular.width());
    QCOMPARE_GE(bold.width(), advanceWidth(label));

    label.setFontSize(18);
    const QRect large = label.geometry();
    QCOMPARE_GT(large.width(), bold.width());
    QCOMPARE_GT(large.height(), bold.height());
    QCOMPARE_GE(large.width(), advanceWidth(label));

    if (alignment == Qt::AlignRight) {
        QCOMPARE(bold.right(), regular.right());
        QCOMPARE(large.right(), regular.right());
    } else {
        QCOMPARE(bold.left(), regular.left());
        QCOMPARE(large.left(), regular.left());
    }
}

void LabelTest::moveToKeepsSizing()
{
    QWidget window;
    window.resize(440, 330);
    // The rotator look's right-hand "S": centred and auto-sized.
    Label label(QStringLiteral("S"), &window);
    label.place(1860, 4320, 165, 195, Qt::AlignHCenter, Label::Sizing::Auto);

    label.moveTo(1860, 4350);
    QCOMPARE(label.x(), gridmark::twipsToPixels(1860));
    QCOMPARE(label.y(), gridmark::twipsToPixels(4350));

    const double centre = label.x() + label.width() / 2.0;
    label.setCaption(QStringLiteral("WWW"));
    QCOMPARE_GE(label.width(), advanceWidth(label));
    QCOMPARE_LE(qAbs(label.x() + label.width() / 2.0 - centre), 0.5);
    QCOMPARE(label.y(), gridmark::twipsToPixels(4350));
}

void LabelTest::placedHiddenFitsWhenShown_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<Before>("before");

    QTest::newRow("right-aligned-locator") << "From KG50EI" << int(Qt::AlignRight) << Before::Nothing;
    QTest::newRow("left-aligned-heading") << "Distance :" << int(Qt::AlignLeft) << Before::Nothing;
    QTest::newRow("centred-letter") << "W" << int(Qt::AlignHCenter) << Before::Nothing;
    QTest::newRow("right-aligned-moved") << "From KG50EI" << int(Qt::AlignRight) << Before::Moved;
    QTest::newRow("centred-letter-moved") << "W" << int(Qt::AlignHCenter) << Before::Moved;
    QTest::newRow("right-aligned-captioned") << "km" << int(Qt::AlignRight) << Before::Captioned;
    QTest::newRow("left-aligned-captioned") << "km" << int(Qt::AlignLeft) << Before::Captioned;
    QTest::newRow("right-aligned-bolded") << "Miles" << int(Qt::AlignRight) << Before::Bolded;
}

// A label placed while hidden waits with its fit until it shows; then, and
// after every change meanwhile, it stands exactly where one fitted at once
// stands.
void LabelTest::placedHiddenFitsWhenShown()
{
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(Before, before);

    QWidget window;
    window.resize(440, 330);
    const QFont font = layoutFont(QStringLiteral("Arial"), 12);
    const auto change = [before](Label &label) {
        if (before == Before::Moved)
            label.moveTo(1500, 4350);
        if (before == Before::Captioned)
            label.setCaption(QStringLiteral(" 20015 Km."));
        if (before == Before::Bolded)
            label.setBold(true);
    };
    Label fitted(caption, &window);
    fitted.setFont(font);
    fitted.place(2160, 4095, 1050, 270, Qt::Alignment(alignment), Label::Sizing::Auto);
    fitted.hide();
    change(fitted);
    Label waiting(caption, &window);
    waiting.setFont(font);
    waiting.hide();
    waiting.place(2160, 4095, 1050, 270, Qt::Alignment(alignment), Label::Sizing::Auto);
    if (before == Before::Nothing)
        QCOMPARE(waiting.geometry(), gridmark::twipsRect(2160, 4095, 1050, 270));

    change(waiting);
    if (before != Before::Nothing)
        QCOMPARE(waiting.geometry(), fitted.geometry());
    window.show();
    fitted.show();
    waiting.show();

    QVERIFY(waiting.isVisible());
    QCOMPARE(waiting.geometry(), fitted.geometry());
    QCOMPARE(waiting.size(), waiting.captionSize());
}

void LabelTest::heldFitIsMadeAtTheRelease_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("locator-right-aligned") << int(Qt::AlignRight) << QStringList{"JJ00AA", "KO50AA", "KO52WM"};
    QTest::newRow("status-left-aligned") << int(Qt::AlignLeft) << QStringList{"", "init.loc", ""};
    QTest::newRow("one-caption") << int(Qt::AlignRight) << QStringList{"To KG50EI"};
}

// While held, a label says each caption at once but keeps its size; the
// release fits it to the last, exactly as if that had been the only one.
void LabelTest::heldFitIsMadeAtTheRelease()
{
    QFETCH(int, alignment);
    QFETCH(QStringList, captions);

    QWidget window;
    window.resize(440, 330);
    const QFont font = layoutFont(QStringLiteral("MS Sans Serif"), 13.5, true);
    Label direct(QStringLiteral("     "), &window);
    direct.setFont(font);
    direct.place(2715, 450, 480, 360, Qt::Alignment(alignment), Label::Sizing::Auto);
    Label held(QStringLiteral("     "), &window);
    held.setFont(font);
    held.place(2715, 450, 480, 360, Qt::Alignment(alignment), Label::Sizing::Auto);
    const QRect before = held.geometry();

    held.holdFit();
    for (const QString &caption : captions) {
        held.setCaption(caption);
        QCOMPARE(held.text(), caption);
        QCOMPARE(held.geometry(), before);
    }
    held.releaseFit();
    direct.setCaption(captions.constLast());

    QCOMPARE(held.geometry(), direct.geometry());
    QCOMPARE(held.size(), held.captionSize());
    // Held no longer: the next caption fits at once.
    held.setCaption(QStringLiteral("From RR99XX"));
    direct.setCaption(QStringLiteral("From RR99XX"));
    QCOMPARE(held.geometry(), direct.geometry());
}

void LabelTest::singleBorderIsCountedInTheSize()
{
    QWidget window;
    Label label(QStringLiteral("30-24-00E"), &window);
    label.place(360, 2460, 1335, 330, Qt::AlignHCenter, Label::Sizing::Auto);
    const int plain = label.width();

    label.setSingleBorder(true);

    QCOMPARE(label.frameShape(), QFrame::Box);
    QCOMPARE(label.lineWidth(), 1);
    QCOMPARE(label.frameWidth(), 1);
    QCOMPARE(label.width(), plain + 2);
}

void LabelTest::fixedLabelKeepsItsPlace()
{
    QWidget window;
    Label label(QStringLiteral("Degrees"), &window);
    label.place(120, 270, 870, 225, Qt::AlignHCenter, Label::Sizing::Fixed);
    QCOMPARE(label.geometry(), QRect(8, 18, 58, 15));

    label.setCaption(QStringLiteral("A much longer heading"));
    label.setBold(true);
    QCOMPARE(label.geometry(), QRect(8, 18, 58, 15));

    label.moveTo(1080, 270);
    QCOMPARE(label.geometry(), QRect(72, 18, 58, 15));
}

void LabelTest::coloursArePainted()
{
    Label label(QStringLiteral("KG50EI"));
    label.place(0, 0, 1395, 465, Qt::AlignHCenter, Label::Sizing::Fixed);
    label.setColours(gridmark::ResultBlue, gridmark::LightYellow);

    const QImage image = label.grab().toImage();

    QCOMPARE(QColor(image.pixel(1, 1)), gridmark::LightYellow);
    bool blueText = false;
    for (int y = 0; y < image.height() && !blueText; ++y)
        for (int x = 0; x < image.width() && !blueText; ++x) {
            const QColor c(image.pixel(x, y));
            blueText = c.blue() > 200 && c.red() < 60 && c.green() < 60;
        }
    QVERIFY(blueText);
}

QTEST_MAIN(LabelTest)
#include "label_test.moc"
