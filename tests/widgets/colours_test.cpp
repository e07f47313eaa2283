// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/colours.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

class ColoursTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultsAreTheStylesOwn_data();
    void defaultsAreTheStylesOwn();
};

void ColoursTest::defaultsAreTheStylesOwn_data()
{
    QTest::addColumn<QStringList>("styles");

    QTest::newRow("fusion") << QStringList{QStringLiteral("Fusion")};
    // A window built under another style takes that style's scheme, not
    // the one a window took before it.
    QTest::newRow("fusion-then-windows") << QStringList{QStringLiteral("Fusion"), QStringLiteral("Windows")};
    QTest::newRow("windows-then-fusion") << QStringList{QStringLiteral("Windows"), QStringLiteral("Fusion")};
}

void ColoursTest::defaultsAreTheStylesOwn()
{
    QFETCH(QStringList, styles);

    for (const QString &name : styles) {
        QStyle *style = QStyleFactory::create(name);
        QVERIFY(style);
        QApplication::setStyle(style);
        const QPalette scheme = style->standardPalette();

        QWidget dial;
        gridmark::keepDefaultColours(&dial);
        const QPalette window = gridmark::windowPalette();

        QCOMPARE(dial.palette().color(QPalette::Window), scheme.color(QPalette::Window));
        QCOMPARE(dial.palette().color(QPalette::Base), scheme.color(QPalette::Base));
        QCOMPARE(window.color(QPalette::Window), gridmark::LightYellow);
        QCOMPARE(window.color(QPalette::Button), scheme.color(QPalette::Button));
    }
}

QTEST_MAIN(ColoursTest)
#include "colours_test.moc"
