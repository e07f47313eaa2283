// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/widgets/platform.h"

#include "tests/support/qt_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using gridmark::FileDialogRequest;

namespace {

constexpr auto Open = FileDialogRequest::Kind::Open, SaveAs = FileDialogRequest::Kind::SaveAs;
enum class Replacing { Silently, AfterAsking };
// What an Open dialog does with a name that does not exist.
enum class TypedName { Taken, Refused };
} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nameFilters_data();
    void nameFilters();
    void messageBox_data();
    void messageBox();
    void messageBoxShowsOutsideTextPlainly_data();
    void messageBoxShowsOutsideTextPlainly();
    void fileDialog_data();
    void fileDialog();
    void openTakesANameThatDoesNotExist_data();
    void openTakesANameThatDoesNotExist();
    void clipboardBothWays();
    void textBoxJudgesAsTyped_data();
    void textBoxJudgesAsTyped();
};

void PlatformTest::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("description-shows-pattern") << "loc Files (*.loc)|*.loc" << QStringList{"loc Files (*.loc)"};
    QTest::newRow("bare-description-gets-patterns") << "Text|*.txt;*.gmk" << QStringList{"Text (*.txt *.gmk)"};
    QTest::newRow("two-pairs") << "loc Files (*.loc)|*.loc|All Files (*.*)|*.*"
                               << QStringList{"loc Files (*.loc)", "All Files (*.*)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void PlatformTest::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);

    QCOMPARE(gridmark::qtNameFilters(filter), expected);
}

void PlatformTest::messageBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");

    QTest::newRow("own-title") << "Load Error" << "Load Error";
    QTest::newRow("no-title-shows-application-title") << "" << "Gridmark Locator 2";
}

void PlatformTest::messageBox()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);

    QString seenTitle;
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::Warning;
    qsizetype seenButtons = 0;
    QString seenButton;
    inspectNextModal<QMessageBox>([&](QMessageBox &box) {
        seenTitle = box.windowTitle();
        seenText = box.text();
        seenIcon = box.icon();
        seenButtons = box.buttons().size();
        seenButton = box.buttons().value(0) ? box.buttons().value(0)->text() : QString();
    });

    gridmark::desktopPlatform().showMessage(nullptr, QStringLiteral("File not found"), title);

    QCOMPARE(seenTitle, shown);
    QCOMPARE(seenText, QStringLiteral("File not found"));
    QCOMPARE(seenIcon, QMessageBox::NoIcon);
    QCOMPARE(seenButtons, qsizetype(1));
    QCOMPARE(seenButton.remove(u'&'), QStringLiteral("OK"));
}

void PlatformTest::messageBoxShowsOutsideTextPlainly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");   // what must be read in the box as it is

    QTest::newRow("image-of-a-device") << "Cannot read <img src=/dev/zero>." << "<img src=/dev/zero>";
    QTest::newRow("link") << "Error from gpsd: <a href=\"https://example.org\">press</a>"
                          << "<a href=\"https://example.org\">press</a>";
    QTest::newRow("local-picture") << "<img src=\"file:///usr/share/pixmaps/debian-logo.png\" width=800>"
                                   << "<img src=";
    QTest::newRow("tall-table") << "<table><tr><td height=32767>x</td></tr></table>" << "<table>";
    QTest::newRow("one-long-port") << "The rotator port must be a whole number, not \"" + QString(300, u'9') + "\"."
                                   << "The rotator port";
    QTest::newRow("many-words") << QStringLiteral("word ").repeated(4000) << "word word";
}

// Outside text as it is, never as markup, and never a box larger than the
// screen, so its OK can always be reached.
void PlatformTest::messageBoxShowsOutsideTextPlainly()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);

    Qt::TextFormat format = Qt::RichText, labelFormat = Qt::RichText;
    QString shown;
    QRect frame, screen;
    inspectNextModal<QMessageBox>([&](QMessageBox &box) {
        format = box.textFormat();
        shown = box.text();
        for (QLabel *label : box.findChildren<QLabel *>())
            if (label->text() == box.text())
                labelFormat = label->textFormat();
        frame = box.frameGeometry();
        screen = box.screen()->availableGeometry();
    });
    gridmark::desktopPlatform().showMessage(nullptr, text, QString());

    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(labelFormat, Qt::PlainText);
    QVERIFY2(shown.remove(QChar(0x200B)).contains(kept), qPrintable(shown.left(200)));
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
}

void PlatformTest::fileDialog_data()
{
    QTest::addColumn<FileDialogRequest::Kind>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<Replacing>("replacing");

    QTest::newRow("save-as-with-program-flags-replaces-silently") << SaveAs << 4 << Replacing::Silently;
    QTest::newRow("save-as-with-overwrite-prompt-asks") << SaveAs << 2 << Replacing::AfterAsking;
    QTest::newRow("open") << Open << 4 << Replacing::Silently;
}

void PlatformTest::fileDialog()
{
    QFETCH(FileDialogRequest::Kind, kind);
    QFETCH(int, flags);
    QFETCH(Replacing, replacing);
    const bool save = kind == SaveAs;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FileDialogRequest request;
    request.kind = kind;
    request.flags = gridmark::FileDialogFlags::fromInt(flags);
    request.title = QStringLiteral("Choose a location file");
    request.filter = QStringLiteral("loc Files (*.loc)|*.loc");
    request.defaultExtension = QStringLiteral("loc");
    request.initialFileName = QStringLiteral("home.loc");
    request.initialFolder = folder.path();

    bool seen = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool confirms = false;
    QStringList filters;
    QString suffix;
    QString title;
    QString directory;
    inspectNextModal<QFileDialog>([&](QFileDialog &dialog) {
        seen = true;
        mode = dialog.acceptMode();
        confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        filters = dialog.nameFilters();
        suffix = dialog.defaultSuffix();
        title = dialog.windowTitle();
        directory = dialog.directory().absolutePath();
    });

    const QString chosen = gridmark::desktopPlatform().runFileDialog(nullptr, request);

    QVERIFY(seen);
    QVERIFY(chosen.isEmpty());   // closed without a choice
    QCOMPARE(mode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save)
        QCOMPARE(confirms, replacing == Replacing::AfterAsking);
    QCOMPARE(filters, QStringList{QStringLiteral("loc Files (*.loc)")});
    QCOMPARE(suffix, QStringLiteral("loc"));
    QCOMPARE(title, request.title);
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
}

void PlatformTest::openTakesANameThatDoesNotExist_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<TypedName>("typedName");

    QTest::newRow("program-flags-take-the-name") << 4 << TypedName::Taken;
    QTest::newRow("file-must-exist-flag-refuses-it") << (4 | 0x1000) << TypedName::Refused;
}

// The name is typed and Return pressed in the real dialog; what refuses it
// is a box of the dialog's own, inside it.
void PlatformTest::openTakesANameThatDoesNotExist()
{
    QFETCH(int, flags);
    QFETCH(TypedName, typedName);
    const bool taken = typedName == TypedName::Taken;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.flags = gridmark::FileDialogFlags::fromInt(flags);
    request.title = QStringLiteral("Recall location file...");
    request.filter = QStringLiteral("loc Files (*.loc)|*.loc");
    request.initialFolder = folder.path();

    int boxes = 0;
    QTimer boxWatch;
    boxWatch.setInterval(10);
    connect(&boxWatch, &QTimer::timeout, this, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++boxes;
            box->reject();
        }
    });
    boxWatch.start();
    bool typed = false;
    inspectNextModal<QFileDialog>([&](QFileDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        typed = true;
        name->setText(QStringLiteral("nowhere.loc"));
        QTest::keyClick(name, Qt::Key_Return);
    });

    const QString chosen = gridmark::desktopPlatform().runFileDialog(nullptr, request);

    QVERIFY(typed);
    QCOMPARE(chosen, taken ? QDir(folder.path()).filePath(QStringLiteral("nowhere.loc")) : QString());
    QCOMPARE(boxes, taken ? 0 : 1);
}

// What the program puts on the clipboard another program reads there, and
// the other way round.
void PlatformTest::clipboardBothWays()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    gridmark::desktopPlatform().setClipboardText(QStringLiteral("JO62QM"));
    QCOMPARE(clipboard->text(), QStringLiteral("JO62QM"));
    clipboard->setText(QStringLiteral("KG50EI"));
    QCOMPARE(gridmark::desktopPlatform().clipboardText(), QStringLiteral("KG50EI"));
    clipboard->clear();
    QCOMPARE(gridmark::desktopPlatform().clipboardText(), QString());
}

enum class Closed { ByOk, ByReturn, ByCancel };

void PlatformTest::textBoxJudgesAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Closed>("closed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("result");   // "<none>" for no text taken

    QTest::newRow("even-by-ok") << "abcd" << Closed::ByOk << "" << true << "abcd";
    QTest::newRow("even-by-return") << "ab" << Closed::ByReturn << "" << true << "ab";
    // A text the check refuses cannot be taken: OK is off and Return does nothing.
    QTest::newRow("odd-ok-refused") << "abc" << Closed::ByOk << "3 is odd" << false << "<none>";
    QTest::newRow("odd-return-refused") << "abc" << Closed::ByReturn << "3 is odd" << false << "<none>";
    QTest::newRow("nothing-typed") << "" << Closed::ByOk << "" << false << "<none>";
    QTest::newRow("cancelled") << "abcd" << Closed::ByCancel << "" << true << "<none>";
}

// The real box, typed into key by key: the reason under the line follows
// every change of the text.
void PlatformTest::textBoxJudgesAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(Closed, closed);
    QFETCH(QString, reason);
    QFETCH(bool, okEnabled);
    QFETCH(QString, result);

    gridmark::TextRequest request;
    request.title = QStringLiteral("Type a word");
    request.prompt = QStringLiteral("An even number of letters:");
    request.check = [](const QString &text) {
        const bool even = text.size() % 2 == 0;
        return gridmark::TextCheck{even && !text.isEmpty(),
                                   even ? QString() : QStringLiteral("%1 is odd").arg(text.size())};
    };

    bool seen = false;
    QString title, prompt, shownReason, description;
    QStringList reasonsAsTyped;
    bool enabled = false;
    inspectNextModal<QDialog>([&](QDialog &box) {
        auto *line = box.findChild<QLineEdit *>(QStringLiteral("text"));
        auto *why = box.findChild<QLabel *>(QStringLiteral("reason"));
        auto *buttons = box.findChild<QDialogButtonBox *>();
        if (!line || !why || !buttons)
            return;
        seen = true;
        title = box.windowTitle();
        prompt = box.findChild<QLabel *>(QStringLiteral("prompt"))->text();
        for (const QChar ch : typed) {
            QTest::keyClick(line, ch.toLatin1());
            reasonsAsTyped << why->text();
        }
        shownReason = why->text();
        description = line->accessibleDescription();
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        enabled = ok->isEnabled();
        switch (closed) {
        case Closed::ByOk:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Closed::ByReturn:
            QTest::keyClick(line, Qt::Key_Return);
            break;
        case Closed::ByCancel:
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            break;
        }
    });

    const std::optional<QString> taken = gridmark::desktopPlatform().askText(nullptr, request);

    QVERIFY(seen);
    QCOMPARE(title, request.title);
    QCOMPARE(prompt, request.prompt);
    QCOMPARE(shownReason, reason);
    QCOMPARE(description, reason);
    QCOMPARE(enabled, okEnabled);
    QCOMPARE(taken.value_or(QStringLiteral("<none>")), result);
    // Every key brings the reason of the text as it then stands.
    QStringList expected;
    for (qsizetype n = 1; n <= typed.size(); ++n)
        expected << request.check(typed.left(n)).reason;
    QCOMPARE(reasonsAsTyped, expected);
}

QTEST_MAIN(PlatformTest)
#include "platform_test.moc"
