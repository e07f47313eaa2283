// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/gps_client.h"

#include "core/position.h"
#include "tests/station/client_checks.h"
#include "tests/support/station_daemons.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace gridmark {
namespace {

using State = GpsClient::State;

// Failed ends the wait as well as Found, so a client that gives up early stops the test at once,
// and the check of the state that follows can print its failure message instead of the guard
// running out.
bool settled(const GpsClient &client)
{
    return client.state() == State::Found || client.state() == State::Failed;
}

// A failure also leaves no position.
void expectOneFailure(GpsClient &client, QSignalSpy &failures, QSignalSpy &positions, StationFailure failure,
                      const QString &message)
{
    // The overload above hides the global four-argument template from ordinary lookup; it is still
    // found through its arguments, since QSignalSpy and QString are global types. A fatal
    // assertion returns only from the function it stands in, so the macro is needed to leave this
    // one too when the shared checks stop early.
    ASSERT_NO_FATAL_FAILURE(expectOneFailure(client, failures, failure, message));
    EXPECT_EQ(positions.count(), 0);
    EXPECT_FALSE(client.fix());
}

// Runs the client against a real gpsd fed from a recorded log by gpsfake. The order of the members
// matters: they are destroyed from the last to the first, so the spies go before the client they
// watch, and the daemon goes before the directory that holds the log it replays.
class GpsfakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so on a machine without the tools
        // these tests are reported as skipped, with the reason, and not as failed.
        if (const QString missing = gpsfakeMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    ::testing::AssertionResult replay(const QByteArray &log)
    {
        const QString path = dir.filePath(QStringLiteral("receiver.nmea"));
        QFile file(path);
        // A short write counts as a failure too: a truncated log could replay without the position
        // the test waits for and look like a fault of the client.
        if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size())
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        // QFile buffers what it writes, so the file is closed before gpsfake is started on it.
        file.close();
        QString why;
        daemon = startGpsfake(path, &why);
        if (!daemon)
            return ::testing::AssertionFailure() << why.toStdString();
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir dir;
    std::unique_ptr<TestDaemon> daemon;
    GpsClient client;
    QSignalSpy states{&client, &GpsClient::stateChanged};
    QSignalSpy positions{&client, &GpsClient::positionFound};
    QSignalSpy failures{&client, &GpsClient::failed};
};

// One place in the two forms the test compares. NMEA packs degrees and minutes together, so
// 5212.0900,N is 52 degrees and 12.09 minutes, and 52 + 12.09 / 60 = 52.2015. The decimal degrees
// are signed: 3351.4080,S becomes -33.8568, and west is negative in the same way.
struct PlaceCase {
    const char *name;
    const char *nmeaPosition;
    double latitude, longitude;
    // The flag after each group of three numbers is true for south and for west. The seconds are
    // rounded, not cut: 7.4933 minutes are 7 minutes 29.598 seconds, which gives 30.
    DmsPosition dials;  // to the nearest second
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << c.name; }

// GpsfakeTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GpsfakePlaceTest : public GpsfakeTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(GpsfakePlaceTest, TakesThePositionOfTheReplayedReceiver)
{
    const PlaceCase &c = GetParam();
    ASSERT_TRUE(replay(nmeaLog(c.nmeaPosition, true)));
    // Short, so that the test can wait past it below.
    constexpr int FixTimeoutMs = 4000;
    client.setFixTimeout(std::chrono::milliseconds(FixTimeoutMs));
    // Started before the request, so that the time already spent connecting and waiting can be
    // taken off the wait at the end.
    QElapsedTimer asked;
    asked.start();
    client.requestPosition({QStringLiteral("localhost"), daemon->port()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, ClientGuardMs));
    ASSERT_EQ(client.state(), State::Found) << client.failureMessage().toStdString() << "\n"
                                            << daemon->output().toStdString();

    ASSERT_EQ(positions.count(), 1);
    const double latitude = positions.front().at(0).toDouble();
    const double longitude = positions.front().at(1).toDouble();
    // A ten-millionth of a degree is about a centimetre of latitude, which leaves room for the
    // rounding of the expected values but not for a lost digit of the minutes.
    EXPECT_NEAR(latitude, c.latitude, 1e-7);
    EXPECT_NEAR(longitude, c.longitude, 1e-7);
    EXPECT_EQ(NearestDmsPosition(latitude, longitude), c.dials);
    ASSERT_TRUE(client.fix());
    // Compared exactly on purpose: the signal and the stored fix must carry the same number, not
    // two conversions of it.
    EXPECT_EQ(client.fix()->latitude, latitude);
    // In gpsd's reports mode 2 is a fix in two dimensions and mode 3 one with altitude; lower
    // modes carry no position.
    EXPECT_GE(client.fix()->mode, 2);
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::WaitingForFix, State::Found}));
    EXPECT_EQ(client.stateText().toStdString(), "position found");
    EXPECT_EQ(failures.count(), 0);

    // After the fix nothing is left running: no socket and no timer, and
    // past the fix timeout no second position and no "no fix yet".
    EXPECT_TRUE(client.isQuiet());
    // If the fix came after 1200 ms, this waits 2800 + 300 = 3100 ms, so it ends 300 ms past the
    // timeout counted from the request. A fix later than the timeout still leaves 300 ms.
    const int left = std::max(0, FixTimeoutMs - int(asked.elapsed())) + 300;
    // qWaitFor keeps the event loop running, so a timer left behind would fire here. False means
    // that the whole time passed without a second position or a failure.
    EXPECT_FALSE(QTest::qWaitFor([&] { return positions.count() > 1 || failures.count() > 0; }, left));
    EXPECT_EQ(client.state(), State::Found);
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::WaitingForFix, State::Found}));
}

// A receiver started cold: twenty seconds of its time without a fix, then
// one; gpsfake plays a sentence each hundredth of a second, so the test
// does not wait the twenty seconds. The satellites are counted meanwhile.
TEST_F(GpsfakeTest, CountsTheSatellitesUntilALateFix)
{
    // The log is written here and not through replay(), which starts gpsfake without the pace this
    // test needs.
    const QString path = dir.filePath(QStringLiteral("cold.nmea"));
    QFile file(path);
    const QByteArray log = nmeaSkyLog("5212.0900,N,00007.4933,E", 20, 5, 9);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(log) == log.size());
    file.close();
    QString why;
    daemon = startGpsfake(path, &why, 0.01);
    ASSERT_TRUE(daemon) << why.toStdString();
    QSignalSpy satellites(&client, &GpsClient::satellitesChanged);
    std::vector<std::string> texts;
    // The text is taken inside the slot because it changes with the state: once the fix is there
    // it no longer mentions satellites, and a spy would record only the signal's arguments.
    QObject::connect(&client, &GpsClient::satellitesChanged, &client, [&] { texts.push_back(client.stateText().toStdString()); });
    // Shorter than the guard of 20000 ms, so that a fix that never comes ends in the client's own
    // message.
    client.setFixTimeout(std::chrono::milliseconds(15000));
    client.requestPosition(daemon->endpoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, ClientGuardMs));
    ASSERT_EQ(client.state(), State::Found) << client.failureMessage().toStdString();
    ASSERT_GE(satellites.count(), 1);
    // gpsd may report a part of the view first, as its sentences come in.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "waiting for a fix: 9 satellites seen, 0 used"), texts.end())
        << ::testing::PrintToString(texts);
    // The count outlives the fix: finding the position must not clear it.
    EXPECT_EQ(client.satellitesSeen(), std::optional<int>(9));
    EXPECT_EQ(positions.count(), 1);
}

// 52 12 05.4 N 0 07 29.598 E, and 33 51 24.48 S 151 12 55.08 W.
INSTANTIATE_TEST_SUITE_P(Places, GpsfakePlaceTest,
                         ::testing::Values(PlaceCase{"north_east", "5212.0900,N,00007.4933,E", 52.2015, 0.124888333,
                                                     {52, 12, 5, false, 0, 7, 30, false}},
                                           PlaceCase{"south_west", "3351.4080,S,15112.9180,W", -33.8568, -151.2153,
                                                     {33, 51, 24, true, 151, 12, 55, true}}),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(GpsfakeTest, ReceiverWithoutAFixSaysNoFixYet)
{
    ASSERT_TRUE(replay(nmeaLog("", false)));
    // The message expected below spells this value out as 3 seconds, so the two must be changed
    // together.
    client.setFixTimeout(std::chrono::milliseconds(3000));
    client.requestPosition(daemon->endpoint());
    expectOneFailure(client, failures, positions, StationFailure::NoFix,
                     QStringLiteral("No fix yet: gpsd at %1 has given no position within 3 seconds.")
                         .arg(EndpointText(daemon->endpoint())));
    // Passing through WaitingForFix shows that gpsd did answer, which is what tells this failure
    // from one without an answer.
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::WaitingForFix, State::Failed}));
    EXPECT_EQ(client.stateText().toStdString(), "no fix yet");
}

TEST(GpsClientTest, NothingListeningIsARefusedConnection)
{
    GpsClient client;
    QSignalSpy positions(&client, &GpsClient::positionFound);
    QSignalSpy failures(&client, &GpsClient::failed);
    // The refusal comes from the system, as nobody listens on the port, so this test needs no gpsd
    // and is never skipped for want of one.
    const Endpoint nowhere{QStringLiteral("127.0.0.1"), freePort()};
    client.requestPosition(nowhere);
    expectOneFailure(client, failures, positions, StationFailure::ConnectionRefused,
                     QStringLiteral("Cannot connect to gpsd at %1: the connection was refused.")
                         .arg(EndpointText(nowhere)));
    EXPECT_EQ(client.stateText().toStdString(), "connection refused");
}

TEST(GpsClientTest, CloseWhileWaitingLeavesNoTimerRunning)
{
    BrokenDaemon quiet;
    // A greeting and nothing more: enough to bring the client to WaitingForFix, where it stays
    // until it is closed.
    quiet.greeting = R"({"class":"VERSION","proto_major":3,"proto_minor":14})"
                     "\r\n";
    GpsClient client;
    client.setFixTimeout(std::chrono::milliseconds(300));
    QSignalSpy states(&client, &GpsClient::stateChanged);
    QSignalSpy failures(&client, &GpsClient::failed);
    client.requestPosition(quiet.endpoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == State::WaitingForFix; }, ClientGuardMs));
    client.close();
    // The test does not sit out the 300 ms; it relies on isQuiet() to tell that the timer is
    // stopped. The events processed next would bring out a failure that was already queued.
    EXPECT_TRUE(client.isQuiet());
    QCoreApplication::processEvents();
    EXPECT_EQ(failures.count(), 0);
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::WaitingForFix, State::Idle}));
}

// A slot may close the client from any signal; the report under way then
// goes no further: no position from the lines read with the one that was
// signalled, and no failure.
TEST(GpsClientTest, ASlotThatClosesTheClientEndsTheReportUnderWay)
{
    BrokenDaemon broken;
    // Both reports go out in one piece, so the position can already be in the client's hands when
    // the satellites are signalled. There is no VERSION line, and the states expected below show
    // that the first report alone leads to WaitingForFix.
    broken.greeting = R"({"class":"SKY","nSat":12,"uSat":9})"
                      "\r\n"
                      R"({"class":"TPV","mode":3,"lat":52.2015,"lon":0.1249})"
                      "\r\n";
    GpsClient client;
    QSignalSpy states(&client, &GpsClient::stateChanged);
    QSignalSpy positions(&client, &GpsClient::positionFound);
    QSignalSpy failures(&client, &GpsClient::failed);
    QObject context;
    QObject::connect(&client, &GpsClient::satellitesChanged, &context, [&] { client.close(); });
    client.requestPosition(broken.endpoint());
    // A position also ends the wait, so a client that carries on after close() fails on the counts
    // below without running into the guard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == State::Idle || positions.count() > 0; },
                                ClientGuardMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(positions.count(), 0);
    EXPECT_EQ(failures.count(), 0);
    EXPECT_TRUE(client.isQuiet());
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::WaitingForFix, State::Idle}));
}

// Announces protocol version 3, which the client accepts, so a case that begins with it fails for
// what comes after the greeting.
const QByteArray Greeting = R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})"
                            "\r\n";

// One way for a daemon to misbehave, with the failure, the short state text and the full message
// it must lead to.
struct BrokenCase {
    const char *name;
    QByteArray greeting;
    bool closeAtOnce;
    StationFailure failure;
    const char *stateText;
    const char *message;  // %1: where the daemon listens
};

void PrintTo(const BrokenCase &c, std::ostream *os) { *os << c.name; }

class BrokenGpsdTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenGpsdTest, GivesOneClearMessage)
{
    const BrokenCase &c = GetParam();
    BrokenDaemon broken;
    broken.greeting = c.greeting;
    broken.closeAtOnce = c.closeAtOnce;
    GpsClient client;
    // Short, so that silence fails soon; the fix waits twice the answer,
    // so that silence from the start is no answer, not no fix.
    client.setAnswerTimeout(std::chrono::milliseconds(500));
    // Both times appear in the expected messages, 500 ms as "0.5 seconds" and 1000 ms as "1
    // second" in the singular, so a change here must be made in the table too.
    client.setFixTimeout(std::chrono::milliseconds(1000));
    QSignalSpy positions(&client, &GpsClient::positionFound);
    QSignalSpy failures(&client, &GpsClient::failed);
    client.requestPosition(broken.endpoint());
    expectOneFailure(client, failures, positions, c.failure,
                     QString::fromUtf8(c.message).arg(EndpointText(broken.endpoint())));
    EXPECT_EQ(client.stateText().toStdString(), c.stateText);
    // A daemon that hangs up at once may do so before the request reaches it, so only the others
    // are asked what they received. The check for an empty list is fatal because front() on an
    // empty container is undefined.
    if (!c.closeAtOnce) {
        ASSERT_FALSE(broken.received.empty());
        EXPECT_EQ(broken.received.front(), R"(?WATCH={"enable":true,"json":true})");
    }
}

// The bad input is chosen to reach one check at a time: latitude 123 is valid JSON but beyond 90,
// and the 20000 braces have no line end, so the client must give up on length instead of waiting
// for the rest. The daemon's own error text has no full stop; the client's message adds it.
INSTANTIATE_TEST_SUITE_P(
    Daemons, BrokenGpsdTest,
    ::testing::Values(
        BrokenCase{"silent", {}, false, StationFailure::NoAnswer, "no answer",
                   "No answer from gpsd at %1 within 0.5 seconds."},
        BrokenCase{"closes_at_once", {}, true, StationFailure::ConnectionLost, "connection lost",
                   "Lost the connection to gpsd at %1."},
        BrokenCase{"greets_then_silent", Greeting, false, StationFailure::NoFix, "no fix yet",
                   "No fix yet: gpsd at %1 has given no position within 1 second."},
        BrokenCase{"answers_garbage", "this is not json\r\n", false, StationFailure::MalformedReply,
                   "unreadable reply", "Cannot read the reply from gpsd at %1: a line is not a JSON object."},
        BrokenCase{"position_off_the_globe",
                   Greeting + R"({"class":"TPV","mode":3,"lat":123.0,"lon":0.5})" + "\r\n", false,
                   StationFailure::MalformedReply, "unreadable reply",
                   "Cannot read the reply from gpsd at %1: a position report gives a place off the globe."},
        BrokenCase{"never_ending_line", QByteArray(20000, '{'), false, StationFailure::MalformedReply,
                   "unreadable reply", "Cannot read the reply from gpsd at %1: a line is far too long."},
        BrokenCase{"error_report", Greeting + R"({"class":"ERROR","message":"Can't open device"})" + "\r\n", false,
                   StationFailure::DaemonError, "daemon error", "Error from gpsd at %1: Can't open device."},
        BrokenCase{"another_protocol_generation", R"({"class":"VERSION","proto_major":4,"proto_minor":0})"
                                                  "\r\n",
                   false, StationFailure::UnsupportedProtocol, "unknown protocol",
                   "Cannot read the reports of gpsd at %1: it speaks protocol version 4, not 3."}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
