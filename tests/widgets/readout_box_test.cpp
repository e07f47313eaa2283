// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/readout_box.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using gridmark::ReadoutBox;

enum class Focus { ByTab, ByClick };

class ReadoutBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gotFocusOnEveryFocusIn_data();
    void gotFocusOnEveryFocusIn();
    void typingChangesNothing();
};

void ReadoutBoxTest::gotFocusOnEveryFocusIn_data()
{
    QTest::addColumn<Focus>("focus");

    QTest::newRow("tab-key") << Focus::ByTab;
    QTest::newRow("mouse-click") << Focus::ByClick;
}

void ReadoutBoxTest::gotFocusOnEveryFocusIn()
{
    QFETCH(Focus, focus);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *box = new ReadoutBox(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy gotFocus(box, &ReadoutBox::gotFocus);

    for (int round = 1; round <= 2; ++round) {
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        if (focus == Focus::ByTab)
            QTest::keyClick(other, Qt::Key_Tab);
        else
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(gotFocus.count(), round);
    }
}

void ReadoutBoxTest::typingChangesNothing()
{
    ReadoutBox box;
    box.setText(QStringLiteral("59"));
    box.show();
    box.setFocus();

    QTest::keyClicks(&box, QStringLiteral("12"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);

    QCOMPARE(box.text(), QStringLiteral("59"));
}

QTEST_MAIN(ReadoutBoxTest)
#include "readout_box_test.moc"
