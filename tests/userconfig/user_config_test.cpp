// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "userconfig/user_config.h"

#include "locfile/location_file.h"
#include "station/station_settings.h"
#include "ui/application/application.h"
#include "ui/main/frm_gridmark.h"
#include "ui/widgets/platform.h"

#include "tests/support/qt_helpers.h"
#include "tests/support/scripted_station_platform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

constexpr auto Private = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                         | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const std::optional<QByteArray> &value)
        : name_(name)
        , had_(qEnvironmentVariableIsSet(name))
        , old_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

} // namespace

class UserConfigTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(m_scratch->isValid());
    }

    void folderFollowsTheEnvironment_data();
    void folderFollowsTheEnvironment();
    void applicationConfigLocationIsThatFolder();
    void boxesWithoutTitleKeepTheProgramsTitle();
    void stationSettingsAndStartPositionShareTheFolder();
    void stationSettingsMakeThePrivateFolder();
    void makeFolder_data();
    void makeFolder();

private:
    // A fresh folder for each test, standing for the user's home.
    std::unique_ptr<QTemporaryDir> m_scratch;
    QTemporaryDir &m_home() { return *m_scratch; }
};

void UserConfigTest::folderFollowsTheEnvironment_data()
{
    QTest::addColumn<bool>("configHomeSet");
    QTest::addColumn<QString>("expected");  // below the scratch home

    QTest::newRow("xdg-config-home") << true << "elsewhere/gridmark";
    QTest::newRow("home-dot-config-without-it") << false << ".config/gridmark";
}

void UserConfigTest::folderFollowsTheEnvironment()
{
    QFETCH(bool, configHomeSet);
    QFETCH(QString, expected);
    const ScopedEnvironment home("HOME", QFile::encodeName(m_home().path()));
    const ScopedEnvironment config("XDG_CONFIG_HOME",
                                   configHomeSet ? std::optional(QFile::encodeName(m_home().filePath("elsewhere")))
                                                 : std::nullopt);

    QCOMPARE(gridmark::UserConfigFolder(), m_home().filePath(expected));
}

// What Qt gives the program for its own folder is the same folder.
void UserConfigTest::applicationConfigLocationIsThatFolder()
{
    const ScopedEnvironment config("XDG_CONFIG_HOME", QFile::encodeName(m_home().path()));
    gridmark::setUpApplication();

    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), gridmark::UserConfigFolder());
    QCOMPARE(gridmark::UserConfigFolder(), m_home().filePath("gridmark"));
}

// The application's name now names a folder; the boxes' title stays the program's.
void UserConfigTest::boxesWithoutTitleKeepTheProgramsTitle()
{
    gridmark::setUpApplication();
    QString seenTitle;
    inspectNextModal<QMessageBox>([&](QMessageBox &box) { seenTitle = box.windowTitle(); });

    gridmark::desktopPlatform().showMessage(nullptr, QStringLiteral("File not found"), QString());

    QCOMPARE(seenTitle, QStringLiteral("Gridmark Locator 2"));
}

// The station settings and Save + Exit, each as the program runs them,
// under one scratch configuration home.
void UserConfigTest::stationSettingsAndStartPositionShareTheFolder()
{
    const ScopedEnvironment config("XDG_CONFIG_HOME", QFile::encodeName(m_home().filePath("config")));
    const QTemporaryDir programDir;
    ScriptedPlatform platform;
    {
        gridmark::frmGridmark window(platform, programDir.path(), gridmark::UserConfigFolder());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(runUntilQuit([&] { child<QAction>(window, "mnuSaveExit")->trigger(); }), 0);
    }
    gridmark::StationSettingsStore store;
    gridmark::StationSettings changed;
    changed.rotator.host = QStringLiteral("shack");
    QVERIFY(store.change(changed));

    const QString folder = m_home().filePath("config/gridmark");
    QCOMPARE(entries(folder), (QStringList{"init.loc", "station.conf"}));
    QCOMPARE(QFileInfo(gridmark::OpenUserStationSettings()->fileName()).absolutePath(), folder);
    QCOMPARE(QFileInfo(gridmark::StartupFilePath(gridmark::UserConfigFolder())).absolutePath(), folder);
    QCOMPARE(entries(programDir.path()), QStringList());
    QCOMPARE(platform.boxes.size(), std::size_t(0));
}

// Options > Station Settings as the first thing a new user does: the file
// lands in the user's folder, which it makes the user's alone, as Save +
// Exit would have made it.
void UserConfigTest::stationSettingsMakeThePrivateFolder()
{
    const ScopedEnvironment config("XDG_CONFIG_HOME", QFile::encodeName(m_home().filePath("config")));
    const QTemporaryDir programDir;
    ScriptedStationPlatform platform;
    gridmark::StationSettings chosen;
    chosen.gpsd.host = QStringLiteral("receiver");
    platform.stationAnswers.push_back(chosen);
    {
        gridmark::frmGridmark window(platform, programDir.path(), gridmark::UserConfigFolder());
        child<QAction>(window, "mnuStationSettings")->trigger();
    }

    const QString folder = m_home().filePath("config/gridmark");
    QCOMPARE(entries(folder), QStringList{"station.conf"});
    QCOMPARE(QFileInfo(folder).permissions(), Private);
    QCOMPARE(QFileInfo(m_home().filePath("config")).permissions(), Private);
    QCOMPARE(QSettings(QDir(folder).filePath("station.conf"), QSettings::IniFormat).value("gpsd/host").toString(),
             QStringLiteral("receiver"));
    QCOMPARE(entries(programDir.path()), QStringList());
    QCOMPARE(platform.boxes.size(), std::size_t(0));
}

void UserConfigTest::makeFolder_data()
{
    QTest::addColumn<QString>("folder");    // below the scratch home
    QTest::addColumn<QString>("existing");  // what is there before, below the scratch home
    QTest::addColumn<bool>("made");

    QTest::newRow("two-missing-folders") << "config/gridmark" << "" << true;
    QTest::newRow("folder-already-there") << "shared/gridmark" << "shared/gridmark/" << true;
    QTest::newRow("file-in-its-place") << "config/gridmark" << "config/gridmark" << false;
    QTest::newRow("file-above-it") << "config/gridmark" << "config" << false;
}

void UserConfigTest::makeFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, existing);
    QFETCH(bool, made);
    const QString target = m_home().filePath(folder);
    if (existing.endsWith('/')) {
        QVERIFY(QDir().mkpath(m_home().filePath(existing)));
        QVERIFY(QFile::setPermissions(target, Private | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    } else if (!existing.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(m_home().filePath(existing)).path()));
        putFile(m_home().filePath(existing), "in the way\n");
    }

    QCOMPARE(gridmark::MakeUserConfigFolder(target), made);

    QCOMPARE(QFileInfo(target).isDir(), made);
    if (existing.isEmpty()) {
        // Each folder it made is the user's alone.
        QCOMPARE(QFileInfo(target).permissions(), Private);
        QCOMPARE(QFileInfo(target).dir().path(), m_home().filePath("config"));
        QCOMPARE(QFileInfo(m_home().filePath("config")).permissions(), Private);
    } else if (made) {
        QCOMPARE(QFileInfo(target).permissions(), Private | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    } else {
        QVERIFY(QFileInfo(m_home().filePath(existing)).isFile());
    }
}

QTEST_MAIN(UserConfigTest)
#include "user_config_test.moc"
