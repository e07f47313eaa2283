// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/needle_dial.h"
#include "ui/widgets/twips.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cmath>
#include <memory>

using gridmark::NeedleDial;

// Runs with QT_SCALE_FACTOR=2: every logical pixel is two by two on screen.

namespace {

constexpr double Scale = 2.0;

QString shown(const QString &caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// Every caption that its widget cuts off, as "name: caption".
QStringList clippedCaptions(QWidget *window)
{
    QStringList clipped;
    const auto describe = [&clipped](const QWidget *w, const QString &caption, QSize need, QSize room) {
        clipped << QStringLiteral("%1 '%2': needs %3x%4, has %5x%6")
                       .arg(w->objectName(), caption)
                       .arg(need.width()).arg(need.height())
                       .arg(room.width()).arg(room.height());
    };
    const auto fits = [](QSize need, QSize room) {
        return need.width() <= room.width() && need.height() <= room.height();
    };

    // A label is measured by the ink of its caption: an auto-sizing label
    // fits itself to the caption's advance, which leaves no room for the
    // last glyph's overhang that QLabel::sizeHint adds, yet nothing is cut.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty())
            continue;
        const QSize need = label->fontMetrics().tightBoundingRect(label->text()).size();
        if (!fits(need, label->contentsRect().size()))
            describe(label, label->text(), need, label->contentsRect().size());
    }
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(window))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize need(button->fontMetrics().horizontalAdvance(shown(button->text())),
                         button->fontMetrics().height());
        if (!fits(need, room.size()))
            describe(button, button->text(), need, room.size());
    }
    for (QRadioButton *option : window->findChildren<QRadioButton *>()) {
        if (!option->isVisibleTo(window))
            continue;
        if (!fits(option->sizeHint(), option->size()))
            describe(option, option->text(), option->sizeHint(), option->size());
    }
    for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
        if (!frame->isVisibleTo(window) || frame->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect room = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                          QStyle::SC_GroupBoxLabel, frame);
        const QSize need(frame->fontMetrics().horizontalAdvance(shown(frame->title())),
                         frame->fontMetrics().height());
        if (!fits(need, room.size()) || room.right() > frame->width())
            describe(frame, frame->title(), need, room.size());
    }
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (!box->isVisibleTo(window) || box->text().isEmpty())
            continue;
        const QSize need(box->fontMetrics().horizontalAdvance(box->text()), box->fontMetrics().height());
        const QRect room = box->contentsRect().marginsRemoved(box->textMargins());
        if (!fits(need, room.size()))
            describe(box, box->text(), need, room.size());
    }
    return clipped;
}

// The window as it lands on a dense screen, saved for a person to look at.
QImage grabAndSave(QWidget &window, const QString &name)
{
    const QImage grab = window.grab().toImage();
    saveArtifact(grab, name + QStringLiteral("@2x.png"));
    return grab;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

class HighDensityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(qApp->devicePixelRatio(), Scale);
    }

    void mainWindowIsTwiceTheSize()
    {
        ScriptedPlatform platform;
        const QTemporaryDir userDir;
        gridmark::frmGridmark window(platform, QStringLiteral(GRIDMARK_PROGRAM_DIR), userDir.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Distance mode, so the bottom band is in the picture too.
        auto *distance = window.findChild<QAbstractButton *>(QStringLiteral("cmdDist"));
        QVERIFY(distance);
        distance->click();
        // The client area below the menu bar stays 6495 x 4875 twips.
        QCOMPARE(window.centralWidget()->size(), gridmark::twipsSize(6495, 4875));
        QCOMPARE(window.width(), 433);
        const QImage grab = grabAndSave(window, QStringLiteral("main"));
        QCOMPARE(grab.devicePixelRatio(), Scale);
        QCOMPARE(grab.size(), window.size() * Scale);
        const QStringList clipped = clippedCaptions(&window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String("; "))));
    }

    void finderIsTwiceTheSize()
    {
        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        // The layout stays in logical pixels: 2085 x 3765 twips.
        QCOMPARE(finder.size(), gridmark::twipsSize(2085, 3765));
        const QImage grab = grabAndSave(finder, QStringLiteral("finder"));
        QCOMPARE(grab.devicePixelRatio(), Scale);
        QCOMPARE(grab.size(), finder.size() * Scale);
    }

    void noFinderCaptionIsClipped()
    {
        ScriptedPlatform platform;
        gridmark::frmFindLatLong finder(platform);
        finder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finder));
        const QStringList clipped = clippedCaptions(&finder);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String("; "))));
    }

    // A face scaled up by doubling pixels comes out in uniform 2 x 2 blocks;
    // a smooth or a sharp face has edges inside them.
    void dialFacesAreNotPixelDoubled_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("style");
        QTest::addColumn<QSize>("twips");
        QTest::addColumn<QMargins>("margins");
        QTest::newRow("compass") << "circyell.bmp" << int(NeedleDial::FullCircle) << QSize(615, 500)
                                 << QMargins(1, 1, 1, 1);
        QTest::newRow("rotator") << "domeyell.bmp" << int(NeedleDial::HalfCircle) << QSize(1095, 725)
                                 << QMargins(1, 0, 0, 25);
    }

    void dialFacesAreNotPixelDoubled()
    {
        QFETCH(QString, picture);
        QFETCH(int, style);
        QFETCH(QSize, twips);
        QFETCH(QMargins, margins);
        NeedleDial dial;
        dial.setNeedleStyle(NeedleDial::Style(style));
        dial.setInnerMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
        dial.resize(gridmark::twipsSize(twips.width(), twips.height()));
        QVERIFY(dial.loadPicture(picture, {QStringLiteral(GRIDMARK_PROGRAM_DIR)}));
        dial.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dial));
        // The face drawn is the dense one that the build puts beside it.
        const QImage dense(QStringLiteral(GRIDMARK_PROGRAM_DIR "/") + gridmark::densePictureName(picture));
        QVERIFY(!dense.isNull());
        QCOMPARE(dial.pictureFor(dial.devicePixelRatioF()).size(), dense.size());
        QCOMPARE(dial.pictureFor(dial.devicePixelRatioF()).devicePixelRatio(), Scale);
        const QImage grab = grabAndSave(dial, picture.section(QLatin1Char('.'), 0, 0));
        QCOMPARE(grab.size(), dial.size() * Scale);

        const QPointF pivot = dial.pivot() * Scale;
        const QPointF tip = dial.needleTip() * Scale;
        int blocks = 0;
        int blended = 0;
        for (int y = 0; y + 1 < grab.height(); y += 2) {
            for (int x = 0; x + 1 < grab.width(); x += 2) {
                // The needle is drawn at full density anyway: leave it out.
                if (distanceToSegment(QPointF(x + 1, y + 1), pivot, tip) < 4.0)
                    continue;
                const QRgb first = grab.pixel(x, y);
                ++blocks;
                if (grab.pixel(x + 1, y) != first || grab.pixel(x, y + 1) != first
                    || grab.pixel(x + 1, y + 1) != first)
                    ++blended;
            }
        }
        QCOMPARE_GT(blocks, 0);
        // Every 2 x 2 block of one colour: the picture was doubled.
        QCOMPARE_GT(blended, 0);
    }
};

QTEST_MAIN(HighDensityTest)
#include "high_density_test.moc"
