// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/station_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <ostream>
#include <string>

namespace gridmark {
namespace {

// The fields as typed, ports included. The fix wait is left to its own default, which must itself
// pass the check, or the rows built on this text would report FixWait.
const StationSettingsText DefaultText{QStringLiteral("localhost"), QStringLiteral("4533"),
                                      QStringLiteral("localhost"), QStringLiteral("2947")};

// A row is either good, with the settings it must give, or bad, with the field to be named;
// `settings` is not looked at in a bad row.
struct CheckCase {
    const char *name;
    StationSettingsText text;
    StationField badField;
    StationSettings settings{};  // when no field is bad
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

// Only the rotator's two fields differ from the defaults, so a bad field that is reported comes
// from what the row passed in. The bytes are read as UTF-8 because one row holds digits outside
// ASCII.
StationSettingsText withRotator(const char *host, const char *port)
{
    StationSettingsText text = DefaultText;
    text.rotatorHost = QString::fromUtf8(host);
    text.rotatorPort = QString::fromUtf8(port);
    return text;
}

StationSettingsText withGpsd(const char *host, const char *port)
{
    StationSettingsText text = DefaultText;
    text.gpsdHost = QString::fromUtf8(host);
    text.gpsdPort = QString::fromUtf8(port);
    return text;
}

// Builds expected settings from the two endpoints; the fix wait and the follow setting keep their
// defaults.
StationSettings settings(const char *rotatorHost, quint16 rotatorPort, const char *gpsdHost, quint16 gpsdPort)
{
    return {{QString::fromUtf8(rotatorHost), rotatorPort}, {QString::fromUtf8(gpsdHost), gpsdPort}};
}

class CheckStationSettingsTest : public ::testing::TestWithParam<CheckCase> {};

// Field, settings and reason must agree: a good check has settings and no reason, a bad one a
// reason and no settings, even if only one field is wrong.
TEST_P(CheckStationSettingsTest, TakesGoodFieldsAndNamesTheFirstBadOne)
{
    const CheckCase &c = GetParam();
    const StationSettingsCheck check = CheckStationSettings(c.text);
    EXPECT_EQ(check.field, c.badField);
    if (c.badField == StationField::None) {
        // Stops the test before the dereference below when there are no settings.
        ASSERT_TRUE(check.settings);
        EXPECT_EQ(*check.settings, c.settings);
        EXPECT_TRUE(check.reason.isEmpty());
    } else {
        EXPECT_FALSE(check.settings);
        EXPECT_FALSE(check.reason.isEmpty());
    }
}

// Blanks around a value are dropped, those inside a host are not. A port is made of ASCII digits
// only and is read as decimal, so "004533" is 4533, while a sign, "0x" or trailing text is
// refused. The twenty nines do not fit in 64 bits and must be refused too, not wrapped into range.
// A host label of 64 letters is one more than DNS allows. In the last two rows several fields are
// bad, and the first in the order rotator host, rotator port, gpsd is named.
INSTANTIATE_TEST_SUITE_P(
    Fields, CheckStationSettingsTest,
    ::testing::Values(
        CheckCase{"defaults", DefaultText, StationField::None, StationSettings{}},
        CheckCase{"other_hosts_and_ports", {"rig.local", "4534", "192.168.1.7", "12947"}, StationField::None,
                  settings("rig.local", 4534, "192.168.1.7", 12947)},
        CheckCase{"blanks_around_dropped", {"  shack ", " 1 ", "\t::1", "65535 "}, StationField::None,
                  settings("shack", 1, "::1", 65535)},
        CheckCase{"leading_zeros", withRotator("localhost", "004533"), StationField::None,
                  settings("localhost", 4533, "localhost", 2947)},
        CheckCase{"rotator_host_empty", withRotator("", "4533"), StationField::RotatorHost},
        CheckCase{"rotator_host_blanks", withRotator("   ", "4533"), StationField::RotatorHost},
        CheckCase{"rotator_port_zero", withRotator("localhost", "0"), StationField::RotatorPort},
        CheckCase{"rotator_port_too_big", withRotator("localhost", "65536"), StationField::RotatorPort},
        CheckCase{"rotator_port_huge", withRotator("localhost", "99999999999999999999"), StationField::RotatorPort},
        CheckCase{"rotator_port_empty", withRotator("localhost", ""), StationField::RotatorPort},
        CheckCase{"rotator_port_negative", withRotator("localhost", "-1"), StationField::RotatorPort},
        CheckCase{"rotator_port_signed", withRotator("localhost", "+4533"), StationField::RotatorPort},
        CheckCase{"rotator_port_hexadecimal", withRotator("localhost", "0x11b5"), StationField::RotatorPort},
        CheckCase{"rotator_port_with_text", withRotator("localhost", "4533/tcp"), StationField::RotatorPort},
        CheckCase{"rotator_port_wide_digits", withRotator("localhost", "\xef\xbc\x94\xef\xbc\x95"),
                  StationField::RotatorPort},
        CheckCase{"host_ipv6_full", withRotator("fe80::1:2", "4533"), StationField::None,
                  settings("fe80::1:2", 4533, "localhost", 2947)},
        CheckCase{"host_fully_qualified", withRotator("shack.example.org.", "4533"), StationField::None,
                  settings("shack.example.org.", 4533, "localhost", 2947)},
        CheckCase{"host_with_blanks_inside", withRotator("my rotator pc", "4533"), StationField::RotatorHost},
        CheckCase{"host_with_a_port", withRotator("localhost:4533", "4533"), StationField::RotatorHost},
        CheckCase{"host_with_control_characters", withRotator("bad\x1b[2J\nnext line", "4533"),
                  StationField::RotatorHost},
        CheckCase{"host_ipv4_out_of_range", withRotator("300.1.1.1", "4533"), StationField::RotatorHost},
        CheckCase{"host_label_starts_with_hyphen", withRotator("-shack", "4533"), StationField::RotatorHost},
        CheckCase{"host_empty_label", withRotator("shack..local", "4533"), StationField::RotatorHost},
        CheckCase{"host_label_too_long", withRotator(std::string(64, 'a').c_str(), "4533"), StationField::RotatorHost},
        CheckCase{"host_url", withRotator("http://shack/", "4533"), StationField::RotatorHost},
        CheckCase{"gpsd_host_empty", withGpsd("", "2947"), StationField::GpsdHost},
        CheckCase{"gpsd_host_ipv6_in_brackets", withGpsd("[::1]", "2947"), StationField::GpsdHost},
        CheckCase{"fix_wait_too_short", {"localhost", "4533", "localhost", "2947", "4"}, StationField::FixWait},
        CheckCase{"fix_wait_too_long", {"localhost", "4533", "localhost", "2947", "601"}, StationField::FixWait},
        CheckCase{"fix_wait_kept", {"localhost", "4533", "localhost", "2947", " 120 "}, StationField::None,
                  StationSettings{{"localhost", 4533}, {"localhost", 2947}, 120, false}},
        CheckCase{"gpsd_port_too_big", withGpsd("localhost", "70000"), StationField::GpsdPort},
        CheckCase{"first_bad_field_named", {"", "0", "", "0"}, StationField::RotatorHost},
        CheckCase{"gpsd_after_rotator", {"localhost", "0", "", "0"}, StationField::RotatorPort}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(CheckStationSettingsTest, ReasonsNameTheFieldAndTheValue)
{
    EXPECT_EQ(CheckStationSettings(withRotator("localhost", "0")).reason.toStdString(),
              "The rotator port must be a whole number from 1 to 65535, not \"0\".");
    // The blank is dropped before the check, so the message speaks of an empty host and quotes
    // nothing.
    EXPECT_EQ(CheckStationSettings(withGpsd(" ", "2947")).reason.toStdString(), "The gpsd host must not be empty.");
    EXPECT_EQ(CheckStationSettings(withRotator("my rotator pc", "4533")).reason.toStdString(),
              "The rotator host must be a host name or an IPv4 or IPv6 address, not \"my rotator pc\".");
}

// What the dialog quotes stays on one line and short: control characters
// written out, a long value cut.
TEST(CheckStationSettingsTest, ReasonsQuoteOnOneShortLine)
{
    // The input holds an escape character and a line feed. Written out as \x1B and \x0A they can
    // neither break the line nor act on a terminal that shows the message.
    const QString host = CheckStationSettings(withRotator("bad\x1b[2J\nnext line", "4533")).reason;
    EXPECT_EQ(host.toStdString(),
              "The rotator host must be a host name or an IPv4 or IPv6 address, not \"bad\\x1B[2J\\x0Anext line\".");
    // With all 300 digits quoted the message would be far over the 120 characters allowed below.
    // Dots at the end of the quoted value show that it was cut.
    const QString port = CheckStationSettings(withRotator("localhost", std::string(300, '9').c_str())).reason;
    EXPECT_LT(port.size(), 120) << port.toStdString();
    EXPECT_TRUE(port.endsWith(QStringLiteral("...\"."))) << port.toStdString();
}

TEST(CheckStationSettingsTest, TextOfSettingsIsTakenBack)
{
    // An IPv6 host is the telling case: TextOf has to give it without brackets, since "[::1]" is
    // refused as a host.
    const StationSettings s = settings("rig.local", 4534, "::1", 12947);
    const StationSettingsCheck check = CheckStationSettings(TextOf(s));
    ASSERT_TRUE(check.settings);
    EXPECT_EQ(*check.settings, s);
}

// GoogleTest makes a new fixture for each test, so each has an empty folder of its own and no
// settings file until it writes one.
class StationSettingsStoreTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a path in a
    // folder that was not made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Gives a store the means to open the file itself, each call with a new QSettings. The INI
    // format is named so that the file at the given path is used, not the platform's own place for
    // settings.
    static StationSettingsStore::Opener opener(const QString &file)
    {
        // The path is captured by value, because the store calls this after opener has returned.
        return [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
    }

    // Puts one value in the file behind the back of any store. The QSettings is destroyed on
    // return, which writes the value out, so a store opened next finds it. A local variable called
    // `store` hides this function, so a test must then call it through `this`.
    void store(const char *key, const QVariant &value) const
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QLatin1String(key), value);
    }

    // Must be declared before `path`, whose initializer uses it: members are initialized in the
    // order of declaration. The folder and its contents are removed with the fixture.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("station.conf"));
};

TEST_F(StationSettingsStoreTest, NoFileGivesTheDefaults)
{
    StationSettingsStore store(opener(path));
    EXPECT_EQ(store.settings(), StationSettings{});
    // The defaults are spelled out here because the comparison above would still pass if they were
    // changed.
    EXPECT_EQ(store.settings().rotator, (Endpoint{QStringLiteral("localhost"), 4533}));
    EXPECT_EQ(store.settings().gpsd, (Endpoint{QStringLiteral("localhost"), 2947}));
}

TEST_F(StationSettingsStoreTest, ReadsWhatIsKept)
{
    store("rotator/host", QStringLiteral("shack"));
    // One port is stored as a number and the other as text; both have to read the same way.
    store("rotator/port", 4534);
    store("gpsd/host", QStringLiteral("::1"));
    store("gpsd/port", QStringLiteral("12947"));
    StationSettingsStore store(opener(path));
    EXPECT_EQ(store.settings(), settings("shack", 4534, "::1", 12947));
}

// Each field falls back by itself: three of the four values are bad and become defaults, while the
// good gpsd host "gps.local" stays.
TEST_F(StationSettingsStoreTest, ValuesTheDialogWouldRefuseReadAsDefaults)
{
    store("rotator/host", QStringLiteral("  "));
    store("rotator/port", 0);
    store("gpsd/host", QStringLiteral("gps.local"));
    store("gpsd/port", QStringLiteral("lots"));
    StationSettingsStore store(opener(path));
    EXPECT_EQ(store.settings(), settings("localhost", 4533, "gps.local", 2947));
}

TEST_F(StationSettingsStoreTest, ReadsOnceAndWritesOnlyAChange)
{
    StationSettingsStore store(opener(path));
    // Reads the missing file first, so the store has settings to compare the change with.
    ASSERT_EQ(store.settings(), StationSettings{});
    // Settings equal to those held count as a success without a write, which the absence of the
    // file then proves.
    EXPECT_TRUE(store.change(StationSettings{}));
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing changed, nothing written";

    const StationSettings changed = settings("shack", 4534, "gps.local", 12947);
    EXPECT_TRUE(store.change(changed));
    EXPECT_EQ(store.settings(), changed);
    // A second store has nothing in memory and so shows what really reached the file.
    EXPECT_EQ(StationSettingsStore(opener(path)).settings(), changed);

    // Read once: what another program writes meanwhile is not seen.
    this->store("rotator/host", QStringLiteral("elsewhere"));
    EXPECT_EQ(store.settings(), changed);
}

TEST_F(StationSettingsStoreTest, AFileThatCannotBeWrittenIsReported)
{
    // A folder that cannot be made: its parent is a file.
    const QString blocker = dir.filePath(QStringLiteral("not-a-folder"));
    // The blocker has to exist as a plain file before the store tries to save. Unlike a folder
    // with its write permission taken away, it stops the write for an administrator as well.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    StationSettingsStore store(opener(blocker + QStringLiteral("/station.conf")));

    const StationSettings changed = settings("shack", 4534, "localhost", 2947);
    // A failed write is reported, but the store takes the new settings all the same.
    EXPECT_FALSE(store.change(changed));
    EXPECT_EQ(store.settings(), changed) << "the new settings still hold for this run";
    // The store already holds these settings, so comparing them alone would end in success as for
    // an unchanged file. It has to remember that the last write failed.
    EXPECT_FALSE(store.change(changed)) << "the same settings again are tried again";
}

// A named pipe where the file should be: reading it would wait for a
// writer for ever. Nothing is opened, the defaults hold, and saving says why.
TEST_F(StationSettingsStoreTest, ANamedPipeIsNeverOpened)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // OpenStationSettingsFile is used in place of the fixture's opener because the check for a
    // regular file is under test, and a plain QSettings would not report it in these words.
    StationSettingsStore store([this] { return OpenStationSettingsFile(path); });
    EXPECT_EQ(store.settings(), StationSettings{});
    // The store reads when settings are first asked for, so the problem is looked at after that
    // call.
    EXPECT_EQ(store.readProblem().toStdString(), "it is not a regular file");
    EXPECT_FALSE(store.change(settings("shack", 4534, "localhost", 2947)));
    EXPECT_EQ(store.problem().toStdString(), "it is not a regular file");
    // The pipe must still be there: a save that replaced it with a new file would make this true.
    EXPECT_FALSE(QFileInfo(path).isFile());
}

// A line QSettings cannot parse: the settings are written all the same,
// and the store says so rather than that they were not.
TEST_F(StationSettingsStoreTest, AFileWithABadLineIsSavedAndSaysSo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The last line opens a section and never closes it, after a group that is well formed.
    file.write("[rotator]\nhost=shack\n[broken\n");
    file.close();
    StationSettingsStore store([this] { return OpenStationSettingsFile(path); });
    // The result is not needed; the call makes the store meet the bad line before the change is
    // saved.
    store.settings();
    const StationSettings changed = settings("rig.local", 4534, "localhost", 2947);
    EXPECT_TRUE(store.change(changed)) << store.problem().toStdString();
    // Read back through a plain QSettings, to show that the values were written in a form it can
    // parse.
    EXPECT_EQ(StationSettingsStore(opener(path)).settings(), changed);
}

TEST_F(StationSettingsStoreTest, FollowTargetAndTheFixWaitAreKept)
{
    // Both endpoints stay at their defaults, so the store must notice a change in these two fields
    // alone, or it would write nothing.
    StationSettings changed;
    changed.followTarget = true;
    changed.fixWaitSeconds = 90;
    StationSettingsStore store(opener(path));
    EXPECT_TRUE(store.change(changed));
    EXPECT_EQ(StationSettingsStore(opener(path)).settings(), changed);
}

TEST(UserStationSettingsTest, LiveInTheUsersConfigurationFolder)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Set before the first use of the user's settings in this test, so that it reads and writes in
    // the temporary folder and leaves the real configuration alone.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(OpenUserStationSettings()->fileName().toStdString(),
              QDir(config.path()).filePath(QStringLiteral("gridmark/station.conf")).toStdString());

    // Without an opener the store uses the user's own file, the one whose name was checked above.
    // Its folder does not exist yet, so saving has to make it.
    StationSettingsStore store;
    ASSERT_TRUE(store.change(settings("shack", 4534, "localhost", 2947)));
    EXPECT_TRUE(QFileInfo::exists(config.filePath(QStringLiteral("gridmark/station.conf"))));
    // A new store reads the host back from that file, as the next run of the program would.
    EXPECT_EQ(StationSettingsStore().settings().rotator.host.toStdString(), "shack");
}

struct EndpointCase {
    const char *name;
    Endpoint at;
    const char *text;
};

void PrintTo(const EndpointCase &c, std::ostream *os) { *os << c.name; }

class EndpointTextTest : public ::testing::TestWithParam<EndpointCase> {};

TEST_P(EndpointTextTest, WritesHostAndPortAsAUserWouldTypeThem)
{
    EXPECT_EQ(EndpointText(GetParam().at).toStdString(), GetParam().text);
}

// An IPv6 address is put in brackets because its own colons would run into the port: "::1:2947"
// reads as a longer address. A name or an IPv4 address has no colon and needs none.
INSTANTIATE_TEST_SUITE_P(Endpoints, EndpointTextTest,
                         ::testing::Values(EndpointCase{"name", {QStringLiteral("localhost"), 4533}, "localhost:4533"},
                                           EndpointCase{"ipv4", {QStringLiteral("192.168.1.7"), 1}, "192.168.1.7:1"},
                                           EndpointCase{"ipv6_in_brackets", {QStringLiteral("::1"), 2947},
                                                        "[::1]:2947"}),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
