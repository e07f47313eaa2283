// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/rotator_client.h"

#include "tests/station/client_checks.h"
#include "tests/support/station_daemons.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace gridmark {
namespace {

using State = RotatorClient::State;

// A guard only: the dummy rotator turns about 6 degrees a second.
constexpr int TurnGuardMs = 30000;

// True at either end of a turn, so a wait stops at a failure instead of running out the guard. The
// tests check the state afterwards to tell the two apart. Stopped does not count, and an earlier
// OnBearing does, which matters when a second turn begins.
bool settled(const RotatorClient &client)
{
    return client.state() == State::OnBearing || client.state() == State::Failed;
}

// Takes the first argument of each recorded signal, in the order the signals were emitted.
std::vector<double> bearingsOf(const QSignalSpy &spy)
{
    std::vector<double> bearings;
    for (const QList<QVariant> &signal : spy)
        bearings.push_back(signal.at(0).toDouble());
    return bearings;
}

// Runs a client against a real rotctld. The order of the members matters: the spies need a
// constructed client, and as members are destroyed in reverse, the spies go first, then the
// client, then the daemon.
class RotctldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without rotctld reports
        // skipped tests, not failed ones.
        if (const QString missing = rotctldMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    ::testing::AssertionResult startDaemon(const QStringList &arguments = {})
    {
        // The reason for a failed start travels in the assertion result, so ASSERT_TRUE at the
        // call prints it and ends the test before the null daemon is used.
        QString why;
        daemon = startRotctld(arguments, &why);
        if (!daemon)
            return ::testing::AssertionFailure() << why.toStdString();
        return ::testing::AssertionSuccess();
    }

    QString where() const { return EndpointText(daemon->endpoint()); }

    // Null until startDaemon succeeds.
    std::unique_ptr<TestDaemon> daemon;
    RotatorClient client;
    // Connected before any turn begins, so the first change to Connecting is recorded as well.
    QSignalSpy states{&client, &RotatorClient::stateChanged};
    QSignalSpy moves{&client, &RotatorClient::antennaMoved};
    QSignalSpy failures{&client, &RotatorClient::failed};
};

// Keeps the bearing asked for apart from the azimuth the daemon ends at, since the two can differ
// by a full circle: 351 is reached as 351 - 360 = -9.
struct TurnCase {
    const char *name;
    QStringList arguments;  // rotctld's, beyond the dummy rotator and the port
    double bearing;
    double daemonAzimuth;  // where rotctld says the rotator ends up
};

void PrintTo(const TurnCase &c, std::ostream *os) { *os << c.name; }

class RotctldTurnTest : public RotctldTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RotctldTurnTest, TurnsUntilTheDaemonReportsTheBearing)
{
    const TurnCase &c = GetParam();
    ASSERT_TRUE(startDaemon(c.arguments));
    // By name, as the settings have it: rotctld listens on IPv4 alone, so
    // the connection falls back from ::1 to 127.0.0.1.
    client.turnTo({QStringLiteral("localhost"), daemon->port()}, c.bearing);
    // The wait runs the event loop, without which the client's socket and timers would make no
    // progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, TurnGuardMs));
    ASSERT_EQ(client.state(), State::OnBearing) << client.failureMessage().toStdString();

    // Asks the daemon itself, so the client's own account of the turn is not the only evidence.
    EXPECT_NEAR(rotctldAzimuth(daemon->endpoint()), c.daemonAzimuth, rotctl::OnBearingTolerance);
    // The exact list also shows that no state is announced twice, however many positions are
    // polled on the way.
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::Turning, State::OnBearing}));
    EXPECT_EQ(client.stateText().toStdString(), "on bearing");
    EXPECT_EQ(failures.count(), 0);

    // The needle follows: from where the dummy starts, on the way, to the
    // bearing, each report nearer than the last.
    const std::vector<double> bearings = bearingsOf(moves);
    // At least the start, one position on the way and the end.
    ASSERT_GE(bearings.size(), 3u);
    EXPECT_EQ(bearings.front(), 0.0);
    // Compares distances to the bearing rather than the bearings themselves, so one check serves
    // turns both east and west. It is strict: a position announced twice in a row would fail it.
    for (std::size_t i = 1; i < bearings.size(); ++i) {
        EXPECT_LT(rotctl::BearingDifference(bearings[i], c.bearing),
                  rotctl::BearingDifference(bearings[i - 1], c.bearing))
            << i;
    }
    ASSERT_TRUE(client.antennaBearing());
    EXPECT_EQ(*client.antennaBearing(), bearings.back());
    EXPECT_TRUE(rotctl::IsOnBearing(bearings.back(), c.bearing));
}

// From 0 the short way to 351 is 9 degrees, about a second and a half at 6 degrees a second. The
// long way would take nearly a minute and run out the 30-second guard. The last row sets limits
// that do not contain 351 at all, so only -9 can be reached.
INSTANTIATE_TEST_SUITE_P(
    Rotators, RotctldTurnTest,
    ::testing::Values(TurnCase{"east_as_it_is", {}, 9, 9},
                      TurnCase{"west_the_short_way_round", {}, 351, -9},
                      TurnCase{"west_inside_half_circle_limits",
                               {QStringLiteral("-C"), QStringLiteral("min_az=-180,max_az=180")}, 351, -9}),
    [](const auto &row) { return std::string(row.param.name); });

TEST_F(RotctldTest, BearingBeyondTheLimitsIsRefusedWithoutTurning)
{
    // Neither 180 nor its equal -180 lies between these limits, so no full circle added or taken
    // away helps.
    ASSERT_TRUE(startDaemon({QStringLiteral("-C"), QStringLiteral("min_az=-90,max_az=90")}));
    client.turnTo(daemon->endpoint(), 180);
    expectOneFailure(client, failures, StationFailure::OutOfReach,
                     QStringLiteral("The bearing of 180 degrees is outside what the rotator can reach, -90 to 90 "
                                    "degrees."));
    EXPECT_EQ(client.stateText().toStdString(), "out of reach");
    // The position is still read and announced once, so the needle can show where the antenna is
    // although the turn is refused.
    EXPECT_EQ(bearingsOf(moves), std::vector<double>{0.0});
    // A far tighter margin than in the turn tests, because the rotator must not have moved at all.
    EXPECT_NEAR(rotctldAzimuth(daemon->endpoint()), 0.0, 1e-9);
}

TEST_F(RotctldTest, DaemonKilledMidTurnIsOneLostConnection)
{
    ASSERT_TRUE(startDaemon());
    client.setPollInterval(std::chrono::milliseconds(200));
    client.turnTo(daemon->endpoint(), 90);
    // Past 1 degree the turn is truly under way, and with 90 to go it lasts about 15 seconds,
    // which leaves ample time for the kill. Before the first position arrives the bearing is empty
    // and counts as 0.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.state() == State::Turning && client.antennaBearing().value_or(0) > 1; }, TurnGuardMs))
        << client.failureMessage().toStdString();

    // Kept from before the kill, for both messages and for the second attempt at the same port.
    const Endpoint at = daemon->endpoint();
    daemon->kill();
    expectOneFailure(client, failures, StationFailure::ConnectionLost,
                     QStringLiteral("Lost the connection to the rotator daemon at %1.").arg(EndpointText(at)));
    EXPECT_EQ(client.stateText().toStdString(), "connection lost");

    // Turning again connects again, and finds nothing there now.
    failures.clear();
    // The failure changes from a lost connection to a refused one, which shows that the client
    // tried a new connection and did not repeat its old error.
    client.turnTo(at, 90);
    expectOneFailure(client, failures, StationFailure::ConnectionRefused,
                     QStringLiteral("Cannot connect to the rotator daemon at %1: the connection was refused.")
                         .arg(EndpointText(at)));
}

TEST_F(RotctldTest, CloseEndsFollowingTheAntenna)
{
    ASSERT_TRUE(startDaemon());
    client.setPollInterval(std::chrono::milliseconds(100));
    // A small bearing keeps the test short; what matters happens after the turn.
    client.turnTo(daemon->endpoint(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, TurnGuardMs));
    ASSERT_EQ(client.state(), State::OnBearing) << client.failureMessage().toStdString();

    client.close();
    EXPECT_EQ(client.state(), State::Idle);
    EXPECT_EQ(client.stateText().toStdString(), "");
    EXPECT_FALSE(client.antennaBearing());
    // Closing announces Idle itself, so the spies are emptied after it and count only what comes
    // later. Failures are not cleared, as none may occur in the whole test.
    states.clear();
    moves.clear();
    EXPECT_TRUE(client.isQuiet());
    QCoreApplication::processEvents();
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(failures.count(), 0);
}

// An azimuth/elevation rotator pointed up keeps its elevation: only the
// azimuth turns, and on bearing means both have settled.
TEST_F(RotctldTest, TurnKeepsTheElevation)
{
    ASSERT_TRUE(startDaemon());
    ASSERT_TRUE(rotctldSetPosition(daemon->endpoint(), 0, 30));
    // Waits until the elevation has arrived. A turn begun earlier could read a value from the way
    // up and keep that instead of 30.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(rotctldElevation(daemon->endpoint()) - 30) < 0.01; },
                                TurnGuardMs));
    client.setPollInterval(std::chrono::milliseconds(200));
    client.turnTo(daemon->endpoint(), 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, TurnGuardMs));
    ASSERT_EQ(client.state(), State::OnBearing) << client.failureMessage().toStdString();
    EXPECT_EQ(client.elevation(), 30.0);
    EXPECT_NEAR(rotctldElevation(daemon->endpoint()), 30.0, 0.5);
    EXPECT_NEAR(rotctldAzimuth(daemon->endpoint()), 9.0, rotctl::OnBearingTolerance);
}

// A new bearing while connected goes over the same connection: no second
// connecting, and the antenna turns on from where it is.
TEST_F(RotctldTest, NewBearingWhileConnectedTurnsOn)
{
    ASSERT_TRUE(startDaemon());
    client.setPollInterval(std::chrono::milliseconds(200));
    client.turnTo(daemon->endpoint(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, TurnGuardMs));
    ASSERT_EQ(client.state(), State::OnBearing);
    // Drops the states of the first turn, Connecting among them, so that a second Connecting would
    // show in the list below.
    states.clear();
    client.turnTo(daemon->endpoint(), 14);
    // Turning has to be seen first: the client may still be OnBearing from the turn to 6, and
    // settled would then be true at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == State::Turning; }, TurnGuardMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settled(client); }, TurnGuardMs));
    ASSERT_EQ(client.state(), State::OnBearing) << client.failureMessage().toStdString();
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Turning, State::OnBearing}));
    EXPECT_NEAR(rotctldAzimuth(daemon->endpoint()), 14.0, rotctl::OnBearingTolerance);
    EXPECT_EQ(failures.count(), 0);
}

TEST_F(RotctldTest, StopLeavesTheAntennaWhereItIs)
{
    ASSERT_TRUE(startDaemon());
    client.setPollInterval(std::chrono::milliseconds(200));
    client.turnTo(daemon->endpoint(), 90);
    // Well past the start, so that stopping where it is can be told from going back to 0.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.state() == State::Turning && client.antennaBearing().value_or(0) > 5; }, TurnGuardMs));
    client.stop();
    // Stopping takes an exchange with the daemon, so the state is waited for and not expected as
    // soon as stop returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == State::Stopped; }, TurnGuardMs))
        << client.failureMessage().toStdString();
    const double stoppedAt = rotctldAzimuth(daemon->endpoint());
    ASSERT_TRUE(client.antennaBearing());
    EXPECT_NEAR(*client.antennaBearing(), stoppedAt, 0.5);
    // The text shows whole degrees with halves rounded up: 6.4 gives 6 and 6.5 gives 7.
    EXPECT_EQ(client.stateText().toStdString(),
              QStringLiteral("stopped at %1\u00B0").arg(int(std::floor(stoppedAt + 0.5))).toStdString());
    moves.clear();
    // This wait is meant to run out: 600 ms covers about three polls without a move or a failure.
    // An antenna still turning would cover some 3.6 degrees in that time, far more than the 0.5
    // allowed below.
    ASSERT_FALSE(QTest::qWaitFor([&] { return moves.count() > 0 || failures.count() > 0; }, 600));
    EXPECT_NEAR(rotctldAzimuth(daemon->endpoint()), stoppedAt, 0.5);
}

TEST(RotatorClientTest, NothingListeningIsARefusedConnection)
{
    RotatorClient client;
    QSignalSpy failures(&client, &RotatorClient::failed);
    // The port is picked as a free one, so nothing answers there and the connection is refused.
    const Endpoint nowhere{QStringLiteral("127.0.0.1"), freePort()};
    client.turnTo(nowhere, 90);
    expectOneFailure(client, failures, StationFailure::ConnectionRefused,
                     QStringLiteral("Cannot connect to the rotator daemon at %1: the connection was refused.")
                         .arg(EndpointText(nowhere)));
    EXPECT_EQ(client.stateText().toStdString(), "connection refused");
}

TEST(RotatorClientTest, CloseWhileConnectingLeavesNoTimerRunning)
{
    BrokenDaemon silent;
    RotatorClient client;
    client.setAnswerTimeout(std::chrono::milliseconds(200));
    QSignalSpy states(&client, &RotatorClient::stateChanged);
    QSignalSpy failures(&client, &RotatorClient::failed);
    client.turnTo(silent.endpoint(), 90);
    // Closes before the event loop has run again, while the connection is still being made.
    client.close();
    // Processing events below does not wait out the 200 ms, so this check is the one that would
    // reveal an answer timer left running.
    EXPECT_TRUE(client.isQuiet());
    QCoreApplication::processEvents();
    EXPECT_EQ(failures.count(), 0);
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::Idle}));
}

// A slot that closes the client when it sees the failed state has had the
// failure's news: no failure signal follows, and nothing is left running.
TEST(RotatorClientTest, ASlotThatClosesOnTheFailedStateHearsNoFailure)
{
    RotatorClient client;
    // This spy has to be connected before the closing slot. Direct slots run in the order of
    // connection, so the spy records Failed first and then the Idle that the close causes from
    // inside the same signal. The other way round it would list Idle before Failed.
    QSignalSpy states(&client, &RotatorClient::stateChanged);
    QSignalSpy failures(&client, &RotatorClient::failed);
    // The receiver of the lambda's connection. It is destroyed before the client and the spies,
    // and the connection ends with it.
    QObject context;
    QObject::connect(&client, &RotatorClient::stateChanged, &context, [&](RotatorClient::State state) {
        if (state == State::Failed)
            client.close();
    });
    client.turnTo({QStringLiteral("127.0.0.1"), freePort()}, 90);
    // Three changes are the whole story: Connecting, Failed, and Idle from the slot's own close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.count() == 3; }, ClientGuardMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(failures.count(), 0);
    EXPECT_TRUE(client.isQuiet());
    EXPECT_EQ(statesOf<State>(states), (std::vector<State>{State::Connecting, State::Failed, State::Idle}));
}

// Replies a real rotctld gives, for scripting the steps before a broken one.
const QByteArray Limits = "dump_state:\nMinimum Azimuth: -180.000000\nMaximum Azimuth: 450.000000\n"
                          "Minimum Elevation: 0.000000\nMaximum Elevation: 90.000000\ndone\nRPRT 0\n";
// Every scripted reply repeats the command's name and ends in an RPRT line, where 0 means success
// and a negative number is the error.
const QByteArray AtNorth = "get_pos:\nAzimuth: 0.00\nElevation: 0.00\nRPRT 0\n";

// One way for a daemon to misbehave and the one failure it must lead to. The replies are in the
// order the client asks: limits, position, turn.
struct BrokenCase {
    const char *name;
    // Sent before the client has asked for anything.
    QByteArray greeting;
    std::vector<QByteArray> replies;
    bool closeAtOnce;
    StationFailure failure;
    const char *stateText;
    const char *message;  // %1: where the daemon listens
};

void PrintTo(const BrokenCase &c, std::ostream *os) { *os << c.name; }

class BrokenRotctldTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenRotctldTest, GivesOneClearMessage)
{
    const BrokenCase &c = GetParam();
    BrokenDaemon broken;
    broken.greeting = c.greeting;
    broken.replies.assign(c.replies.begin(), c.replies.end());
    // The daemon's behaviour is set up in full before the client connects to it.
    broken.closeAtOnce = c.closeAtOnce;
    RotatorClient client;
    // Short, so that silence fails soon.
    client.setAnswerTimeout(std::chrono::milliseconds(500));
    QSignalSpy failures(&client, &RotatorClient::failed);
    // The bearing belongs to the table: the scripted replies repeat it as "set_pos: 9.00 0.00",
    // and the 0.00 is the elevation from AtNorth. Likewise the 500 ms above appear in the messages
    // as 0.5 seconds.
    client.turnTo(broken.endpoint(), 9);
    expectOneFailure(client, failures, c.failure,
                     QString::fromUtf8(c.message).arg(EndpointText(broken.endpoint())));
    EXPECT_EQ(client.stateText().toStdString(), c.stateText);
}

// The rows follow the conversation: silence and greetings first, then the limits, the position and
// the turn, each later step reached through good replies to the earlier ones. The binary reply
// gives its length of 5, because it begins with a zero byte and would otherwise be taken as empty.
// In the last row the turn is accepted, and it is the second RPRT 0, with no command left to
// answer, that makes the reply malformed.
INSTANTIATE_TEST_SUITE_P(
    Daemons, BrokenRotctldTest,
    ::testing::Values(
        BrokenCase{"silent", {}, {}, false, StationFailure::NoAnswer, "no answer",
                   "No answer from the rotator daemon at %1 within 0.5 seconds."},
        BrokenCase{"half_a_reply_then_silence", {}, {"dump_state:\nMinimum Azimuth: 0\n"}, false,
                   StationFailure::NoAnswer, "no answer", "No answer from the rotator daemon at %1 within 0.5 seconds."},
        BrokenCase{"closes_at_once", {}, {}, true, StationFailure::ConnectionLost, "connection lost",
                   "Lost the connection to the rotator daemon at %1."},
        BrokenCase{"greets_with_garbage", "Welcome to the machine\n", {}, false, StationFailure::MalformedReply,
                   "unreadable reply",
                   "Cannot read the reply from the rotator daemon at %1: it does not answer the command sent."},
        BrokenCase{"answers_binary_garbage", {}, {QByteArray("\x00\xff\xfe\x01\n", 5)}, false,
                   StationFailure::MalformedReply, "unreadable reply",
                   "Cannot read the reply from the rotator daemon at %1: it does not answer the command sent."},
        BrokenCase{"limits_unreadable", {}, {"dump_state:\nMinimum Azimuth: lots\nMaximum Azimuth: 360\nRPRT 0\n"},
                   false, StationFailure::MalformedReply, "unreadable reply",
                   "Cannot read the reply from the rotator daemon at %1: the rotator's azimuth limits are missing or "
                   "not numbers."},
        BrokenCase{"limits_refused", {}, {"dump_state:\nRPRT -5\n"}, false, StationFailure::DaemonError,
                   "rotator error -5", "Error -5 from the rotator daemon at %1: communication timed out."},
        BrokenCase{"position_refused", {}, {Limits, "get_pos:\nRPRT -6\n"}, false, StationFailure::DaemonError,
                   "rotator error -6", "Error -6 from the rotator daemon at %1: input/output error."},
        BrokenCase{"position_unreadable", {}, {Limits, "get_pos:\nAzimuth: north\nElevation: 0\nRPRT 0\n"}, false,
                   StationFailure::MalformedReply, "unreadable reply",
                   "Cannot read the reply from the rotator daemon at %1: the azimuth is missing or not a number."},
        BrokenCase{"turn_refused", {}, {Limits, AtNorth, "set_pos: 9.00 0.00\nRPRT -9\n"}, false,
                   StationFailure::DaemonError, "rotator error -9",
                   "Error -9 from the rotator daemon at %1: command rejected by the rotator."},
        BrokenCase{"sends_what_was_not_asked", {}, {Limits, AtNorth, "set_pos: 9.00 0.00\nRPRT 0\nRPRT 0\n"}, false,
                   StationFailure::MalformedReply, "unreadable reply",
                   "Cannot read the reply from the rotator daemon at %1: it sent what was not asked for."}),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
} // namespace gridmark
