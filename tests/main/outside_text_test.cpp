// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// Text from outside the program, planted with markup in every way it comes
// in, reaches the real message box and the labels as the characters it is:
// never rich text, never a box larger than the screen.

#include "ui/main/frm_gridmark.h"

#include "station/station_service.h"
#include "ui/finder/find_lat_long.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/label.h"

#include "tests/support/main_window_controls.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/station_daemons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

using namespace gridmark;
using namespace std::chrono_literals;

namespace {

// Upper limit on the wait for a box. The wait ends as soon as one is seen, so only a failing run
// takes this long.
constexpr int GuardMs = 20000;
const QString Markup = QStringLiteral("<img src=/dev/zero><a href=\"https://example.org\">press</a>");

// The scripted desktop, but each box is the desktop's own, looked at while
// it is open and then closed.
class RealBoxes : public ScriptedPlatform {
public:
    // What one box looked like while it was open. The defaults are the failing values, so a field
    // left unset cannot pass the checks.
    struct Seen {
        Qt::TextFormat format = Qt::RichText;
        QString text;
        bool onScreen = false;
    };

    void showMessage(QWidget *parent, const QString &text, const QString &title) override
    {
        // Set up before the call below, because a modal box holds its caller until it is closed.
        inspectNextModal<QMessageBox>([this](QMessageBox &box) {
            // The frame's rectangle takes in the title bar and borders, and the available geometry
            // leaves out panels, so the whole window has to fit the usable screen.
            seen.push_back({box.textFormat(), box.text(), box.screen()->availableGeometry().contains(box.frameGeometry())});
        });
        desktopPlatform().showMessage(parent, text, title);
        boxes.push_back({text, title});
    }

    std::vector<Seen> seen;
};

enum class Path { PasteMain, TypedMain, PasteFinder, FileName, GpsdError, RotctldReply };

} // namespace

class OutsideTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void shownAsPlainText_data();
    void shownAsPlainText();

private:
    RealBoxes m_platform;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_userDir;
    // Put back by cleanup(), so the process has left the temporary folder before the next init()
    // replaces m_dir and so deletes it.
    QString m_savedWorkDir;
};

void OutsideTextTest::init()
{
    // Runs before each data row. The test expects exactly one box, so none may be left over from
    // the row before.
    m_platform = RealBoxes{};
    m_dir = std::make_unique<QTemporaryDir>();
    m_userDir = std::make_unique<QTemporaryDir>();
    m_savedWorkDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The window is given this folder as the program's own. Without the station module the two
    // daemon rows would get a box about the missing module instead.
    for (const QString &name : {QStringLiteral("circyell.bmp"), QStringLiteral("domeyell.bmp"), StationModuleFileName()})
        QVERIFY(QFile::copy(QDir(QStringLiteral(GRIDMARK_PROGRAM_DIR)).filePath(name), m_dir->filePath(name)));
}

void OutsideTextTest::cleanup()
{
    QDir::setCurrent(m_savedWorkDir);
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
}

void OutsideTextTest::shownAsPlainText_data()
{
    QTest::addColumn<Path>("path");
    // False for file-name, which returns before the flag is read, and for rotctld-reply, whose box
    // is checked for format and size alone.
    QTest::addColumn<bool>("quoted");   // the box quotes the planted text
    QTest::newRow("paste-in-the-main-window") << Path::PasteMain << true;
    QTest::newRow("typed-locator") << Path::TypedMain << true;
    QTest::newRow("paste-in-the-finder") << Path::PasteFinder << true;
    QTest::newRow("file-name") << Path::FileName << false;
    QTest::newRow("gpsd-error") << Path::GpsdError << true;
    QTest::newRow("rotctld-reply") << Path::RotctldReply << false;
}

void OutsideTextTest::shownAsPlainText()
{
    QFETCH(Path, path);
    QFETCH(bool, quoted);

    const QString conf = m_dir->filePath(QStringLiteral("station.conf"));
    BrokenDaemon daemon;
    // The quotes inside the markup are escaped, href=" becoming href=\", so that the line stays
    // valid JSON and the message arrives whole.
    if (path == Path::GpsdError)
        daemon.greeting = R"({"class":"VERSION","proto_major":3,"proto_minor":14})"
                          "\r\n{\"class\":\"ERROR\",\"message\":\"" + Markup.toUtf8().replace("\"", "\\\"") + "\"}\r\n";
    if (path == Path::RotctldReply)
        daemon.greeting = Markup.toUtf8() + '\n';
    // Both daemons are set to the one broken server; a row gives at most one station command, so
    // the greeting suits whichever connects.
    QVERIFY(StationSettingsStore([conf] { return OpenStationSettingsFile(conf); })
                .change({daemon.endpoint(), daemon.endpoint()}));

    frmGridmark w(m_platform, m_dir->path(), m_userDir->path());
    w.setStationSettingsOpener([conf] { return OpenStationSettingsFile(conf); });
    w.setStationTimeouts({1000ms, 1000ms, 200ms});
    w.show();
    w.activateWindow();
    // Shortcuts reach only an active window, so keys sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&w));

    switch (path) {
    case Path::PasteMain:
        m_platform.clipboard = Markup;
        QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::TypedMain:
        m_platform.typedAnswers.push_back(Markup);
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        break;
    case Path::PasteFinder: {
        child<QAbstractButton>(w, QStringLiteral("cmdFindCoOrds"))->click();
        // The finder is a top-level window of its own, so it is looked up by type, and the paste
        // goes to it rather than to the main window.
        QWidget *finder = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<frmFindLatLong *>(top))
                finder = top;
        QVERIFY(finder);
        m_platform.clipboard = Markup;
        QTest::keyClick(finder, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    case Path::FileName: {
        // Here the file's name is the markup. The label shows it without the extension:
        // "<b>trip<i>.loc" becomes "<b>trip<i>".
        const QString file = m_dir->filePath(QStringLiteral("<b>trip<i>.loc"));
        putFile(file, "48\r\n51\r\n24\r\n2\r\n21\r\n3\r\n0\r\n1\r\n");
        m_platform.answers.push_back(file);
        child<QAction>(w, QStringLiteral("mnuLoad"))->trigger();
        m_platform.requests.clear();
        auto *status = child<Label>(w, QStringLiteral("lblStatus"));
        QCOMPARE(status->caption(), QStringLiteral("<b>trip<i>"));
        // The caption reads the same however it is drawn, so the format is checked too. No box is
        // due in this row, hence the return before the wait.
        QCOMPARE(status->textFormat(), Qt::PlainText);
        return;
    }
    case Path::GpsdError: QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier); break;
    case Path::RotctldReply:
        // Turn Antenna is enabled only in distance mode, which this button switches on.
        child<CommandButton>(w, QStringLiteral("cmdDist"))->click();
        QTest::keyClick(&w, Qt::Key_T, Qt::ControlModifier);
        break;
    }
    QVERIFY(QTest::qWaitFor([&] { return !m_platform.seen.empty(); }, GuardMs));
    QCOMPARE(m_platform.seen.size(), std::size_t(1));
    const RealBoxes::Seen &box = m_platform.seen.front();
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY(box.onScreen);
    // Zero-width spaces in the shown text would split the tag and hide the match, so they are
    // removed from a copy first.
    if (quoted)
        QVERIFY2(QString(box.text).remove(QChar(0x200B)).contains(QStringLiteral("<img src=/dev/zero>")),
                 qPrintable(box.text));
}

QTEST_MAIN(OutsideTextTest)
#include "outside_text_test.moc"
