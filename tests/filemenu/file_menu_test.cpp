// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/location_file.h"
#include "ui/finder/find_lat_long.h"
#include "ui/main/frm_gridmark.h"
#include "ui/main/help_editor.h"
#include "ui/widgets/dial.h"
#include "ui/widgets/label.h"
#include "ui/widgets/option3d.h"
#include "ui/widgets/platform.h"
#include "ui/widgets/readout_box.h"

#include "tests/support/filling_save_file.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/special_files.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

#include <unistd.h>

using namespace gridmark;

namespace {

using Box = ScriptedPlatform::Box;

// What the user sees of the position.
struct Shown {
    std::array<int, 6> dials{};
    std::array<QString, 6> readouts;
    bool south = false;
    bool north = false;
    bool east = false;
    bool west = false;
    QString locator;
    QString status;

    friend bool operator==(const Shown &, const Shown &) = default;
};

const std::array<const char *, 6> DialNames{"vsbLatDeg", "vsbLatMin", "vsbLatSec", "vsbLongDeg", "vsbLongMin", "vsbLongSec"};
const std::array<const char *, 6> ReadoutNames{"txtLatDeg", "txtLatMin", "txtLatSec", "txtLongDeg", "txtLongMin", "txtLongSec"};

Shown shown(frmGridmark &window)
{
    Shown s;
    for (std::size_t i = 0; i < DialNames.size(); ++i) {
        s.dials.at(i) = child<Dial>(window, DialNames.at(i))->value();
        s.readouts.at(i) = child<ReadoutBox>(window, ReadoutNames.at(i))->text();
    }
    s.south = child<Option3D>(window, "optSouth")->isSelected();
    s.north = child<Option3D>(window, "optNorth")->isSelected();
    s.east = child<Option3D>(window, "optEast")->isSelected();
    s.west = child<Option3D>(window, "optWest")->isSelected();
    s.locator = child<Label>(window, "lblMH")->caption();
    s.status = child<Label>(window, "lblStatus")->caption();
    return s;
}

// The position as the dials and options should show it, readouts and all.
enum class NorthSouth { North, South };
enum class EastWest { East, West };
constexpr auto N = NorthSouth::North, S = NorthSouth::South;
constexpr auto E = EastWest::East, W = EastWest::West;
// What a Load finds at the chosen path: nothing, a folder made once the
// dialog has returned, a file it may not read, or a named pipe.
enum class AtPath { Nothing, FolderAfterDialog, UnreadableFile, NamedPipe };

Shown position(std::array<int, 6> dials, NorthSouth northSouth, EastWest eastWest, const QString &locator,
               const QString &status = {})
{
    Shown s;
    s.dials = dials;
    for (std::size_t i = 0; i < dials.size(); ++i)
        s.readouts.at(i) = QString::number(dials.at(i));
    s.south = northSouth == S;
    s.north = northSouth == N;
    s.east = eastWest == E;
    s.west = eastWest == W;
    s.locator = locator;
    s.status = status;
    return s;
}

char *toString(const Shown &s)
{
    QString text;
    for (std::size_t i = 0; i < s.dials.size(); ++i)
        text += QStringLiteral("%1[%2] ").arg(s.dials.at(i)).arg(s.readouts.at(i));
    text += QStringLiteral("%1%2 %3%4 lblMH=\"%5\" lblStatus=\"%6\"")
                .arg(s.south ? "S" : "", s.north ? "N" : "", s.east ? "E" : "", s.west ? "W" : "", s.locator, s.status);
    return qstrdup(text.toUtf8().constData());
}

void trigger(frmGridmark &window, const char *action) { child<QAction>(window, action)->trigger(); }

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString fixture(const QString &name) { return QStringLiteral(GRIDMARK_FIXTURES_DIR "/") + name; }

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// A path as a box shows it: a NUL, like every control character, escaped.
QString shownPath(const QString &path) { return QString(path).replace(QChar(0), QStringLiteral("\\x00")); }

QStringList texts(const std::vector<Box> &boxes)
{
    QStringList list;
    for (const Box &b : boxes)
        list << b.text;
    return list;
}

// A start position that differs from every fixture in every slot, so that
// a dial that keeps its value shows.
const QByteArray StartBytes("11\r\n22\r\n33\r\n44\r\n55\r\n6\r\n0\r\n0\r\n");
const Shown StartShown = position({11, 22, 33, 44, 55, 6}, N, W, QStringLiteral("GK71MJ"));

// 29 39 35 S 30 24 0 E, as Save writes it.
const QByteArray WorkedBytes("29\r\n39\r\n35\r\n30\r\n24\r\n0\r\n1\r\n1\r\n");

frmFindLatLong *finderWindow() { return topLevel<frmFindLatLong>(); }

} // namespace

Q_DECLARE_METATYPE(Shown)

class FileMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startup_data();
    void startup();
    void startupIgnoresInitLocInWorkingDirectory();
    void startupWithNamedPipeForInitLoc();
    void startupReadsTheUsersPositionFirst_data();
    void startupReadsTheUsersPositionFirst();

    void load_data();
    void load();
    void loadDialogSettings();
    void loadCancelChangesNothing();
    void statusLine_data();
    void statusLine();
    void clickOnSelectedHemisphere_data();
    void clickOnSelectedHemisphere();
    void loadThatCannotOpen_data();
    void loadThatCannotOpen();
    void loadOfSeveralMegabytes();
    void loadShowsControlCharactersEscaped();

    void saveWritesExactBytes();
    void saveDialogSettingsStay();
    void saveCancelWritesNothing();
    void saveThenLoad();
    void saveThenStartup();
    void saveReplacesExistingFile();
    void saveDiskFull_data();
    void saveDiskFull();
    void saveThatCannotOpen_data();
    void saveThatCannotOpen();

    void saveExitWritesInitLocAndEnds();
    void saveExitThenNextStartShowsThePosition();
    void saveExitBlockedShowsOneBoxAndEnds_data();
    void saveExitBlockedShowsOneBoxAndEnds();
    void saveExitDiskFullKeepsOldInitLoc();
    void exitWritesNothingAndEnds();
    void titleBarCloseWritesNothingAndClosesFinder();

    void info_data();
    void info();
    void infoWithoutEditor();

    void credits();

private:
    std::unique_ptr<frmGridmark> makeWindow(const QByteArray &initLoc);

    // The user's configuration folder, not made yet: it lies two folders
    // down in a home of its own, as ~/.config/gridmark does on a first run.
    QString userDir() const { return m_home->filePath(QStringLiteral("config/gridmark")); }
    QString userInitLoc() const { return StartupFilePath(userDir()); }

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_files;
    ScriptedPlatform m_platform;
    QByteArray m_savedPath;
};

void FileMenuTest::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_home->isValid() && m_files->isValid());
    m_platform = ScriptedPlatform{};
    m_savedPath = qgetenv("PATH");
}

void FileMenuTest::cleanup()
{
    qputenv("PATH", m_savedPath);
    if (frmFindLatLong *finder = finderWindow())
        finder->hide();
}

std::unique_ptr<frmGridmark> FileMenuTest::makeWindow(const QByteArray &initLoc)
{
    if (!initLoc.isNull())
        putFile(StartupFilePath(m_programDir->path()), initLoc);
    auto window = std::make_unique<frmGridmark>(m_platform, m_programDir->path(), userDir());
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("window not exposed");
    return window;
}

// ---------------------------------------------------------------- start-up

void FileMenuTest::startup_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<Shown>("expected");

    QTest::newRow("plain-worked-case") << "plain.loc" << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI");
    QTest::newRow("commas-on-one-line") << "commas_on_one_line.loc"
                                        << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI");
    QTest::newRow("quotes-and-blanks") << "quoted_and_blanks.loc"
                                       << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI");
    QTest::newRow("five-lines-seconds-zero-north-west")
        << "five_lines.loc" << position({52, 12, 5, 0, 7, 0}, N, W, "IO92WE");
    QTest::newRow("first-line-95-keeps-zero") << "first_out_of_range.loc"
                                              << position({0, 12, 5, 0, 7, 30}, S, E, "JI09BT");
    QTest::newRow("seventeen-characters-cut-to-4")
        << "seventeen_characters.loc" << position({4, 12, 5, 0, 7, 30}, S, E, "JI05BT");
    QTest::newRow("flags-1.2-round-to-south-east")
        << "flags_one_point_two.loc" << position({52, 12, 5, 0, 7, 30}, S, E, "JD07BT");
    QTest::newRow("no-init-loc") << "" << position({0, 0, 0, 0, 0, 0}, N, W, "JJ00AA");
}

void FileMenuTest::startup()
{
    QFETCH(QString, fixtureName);
    QFETCH(Shown, expected);

    const auto window = makeWindow(fixtureName.isEmpty() ? QByteArray() : bytesOf(fixture(fixtureName)));

    QCOMPARE(shown(*window), expected);
    QCOMPARE(texts(m_platform.boxes), QStringList());
    for (const char *name : ReadoutNames)
        QVERIFY2(child<ReadoutBox>(*window, name)->isEnabled(), name);
}

void FileMenuTest::startupIgnoresInitLocInWorkingDirectory()
{
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_files->path()));
    putFile(m_files->filePath("init.loc"), WorkedBytes);

    const auto window = makeWindow(QByteArray());
    QDir::setCurrent(before);

    QCOMPARE(shown(*window), position({0, 0, 0, 0, 0, 0}, N, W, "JJ00AA"));
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

// A pipe waits for a writer that never comes: start-up must not wait with it.
void FileMenuTest::startupWithNamedPipeForInitLoc()
{
    const QString initLoc = StartupFilePath(m_programDir->path());
    QVERIFY(makeNamedPipe(initLoc.toStdString()));
    PipeRescue rescue(initLoc.toStdString());

    const auto window = makeWindow(QByteArray());

    QVERIFY2(!rescue.finish(), "start-up waited for a writer on the pipe");
    QCOMPARE(shown(*window), position({0, 0, 0, 0, 0, 0}, N, W, "JJ00AA"));
    QCOMPARE(texts(m_platform.boxes), QStringList());
    QCOMPARE(fileKind(initLoc.toStdString()), unsigned(S_IFIFO));
}

void FileMenuTest::startupReadsTheUsersPositionFirst_data()
{
    QTest::addColumn<QString>("users");  // what the user's folder holds as init.loc
    QTest::addColumn<Shown>("expected");

    // The program's folder holds StartBytes throughout.
    QTest::newRow("users-own-over-the-default") << "file" << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI");
    QTest::newRow("no-users-own-reads-the-default") << "" << StartShown;
    QTest::newRow("link-to-nothing-reads-the-default") << "dangling-link" << StartShown;
    // The user's file is there: the silent policy reads it, the default is not tried.
    QTest::newRow("users-empty-file-starts-at-zero") << "empty" << position({0, 0, 0, 0, 0, 0}, N, W, "JJ00AA");
    QTest::newRow("users-folder-in-the-way-starts-at-zero") << "folder" << position({0, 0, 0, 0, 0, 0}, N, W, "JJ00AA");
}

void FileMenuTest::startupReadsTheUsersPositionFirst()
{
    QFETCH(QString, users);
    QFETCH(Shown, expected);
    QVERIFY(QDir().mkpath(userDir()));
    if (users == "file")
        putFile(userInitLoc(), WorkedBytes);
    if (users == "empty")
        putFile(userInitLoc(), QByteArray());
    if (users == "folder")
        QVERIFY(QDir().mkpath(userInitLoc()));
    if (users == "dangling-link")
        QVERIFY(QFile::link(m_home->filePath("gone.loc"), userInitLoc()));

    const auto window = makeWindow(StartBytes);

    QCOMPARE(shown(*window), expected);
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

// ---------------------------------------------------------------- Load

void FileMenuTest::load_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<Shown>("expected");
    QTest::addColumn<int>("boxes");

    // The status line comes from the file's title; every fixture's ends ".loc".
    QTest::newRow("plain-worked-case") << "plain.loc"
                                       << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI", "plain") << 0;
    QTest::newRow("commas-on-one-line")
        << "commas_on_one_line.loc" << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI", "commas_on_one_line")
        << 0;
    QTest::newRow("quotes-and-blanks")
        << "quoted_and_blanks.loc" << position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI", "quoted_and_blanks")
        << 0;
    QTest::newRow("five-lines-three-missing")
        << "five_lines.loc" << position({52, 12, 5, 0, 7, 0}, N, W, "IO92WE", "five_lines") << 3;
    QTest::newRow("three-fields-five-missing")
        << "three_fields.loc" << position({52, 12, 5, 0, 0, 0}, N, W, "JO02AE", "three_fields") << 5;
    QTest::newRow("first-line-95-dial-keeps-value")
        << "first_out_of_range.loc" << position({11, 12, 5, 0, 7, 30}, S, E, "JH08BT", "first_out_of_range")
        << 1;
    QTest::newRow("seventeen-characters-read-whole")
        << "seventeen_characters.loc"
        << position({45, 12, 5, 0, 7, 30}, S, E, "JE04BT", "seventeen_characters") << 0;
    QTest::newRow("flags-1.2-north-west")
        << "flags_one_point_two.loc"
        << position({52, 12, 5, 0, 7, 30}, N, W, "IO92WE", "flags_one_point_two") << 0;
    QTest::newRow("not-a-number-dial-keeps-value")
        << "not_a_number.loc" << position({52, 22, 5, 0, 7, 30}, S, E, "JD07BP", "not_a_number") << 1;
}

void FileMenuTest::load()
{
    QFETCH(QString, fixtureName);
    QFETCH(Shown, expected);
    QFETCH(int, boxes);
    const auto window = makeWindow(StartBytes);
    QCOMPARE(shown(*window), StartShown);

    m_platform.answers = {fixture(fixtureName)};
    trigger(*window, "mnuLoad");

    QCOMPARE(shown(*window), expected);
    QCOMPARE(int(m_platform.boxes.size()), boxes);
    for (const Box &box : m_platform.boxes) {
        QCOMPARE(box.title, QString());  // the platform puts the application's title on
        QVERIFY2(box.text.contains(fixture(fixtureName)), qPrintable(box.text));
    }
    // Every box names its own slot.
    QCOMPARE(texts(m_platform.boxes).removeDuplicates(), qsizetype(0));
}

void FileMenuTest::loadDialogSettings()
{
    const auto window = makeWindow(StartBytes);
    m_platform.answers = {QString()};
    trigger(*window, "mnuLoad");

    QCOMPARE(int(m_platform.requests.size()), 1);
    const FileDialogRequest &r = m_platform.requests.front();
    QCOMPARE(r.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(r.flags.toInt(), 4);
    QCOMPARE(r.title, QStringLiteral("Recall location file..."));
    QCOMPARE(r.filter, QStringLiteral("loc Files (*.loc)|*.loc"));
    QCOMPARE(r.defaultExtension, QString());  // no Save yet in this run
}

void FileMenuTest::loadCancelChangesNothing()
{
    const auto window = makeWindow(StartBytes);
    m_platform.answers = {fixture("plain.loc")};
    trigger(*window, "mnuLoad");
    const Shown before = shown(*window);
    QCOMPARE(before.status, QStringLiteral("plain"));

    m_platform.answers = {QString()};
    trigger(*window, "mnuLoad");

    QCOMPARE(shown(*window), before);
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::statusLine_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");

    QTest::newRow("one-dot") << "home.loc" << "home";
    QTest::newRow("no-dot-shown-whole") << "home" << "home";
    QTest::newRow("several-dots-cut-at-first") << "my.home.2024.loc" << "my";
    QTest::newRow("blanks-kept") << "field day.loc" << "field day";
}

void FileMenuTest::statusLine()
{
    QFETCH(QString, title);
    QFETCH(QString, status);
    const auto window = makeWindow(StartBytes);
    const QString path = m_files->filePath(title);
    QVERIFY(QFile::copy(fixture("plain.loc"), path));

    m_platform.answers = {path};
    trigger(*window, "mnuLoad");

    QCOMPARE(child<Label>(*window, "lblStatus")->caption(), status);
    QCOMPARE(texts(m_platform.boxes), QStringList());
    // The next change of position blanks it again.
    QTest::mouseClick(child<Option3D>(*window, "optNorth"), Qt::LeftButton);
    QCOMPARE(child<Label>(*window, "lblStatus")->caption(), QString());
}

void FileMenuTest::clickOnSelectedHemisphere_data()
{
    QTest::addColumn<QString>("name");
    // plain.loc is south and east.
    QTest::newRow("south") << "optSouth";
    QTest::newRow("east") << "optEast";
}

// A click on the option that is already selected is a user's click like any
// other: the status line goes blank and the locator is rebuilt.
void FileMenuTest::clickOnSelectedHemisphere()
{
    QFETCH(QString, name);
    const auto window = makeWindow(StartBytes);
    m_platform.answers = {fixture("plain.loc")};
    trigger(*window, "mnuLoad");
    auto *option = child<Option3D>(*window, name);
    QVERIFY(option->isSelected());
    QCOMPARE(child<Label>(*window, "lblStatus")->caption(), QStringLiteral("plain"));

    QTest::mouseClick(option, Qt::LeftButton);

    QCOMPARE(child<Label>(*window, "lblStatus")->caption(), QString());
    QVERIFY(option->isSelected());
    // In distance mode the rebuilt locator shows, as "To " comes with the first rebuild.
    QTest::mouseClick(child<QWidget>(*window, "cmdDist"), Qt::LeftButton);
    QCOMPARE(child<Label>(*window, "lblMH")->caption(), QStringLiteral("KG50EI"));
    QTest::mouseClick(option, Qt::LeftButton);
    QCOMPARE(child<Label>(*window, "lblMH")->caption(), QStringLiteral("To KG50EI"));
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::loadThatCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // What the row puts at the path itself.
    QTest::addColumn<AtPath>("atPath");

    QTest::newRow("missing-file") << "gone.loc" << "does not exist" << AtPath::Nothing;
    QTest::newRow("missing-folder") << "no such folder/a.loc" << "folder does not exist" << AtPath::Nothing;
    QTest::newRow("file-replaced-by-folder") << "home.loc" << "access is denied" << AtPath::FolderAfterDialog;
    QTest::newRow("no-read-permission") << "home.loc" << "access is denied" << AtPath::UnreadableFile;
    QTest::newRow("named-pipe") << "pipe.loc" << "not a regular file" << AtPath::NamedPipe;
    QTest::newRow("nul-in-name") << QStringLiteral("home") + QChar(0) + QStringLiteral("x.loc")
                                 << "file name is not valid" << AtPath::Nothing;
}

// One box, and the window as it was, the status line too.
void FileMenuTest::loadThatCannotOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(AtPath, atPath);
    const bool unreadable = atPath == AtPath::UnreadableFile;
    if (unreadable && geteuid() == 0)
        QSKIP("permissions do not keep root from reading; the folder row covers an unopenable file");

    const auto window = makeWindow(StartBytes);
    m_platform.answers = {fixture("plain.loc")};
    trigger(*window, "mnuLoad");
    const Shown before = shown(*window);

    const QString path = m_files->filePath(name);
    if (unreadable) {
        putFile(path, WorkedBytes);
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    if (atPath == AtPath::NamedPipe)
        QVERIFY(makeNamedPipe(path.toStdString()));
    m_platform.answers = {path};
    m_platform.afterDialog = [&] {
        if (atPath == AtPath::FolderAfterDialog)
            QDir().mkpath(path);
    };
    PipeRescue rescue(path.toStdString());
    trigger(*window, "mnuLoad");

    QVERIFY2(!rescue.finish(), "Load waited for a writer on the pipe");
    QCOMPARE(shown(*window), before);
    QCOMPARE(int(m_platform.boxes.size()), 1);
    QVERIFY2(m_platform.boxes.front().text.contains(shownPath(path)), qPrintable(m_platform.boxes.front().text));
    QVERIFY2(m_platform.boxes.front().text.contains(reason), qPrintable(m_platform.boxes.front().text));
    if (unreadable)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Far larger than a location file, made here: read as a stream, all of it counts.
void FileMenuTest::loadOfSeveralMegabytes()
{
    const auto window = makeWindow(StartBytes);
    const QString path = m_files->filePath("large.loc");
    putFile(path, QByteArray(3 << 20, ' ') + "29\r\n39\r\n35\r\n" + QByteArray(3 << 20, '\t') + "30\r\n24\r\n0\r\n\"1\""
                      + QByteArray(3 << 20, 'j') + "\r\n1\r\n");
    m_platform.answers = {path};

    trigger(*window, "mnuLoad");

    QCOMPARE(shown(*window), position({29, 39, 35, 30, 24, 0}, S, E, "KG50EI", "large"));
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

// An unclosed quote takes the rest of the file into one value, line ends and all.
void FileMenuTest::loadShowsControlCharactersEscaped()
{
    const auto window = makeWindow(StartBytes);
    const QString path = m_files->filePath("open.loc");
    putFile(path, "\"unterminated\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    m_platform.answers = {path};

    trigger(*window, "mnuLoad");

    const QStringList boxes = texts(m_platform.boxes);
    QCOMPARE(boxes.size(), 8);  // the seven fields the file ends before, then the value
    QVERIFY2(boxes.back().contains(QStringLiteral("\"unterminated\\r\\n1\\r\\n2\\r\\n3\\r\\n4...\"")),
             qPrintable(boxes.back()));
    for (const QString &text : boxes) {
        for (const QChar c : text)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7F, qPrintable(text));
    }
    QCOMPARE(shown(*window).dials.at(0), StartShown.dials.at(0));
}

// ---------------------------------------------------------------- Save

void FileMenuTest::saveWritesExactBytes()
{
    const auto window = makeWindow(WorkedBytes);
    const QString typed = m_files->filePath("home");
    m_platform.answers = {typed};
    const Shown before = shown(*window);

    trigger(*window, "mnuSave");

    QCOMPARE(bytesOf(typed + ".loc"), WorkedBytes);
    QCOMPARE(entries(m_files->path()), QStringList{"home.loc"});
    QCOMPARE(texts(m_platform.boxes), QStringList());
    QCOMPARE(shown(*window), before);
}

void FileMenuTest::saveDialogSettingsStay()
{
    const auto window = makeWindow(StartBytes);
    m_platform.answers = {m_files->filePath("first.loc"), QString()};
    trigger(*window, "mnuSave");
    trigger(*window, "mnuLoad");

    QCOMPARE(int(m_platform.requests.size()), 2);
    const FileDialogRequest &save = m_platform.requests.at(0);
    QCOMPARE(save.kind, FileDialogRequest::Kind::SaveAs);
    QCOMPARE(save.flags.toInt(), 4);
    QCOMPARE(save.title, QStringLiteral("Save location as..."));
    QCOMPARE(save.filter, QStringLiteral("Loc files (*.loc)|*.loc"));
    QCOMPARE(save.defaultExtension, QStringLiteral("loc"));
    // The extension Save set stays for Load, which starts at the name last chosen.
    const FileDialogRequest &load = m_platform.requests.at(1);
    QCOMPARE(load.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(load.defaultExtension, QStringLiteral("loc"));
    QCOMPARE(load.initialFileName, QStringLiteral("first.loc"));
    QCOMPARE(QDir(load.initialFolder), QDir(m_files->path()));
}

void FileMenuTest::saveCancelWritesNothing()
{
    const auto window = makeWindow(StartBytes);
    m_platform.answers = {fixture("plain.loc")};
    trigger(*window, "mnuLoad");
    const Shown before = shown(*window);
    const QString cwd = QDir::currentPath();
    const QStringList cwdEntries = entries(cwd);

    m_platform.answers = {QString()};
    trigger(*window, "mnuSave");

    QCOMPARE(shown(*window), before);
    QCOMPARE(texts(m_platform.boxes), QStringList());
    QCOMPARE(entries(m_files->path()), QStringList());
    QCOMPARE(entries(cwd), cwdEntries);
    QCOMPARE(entries(m_programDir->path()), QStringList{"init.loc"});
    QCOMPARE(bytesOf(StartupFilePath(m_programDir->path())), StartBytes);
}

void FileMenuTest::saveThenLoad()
{
    const auto window = makeWindow(WorkedBytes);
    const Shown saved = shown(*window);
    const QString path = m_files->filePath("trip.loc");
    m_platform.answers = {path, fixture("first_out_of_range.loc"), path};

    trigger(*window, "mnuSave");
    trigger(*window, "mnuLoad");  // somewhere else, one box
    QCOMPARE_NE(shown(*window).dials, saved.dials);
    m_platform.boxes.clear();
    trigger(*window, "mnuLoad");

    Shown expected = saved;
    expected.status = QStringLiteral("trip");
    QCOMPARE(shown(*window), expected);
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::saveThenStartup()
{
    Shown saved;
    {
        const auto window = makeWindow(bytesOf(fixture("first_out_of_range.loc")));
        QTest::mouseClick(child<Option3D>(*window, "optWest"), Qt::LeftButton);  // a mixed pair
        saved = shown(*window);
        m_platform.answers = {m_files->filePath("next.loc")};
        trigger(*window, "mnuSave");
    }
    QVERIFY(QFile::remove(StartupFilePath(m_programDir->path())));
    QVERIFY(QFile::copy(m_files->filePath("next.loc"), StartupFilePath(m_programDir->path())));

    const auto window = makeWindow(QByteArray());

    saved.status.clear();
    QCOMPARE(shown(*window), saved);
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::saveReplacesExistingFile()
{
    const auto window = makeWindow(WorkedBytes);
    const QString path = m_files->filePath("home.loc");
    putFile(path, QByteArray("an older and much longer location file\r\n").repeated(4));
    m_platform.answers = {path};

    trigger(*window, "mnuSave");

    QCOMPARE(bytesOf(path), WorkedBytes);
    QCOMPARE(entries(m_files->path()), QStringList{"home.loc"});
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::saveDiskFull_data()
{
    QTest::addColumn<qint64>("room");
    for (qint64 room = 0; room <= WorkedBytes.size(); ++room)
        QTest::addRow("room-for-%lld-bytes", static_cast<long long>(room)) << room;
}

// A disk that fills at every byte of the file: one box, the old file whole,
// no half-written file left beside it.
void FileMenuTest::saveDiskFull()
{
    QFETCH(qint64, room);
    const auto window = makeWindow(WorkedBytes);
    window->setSaveFileFactory([room](const QString &p) { return std::make_unique<FillingSaveFile>(p, room); });
    const QString path = m_files->filePath("home.loc");
    putFile(path, StartBytes);
    m_platform.answers = {path};

    trigger(*window, "mnuSave");

    QCOMPARE(entries(m_files->path()), QStringList{"home.loc"});
    if (room < WorkedBytes.size()) {
        QCOMPARE(bytesOf(path), StartBytes);
        QCOMPARE(int(m_platform.boxes.size()), 1);
        QVERIFY2(m_platform.boxes.front().text.contains("disk is full"), qPrintable(m_platform.boxes.front().text));
        QVERIFY2(m_platform.boxes.front().text.contains(path), qPrintable(m_platform.boxes.front().text));
    } else {
        QCOMPARE(bytesOf(path), WorkedBytes);
        QCOMPARE(texts(m_platform.boxes), QStringList());
    }
}

void FileMenuTest::saveThatCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("between");  // what happens between the dialog and the write

    QTest::newRow("folder-vanishes") << "sub/home.loc" << "folder does not exist" << "remove-folder";
    QTest::newRow("file-replaced-by-folder") << "home.loc" << "access is denied" << "folder-at-name";
    QTest::newRow("read-only-file") << "home.loc" << "access is denied" << "read-only";
    QTest::newRow("missing-folder") << "no such folder/home.loc" << "folder does not exist" << "";
    // Root meets the folder's own refusal; anyone else is refused by its permissions first.
    QTest::newRow("folder-that-takes-no-file")
        << "/proc/home.loc" << (geteuid() == 0 ? "no file can be created in that folder" : "access is denied") << "";
    QTest::newRow("named-pipe") << "pipe.loc" << "not a regular file" << "named-pipe";
    QTest::newRow("device") << "device.loc" << "not a regular file" << "device";
    QTest::newRow("nul-in-name") << QStringLiteral("home") + QChar(0) + QStringLiteral("x.loc")
                                 << "file name is not valid" << "";
}

// One box, not nine; nothing written; what was there stays.
void FileMenuTest::saveThatCannotOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(QString, between);
    if (between == "read-only" && geteuid() == 0)
        QSKIP("permissions do not keep root from writing; the folder-at-name row covers an unwritable name");

    const auto window = makeWindow(WorkedBytes);
    const Shown before = shown(*window);
    // An absolute name stands for itself.
    QString path = QDir(m_files->path()).filePath(name);
    QVERIFY(QDir().mkpath(m_files->filePath("sub")));
    if (between == "read-only") {
        putFile(path, StartBytes);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
    }
    if (between == "named-pipe")
        QVERIFY(makeNamedPipe(path.toStdString()));
    // A user who may not make a device cannot replace /dev/null either: a
    // link to it is written through, to the device.
    if (between == "device" && !makeNullDevice(path.toStdString())) {
        if (geteuid() == 0)
            QSKIP("no device node can be made here");
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    }
    unsigned kind = 0;
    QStringList had;
    m_platform.answers = {path};
    m_platform.afterDialog = [&] {
        if (between == "remove-folder")
            QDir(m_files->filePath("sub")).removeRecursively();
        if (between == "folder-at-name")
            QDir().mkpath(path);
        had = entries(m_files->path());
        kind = fileKind(path.toStdString());
    };

    trigger(*window, "mnuSave");

    QCOMPARE(int(m_platform.boxes.size()), 1);
    QVERIFY2(m_platform.boxes.front().text.contains(shownPath(path)), qPrintable(m_platform.boxes.front().text));
    QVERIFY2(m_platform.boxes.front().text.contains(reason), qPrintable(m_platform.boxes.front().text));
    QCOMPARE(shown(*window), before);
    QCOMPARE(fileKind(path.toStdString()), kind);
    if (between == "read-only") {
        QCOMPARE(bytesOf(path), StartBytes);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (between == "folder-at-name")
        QVERIFY(QFileInfo(path).isDir());
    if (between == "remove-folder")
        QVERIFY(!QFileInfo::exists(m_files->filePath("sub")));
    else
        QCOMPARE(entries(m_files->path()), had);
}

// ---------------------------------------------------------------- ending

void FileMenuTest::saveExitWritesInitLocAndEnds()
{
    const auto window = makeWindow(StartBytes);
    // A Load in another folder must not move where init.loc goes.
    m_platform.answers = {fixture("plain.loc")};
    trigger(*window, "mnuLoad");
    const QString cwd = QDir::currentPath();
    const QStringList cwdEntries = entries(cwd);

    const int code = runUntilQuit([&] { trigger(*window, "mnuSaveExit"); });

    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(bytesOf(userInitLoc()), WorkedBytes);
    QCOMPARE(entries(userDir()), QStringList{"init.loc"});
    // The folders it made are the user's alone, as the XDG rules ask.
    const auto privateFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                               | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QCOMPARE(QFileInfo(userDir()).permissions(), privateFolder);
    QCOMPARE(QFileInfo(m_home->filePath("config")).permissions(), privateFolder);
    // The default beside the program is only ever read.
    QCOMPARE(bytesOf(StartupFilePath(m_programDir->path())), StartBytes);
    QCOMPARE(entries(m_programDir->path()), QStringList{"init.loc"});
    QCOMPARE(entries(cwd), cwdEntries);
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

// The round trip a user makes: Save + Exit, then the next start.
void FileMenuTest::saveExitThenNextStartShowsThePosition()
{
    Shown saved;
    {
        const auto window = makeWindow(StartBytes);
        m_platform.answers = {fixture("first_out_of_range.loc")};
        trigger(*window, "mnuLoad");
        QTest::mouseClick(child<Option3D>(*window, "optWest"), Qt::LeftButton);  // a mixed pair
        saved = shown(*window);
        QCOMPARE(runUntilQuit([&] { trigger(*window, "mnuSaveExit"); }), 0);
    }
    m_platform.boxes.clear();

    const auto window = makeWindow(StartBytes);

    saved.status.clear();
    QCOMPARE(shown(*window), saved);
    QCOMPARE_NE(shown(*window), StartShown);
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::saveExitBlockedShowsOneBoxAndEnds_data()
{
    QTest::addColumn<QString>("blocker");   // what stands in the way, under the user's home
    QTest::addColumn<QString>("reason");

    // Root too is stopped by these: permissions would not stop it.
    QTest::newRow("folder-in-place-of-init-loc") << "config/gridmark/init.loc" << "access is denied";
    QTest::newRow("file-in-place-of-the-users-folder") << "config" << "folder does not exist";
}

// One box, the program ends, and nothing is written anywhere else: not
// into the program's folder, not into the working directory.
void FileMenuTest::saveExitBlockedShowsOneBoxAndEnds()
{
    QFETCH(QString, blocker);
    QFETCH(QString, reason);
    const auto window = makeWindow(StartBytes);
    const QString blocking = m_home->filePath(blocker);
    if (blocker.endsWith("init.loc")) {
        QVERIFY(QDir().mkpath(blocking));
        putFile(blocking + "/kept", WorkedBytes);
    } else {
        putFile(blocking, WorkedBytes);
    }
    const QString cwd = QDir::currentPath();
    const QStringList cwdEntries = entries(cwd);

    const int code = runUntilQuit([&] { trigger(*window, "mnuSaveExit"); });

    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(int(m_platform.boxes.size()), 1);
    QVERIFY2(m_platform.boxes.front().text.contains(userInitLoc()), qPrintable(m_platform.boxes.front().text));
    QVERIFY2(m_platform.boxes.front().text.contains(reason), qPrintable(m_platform.boxes.front().text));
    QCOMPARE(m_platform.boxes.front().title, QString());
    QCOMPARE(bytesOf(blocker.endsWith("init.loc") ? blocking + "/kept" : blocking), WorkedBytes);
    QCOMPARE(bytesOf(StartupFilePath(m_programDir->path())), StartBytes);
    QCOMPARE(entries(m_programDir->path()), QStringList{"init.loc"});
    QCOMPARE(entries(cwd), cwdEntries);
}

void FileMenuTest::saveExitDiskFullKeepsOldInitLoc()
{
    QVERIFY(QDir().mkpath(userDir()));
    putFile(userInitLoc(), StartBytes);
    const auto window = makeWindow(QByteArray());
    window->setSaveFileFactory([](const QString &p) { return std::make_unique<FillingSaveFile>(p, 5); });
    m_platform.answers = {fixture("plain.loc")};
    trigger(*window, "mnuLoad");

    const int code = runUntilQuit([&] { trigger(*window, "mnuSaveExit"); });

    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(int(m_platform.boxes.size()), 1);
    QVERIFY2(m_platform.boxes.front().text.contains("disk is full"), qPrintable(m_platform.boxes.front().text));
    QCOMPARE(bytesOf(userInitLoc()), StartBytes);
    QCOMPARE(entries(userDir()), QStringList{"init.loc"});
    QCOMPARE(entries(m_programDir->path()), QStringList());
}

void FileMenuTest::exitWritesNothingAndEnds()
{
    const auto window = makeWindow(StartBytes);
    QTest::mouseClick(child<Option3D>(*window, "optSouth"), Qt::LeftButton);
    QTest::keyClick(child<Dial>(*window, "vsbLatDeg"), Qt::Key_PageDown);
    QCOMPARE_NE(shown(*window), StartShown);
    QTest::mouseClick(child<QWidget>(*window, "cmdFindCoOrds"), Qt::LeftButton);
    QVERIFY(finderWindow() && finderWindow()->isVisible());

    const int code = runUntilQuit([&] { trigger(*window, "mnuExit"); });

    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QVERIFY(!finderWindow() || !finderWindow()->isVisible());
    QCOMPARE(bytesOf(StartupFilePath(m_programDir->path())), StartBytes);
    QCOMPARE(entries(m_programDir->path()), QStringList{"init.loc"});
    QVERIFY(!QFileInfo::exists(userDir()));
    QCOMPARE(texts(m_platform.boxes), QStringList());
}

void FileMenuTest::titleBarCloseWritesNothingAndClosesFinder()
{
    const auto window = makeWindow(StartBytes);
    QTest::keyClick(child<Dial>(*window, "vsbLongMin"), Qt::Key_Down);
    QTest::mouseClick(child<QWidget>(*window, "cmdFindCoOrds"), Qt::LeftButton);
    QVERIFY(finderWindow() && finderWindow()->isVisible());

    // close() goes through the same close event as the title bar's button.
    const int code = runUntilQuit([&] { window->close(); });

    QCOMPARE(code, 0);
    QVERIFY(!window->isVisible());
    QVERIFY(!finderWindow() || !finderWindow()->isVisible());
    QCOMPARE(bytesOf(StartupFilePath(m_programDir->path())), StartBytes);
    QCOMPARE(entries(m_programDir->path()), QStringList{"init.loc"});
    QVERIFY(!QFileInfo::exists(userDir()));
}

// ---------------------------------------------------------------- Info

void FileMenuTest::info_data()
{
    QTest::addColumn<QStringList>("onPath");    // fake programs on the PATH
    QTest::addColumn<QStringList>("refusing");  // of those, the ones that fail to start
    QTest::addColumn<QStringList>("tried");     // launched, in order

    QTest::newRow("first-of-the-list") << QStringList{"gedit", "gnome-text-editor", "xdg-open"} << QStringList{}
                                       << QStringList{"gnome-text-editor"};
    QTest::newRow("later-editor") << QStringList{"leafpad", "kate"} << QStringList{} << QStringList{"kate"};
    QTest::newRow("broken-editor-then-next") << QStringList{"mousepad", "xed"} << QStringList{"mousepad"}
                                             << QStringList{"mousepad", "xed"};
    QTest::newRow("desktop-opener-last") << QStringList{"xdg-open", "vi"} << QStringList{} << QStringList{"xdg-open"};
}

void FileMenuTest::info()
{
    QFETCH(QStringList, onPath);
    QFETCH(QStringList, refusing);
    QFETCH(QStringList, tried);
    // Blanks and quotes in the folder must reach the editor as one argument.
    QVERIFY(QDir().mkpath(m_files->filePath("bin")));
    for (const QString &program : onPath) {
        putFile(m_files->filePath("bin/" + program), "#!/bin/sh\nexit 0\n");
        QVERIFY(QFile::setPermissions(m_files->filePath("bin/" + program), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    qputenv("PATH", QFile::encodeName(m_files->filePath("bin")));
    m_programDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/help \"dir\" 'x' ; rm -XXXXXX");
    m_platform.refusedPrograms = refusing;
    const auto window = makeWindow(StartBytes);
    const QString help = QDir(m_programDir->path()).filePath("readme.gmk");

    trigger(*window, "mnuInfo");

    QCOMPARE(int(m_platform.launches.size()), int(tried.size()));
    for (int i = 0; i < tried.size(); ++i) {
        QCOMPARE(m_platform.launches.at(i).program, m_files->filePath("bin/" + tried.at(i)));
        QCOMPARE(m_platform.launches.at(i).arguments, QStringList{help});
    }
    QCOMPARE(texts(m_platform.boxes), QStringList());
    QCOMPARE(shown(*window), StartShown);
}

void FileMenuTest::infoWithoutEditor()
{
    QVERIFY(QDir().mkpath(m_files->filePath("bin")));
    putFile(m_files->filePath("bin/gedit"), "not executable\n");
    qputenv("PATH", QFile::encodeName(m_files->filePath("bin")));
    const auto window = makeWindow(StartBytes);

    trigger(*window, "mnuInfo");

    QCOMPARE(int(m_platform.launches.size()), 0);
    QCOMPARE(int(m_platform.boxes.size()), 1);
    QVERIFY2(m_platform.boxes.front().text.contains(QDir(m_programDir->path()).filePath("readme.gmk")),
             qPrintable(m_platform.boxes.front().text));
    QCOMPARE(shown(*window), StartShown);
}

// ---------------------------------------------------------------- About

void FileMenuTest::credits()
{
    const auto window = makeWindow(StartBytes);
    trigger(*window, "mnuAbout");

    QCOMPARE(int(m_platform.boxes.size()), 1);
    QCOMPARE(m_platform.boxes.front().title, QStringLiteral("Gridmark Locator"));
    QCOMPARE(m_platform.boxes.front().text.toUtf8(), QByteArray("This program was written by\n"
                                                              "     the Gridmark Locator developers\n"
                                                              "         version " GRIDMARK_PROJECT_VERSION
                                                              ", see the project's source repository\n"
                                                              "\n"
                                                              "  Calculations lifted from the\n"
                                                              "standard great-circle navigation formulas\n"
                                                              "    With Thanks  -  ENJOY !"));
    QCOMPARE(shown(*window), StartShown);
}

QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
