// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/rotctl_protocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace gridmark::rotctl {
namespace {

using Status = ReplyStatus;

// What rotctld 4.5 sends for the dummy rotator, limits set by -C.
const std::string HalfCircleState = "dump_state:\nrotctld Protocol Ver: 1\nRotor Model: 1\n"
                                    "Minimum Azimuth: -180.000000\nMaximum Azimuth: 180.000000\n"
                                    "Minimum Elevation: 0.000000\nMaximum Elevation: 90.000000\n"
                                    "South Zero: 0\nrot_type=AzEl\ndone\nRPRT 0\n";
// This text serves three tests: a good position reply, an answer to the wrong command for the
// limits parser, and a reply to be cut short at each byte.
const std::string PositionAt3 = "get_pos:\nAzimuth: 3.30\nElevation: 0.00\nRPRT 0\n";

// One row for any of the reply parsers: the bytes go in, the rest is what must come out. The later
// members have defaults, so a row for an unfinished or malformed reply can stop after its status.
// T needs an operator==, because expectReply compares whole values.
template <typename T> struct ReplyCase {
    const char *name;
    std::string bytes;
    Status status;
    T value{};
    // Zero is the code of "RPRT 0", and also what an unfinished reply must report, so only rows
    // with a daemon error fill it in.
    int code = 0;
    std::size_t consumed = 0;  // 0: the whole of `bytes`, where the reply ends
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplyCase. Without it a failing row would be printed as a dump of the object's bytes.
template <typename T> void PrintTo(const ReplyCase<T> &c, std::ostream *os) { *os << c.name; }

// Checks only the fields that mean something for the expected status, from the least to the most:
// a malformed reply has a reason, an unfinished one a zero code, a finished one its length, and
// only a successful one a value. It must return void, since ASSERT_EQ leaves a function with a
// plain return.
template <typename T> void expectReply(const Reply<T> &reply, const ReplyCase<T> &c)
{
    // The branches below follow the expected status, so a different one ends the check here. The
    // parser's reason is printed to show why it refused the bytes.
    ASSERT_EQ(reply.status, c.status) << reply.reason;
    if (c.status == Status::Malformed) {
        EXPECT_FALSE(reply.reason.empty());
        // No end of reply can be relied on in malformed bytes, so none are reported as consumed.
        EXPECT_EQ(reply.consumed, 0u);
        return;
    }
    // This runs for unfinished replies too: after "RPRT -1" without its line end the code must
    // still be 0, not a half-read -1.
    EXPECT_EQ(reply.code, c.code);
    if (c.status == Status::Incomplete) {
        // An unfinished reply has to stay whole in the caller's buffer, to be parsed again from
        // its start when more bytes come.
        EXPECT_EQ(reply.consumed, 0u);
        return;
    }
    // Zero can stand for "the whole input" because the two statuses that really consume nothing
    // have returned above. Only a row with bytes after the reply needs its own number.
    EXPECT_EQ(reply.consumed, c.consumed ? c.consumed : c.bytes.size());
    // The value of a daemon error is left unchecked, since such a reply carries none.
    if (c.status == Status::Ok) {
        EXPECT_EQ(reply.value, c.value);
    }
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique
// within a suite, which is why the rows are named in that style. The parameter is generic so that
// suites with different row types can share the lambda.
auto rowName = [](const auto &row) { return std::string(row.param.name); };

using LimitsCase = ReplyCase<Limits>;
// The fixture holds nothing; it ties the row type to a suite name of its own, so the rows can be
// filtered and reported apart from those of the other parsers.
class LimitsReplyTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(LimitsReplyTest, ReadsTheRotatorsLimits)
{
    expectReply(ParseLimitsReply(GetParam().bytes), GetParam());
}

// Limits are written as lowest and highest azimuth, then lowest and highest elevation. Both
// azimuth limits are required, while absent elevation limits read as 0; one that is present but
// unreadable still spoils the reply. The first 60 bytes of HalfCircleState end at "Minimum A", in
// the middle of a key. The last two rows lie on either side of the size limit: 12 bytes of echo
// and MaxReplyBytes - 20 more make MaxReplyBytes - 8, still waiting, but MaxReplyBytes + 12 is
// refused, so a reply without an end cannot be waited for indefinitely.
INSTANTIATE_TEST_SUITE_P(
    Replies, LimitsReplyTest,
    ::testing::Values(
        LimitsCase{"half_circle", HalfCircleState, Status::Ok, {-180, 180, 0, 90}},
        LimitsCase{"wider_than_a_circle_crlf",
                   "dump_state:\r\nMinimum Azimuth: -180\r\nMaximum Azimuth: 450\r\nMinimum Elevation: 0\r\n"
                   "Maximum Elevation: 90\r\nRPRT 0\r\n",
                   Status::Ok, {-180, 450, 0, 90}},
        LimitsCase{"turning_only_has_no_elevation", "dump_state:\nMinimum Azimuth: 0\nMaximum Azimuth: 360\nRPRT 0\n",
                   Status::Ok, {0, 360, 0, 0}},
        LimitsCase{"first_reply_only", HalfCircleState + "get_pos:\nRPRT 0\n", Status::Ok, {-180, 180, 0, 90}, 0,
                   HalfCircleState.size()},
        LimitsCase{"error_after_echo", "dump_state:\nRPRT -11\n", Status::DaemonError, {}, -11},
        LimitsCase{"error_alone", "RPRT -6\n", Status::DaemonError, {}, -6},
        LimitsCase{"waits_for_the_end", HalfCircleState.substr(0, 60), Status::Incomplete},
        LimitsCase{"end_marker_still_arriving", "dump_state:\nRPRT -1", Status::Incomplete},
        LimitsCase{"empty", "", Status::Incomplete},
        LimitsCase{"answers_another_command", PositionAt3, Status::Malformed},
        LimitsCase{"echo_of_a_longer_name", "dump_stateX:\nRPRT 0\n", Status::Malformed},
        LimitsCase{"default_protocol_values", "0\n1\nmin_az=-180.000000\ndone\n", Status::Malformed},
        LimitsCase{"garbage_first_line", "Welcome!\n", Status::Malformed},
        LimitsCase{"unreadable_end_marker", "dump_state:\nRPRT zero\n", Status::Malformed},
        LimitsCase{"end_marker_without_code", "dump_state:\nRPRT\n", Status::Malformed},
        LimitsCase{"limits_missing", "dump_state:\nRotor Model: 1\nRPRT 0\n", Status::Malformed},
        LimitsCase{"limit_not_a_number", "dump_state:\nMinimum Azimuth: west\nMaximum Azimuth: 360\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"limit_with_trailing_text", "dump_state:\nMinimum Azimuth: 0deg\nMaximum Azimuth: 360\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"limit_infinite", "dump_state:\nMinimum Azimuth: -inf\nMaximum Azimuth: 360\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"limit_nan", "dump_state:\nMinimum Azimuth: 0\nMaximum Azimuth: nan\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"limit_beyond_any_rotator", "dump_state:\nMinimum Azimuth: 0\nMaximum Azimuth: 1e9\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"elevation_limit_not_a_number",
                   "dump_state:\nMinimum Azimuth: 0\nMaximum Azimuth: 360\nMaximum Elevation: up\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"limits_backwards", "dump_state:\nMinimum Azimuth: 180\nMaximum Azimuth: -180\nRPRT 0\n",
                   Status::Malformed},
        LimitsCase{"long_but_not_too_long", "dump_state:\n" + std::string(MaxReplyBytes - 20, 'x'),
                   Status::Incomplete},
        LimitsCase{"far_too_long", "dump_state:\n" + std::string(MaxReplyBytes, 'x'), Status::Malformed}),
    rowName);

using PositionCase = ReplyCase<Position>;
// A suite apart from the limits, because the position parser returns another value type and
// requires other keys.
class PositionReplyTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionReplyTest, ReadsWhereTheAntennaPoints)
{
    expectReply(ParsePositionReply(GetParam().bytes), GetParam());
}

// Azimuth is required and elevation optional, read as 0 when absent. An azimuth of 400.25 is kept
// as it is, not wrapped to 40.25, because the way a rotator with overlap turns depends on it. A
// lone "RPRT 0" is malformed here: success without an azimuth tells nothing. The binary row gives
// its length of 4 because the text begins with a zero byte; built from the pointer alone the
// string would be empty, and an empty reply is incomplete, not malformed.
INSTANTIATE_TEST_SUITE_P(
    Replies, PositionReplyTest,
    ::testing::Values(
        PositionCase{"dummy_rotator", PositionAt3, Status::Ok, {3.3, 0}},
        PositionCase{"negative_and_raised", "get_pos:\nAzimuth: -90.000000\nElevation: 45.5\nRPRT 0\n", Status::Ok,
                     {-90, 45.5}},
        PositionCase{"turning_only", "get_pos:\nAzimuth: 400.25\nRPRT 0\n", Status::Ok, {400.25, 0}},
        PositionCase{"blanks_around_values", "get_pos:\nAzimuth:   12.5 \t\nElevation: 0\nRPRT 0\n", Status::Ok,
                     {12.5, 0}},
        PositionCase{"rotator_timed_out", "get_pos:\nRPRT -5\n", Status::DaemonError, {}, -5},
        PositionCase{"end_marker_still_arriving", "get_pos:\nAzimuth: 1\nElevation: 0\nRPRT", Status::Incomplete},
        PositionCase{"success_without_values", "RPRT 0\n", Status::Malformed},
        PositionCase{"default_protocol_values", "3.30\n0.00\n", Status::Malformed},
        PositionCase{"azimuth_missing", "get_pos:\nElevation: 0\nRPRT 0\n", Status::Malformed},
        PositionCase{"azimuth_not_a_number", "get_pos:\nAzimuth: north\nElevation: 0\nRPRT 0\n", Status::Malformed},
        PositionCase{"azimuth_in_hexadecimal", "get_pos:\nAzimuth: 0x10\nElevation: 0\nRPRT 0\n",
                     Status::Malformed},
        PositionCase{"azimuth_empty", "get_pos:\nAzimuth:\nElevation: 0\nRPRT 0\n", Status::Malformed},
        PositionCase{"elevation_not_a_number", "get_pos:\nAzimuth: 1\nElevation: high\nRPRT 0\n",
                     Status::Malformed},
        PositionCase{"binary_bytes", std::string("\x00\xff\x13\n", 4), Status::Malformed}),
    rowName);

using AcceptedCase = ReplyCase<Accepted>;
// The reply to a turn carries no values, so these rows differ in status and code alone.
class SetPositionReplyTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(SetPositionReplyTest, ReadsWhetherTheTurnWasTaken)
{
    expectReply(ParseSetPositionReply(GetParam().bytes), GetParam());
}

// The echo of this command has its arguments after the colon, so the parser has to match the name
// without requiring the line to end there. A refusal is accepted with or without the echo, but the
// echo of another command is malformed even when its code is 0.
INSTANTIATE_TEST_SUITE_P(Replies, SetPositionReplyTest,
                         ::testing::Values(AcceptedCase{"taken", "set_pos: 350.00 0.00\nRPRT 0\n", Status::Ok},
                                           AcceptedCase{"refused_out_of_range", "set_pos: 500 0\nRPRT -1\n",
                                                        Status::DaemonError, {}, -1},
                                           AcceptedCase{"refused_alone", "RPRT -9\n", Status::DaemonError, {}, -9},
                                           AcceptedCase{"half_an_end_marker", "set_pos: 1 0\nRP", Status::Incomplete},
                                           AcceptedCase{"answers_another_command", "get_pos:\nRPRT 0\n",
                                                        Status::Malformed}),
                         rowName);

// However the bytes are cut, a reply is complete only with its last byte:
// "RPRT -1" is not yet "RPRT -12".
TEST(RotctlReplyTest, EveryCutShortReplyIsIncomplete)
{
    using Parse = std::function<Status(std::string_view)>;
    // The parsers return different Reply types, so each is wrapped to give only its status and
    // they can share one list. The last reply is a daemon error, which is as complete as a
    // success.
    const std::vector<std::pair<std::string, Parse>> replies{
        {HalfCircleState, [](std::string_view b) { return ParseLimitsReply(b).status; }},
        {PositionAt3, [](std::string_view b) { return ParsePositionReply(b).status; }},
        {"set_pos: 1 0\nRPRT -12\n", [](std::string_view b) { return ParseSetPositionReply(b).status; }}};
    for (const auto &[reply, parse] : replies) {
        // Without this check a parser that answered Incomplete to everything would pass the loop
        // below.
        ASSERT_NE(parse(reply), Status::Incomplete);
        // Sizes run from 0, the empty input, to one byte short of the whole, where only the final
        // line feed is lacking.
        for (std::size_t size = 0; size < reply.size(); ++size)
            EXPECT_EQ(parse(std::string_view(reply).substr(0, size)), Status::Incomplete) << reply.substr(0, size);
    }
}

// The request is the exact text to be sent, line feed included, so a row checks the framing as
// well as the numbers.
struct RequestCase {
    const char *name;
    double azimuth, elevation;
    const char *request;
};

void PrintTo(const RequestCase &c, std::ostream *os) { *os << c.name; }

class SetPositionRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(SetPositionRequestTest, WritesDegreesWithTwoDecimals)
{
    EXPECT_EQ(SetPositionRequest(GetParam().azimuth, GetParam().elevation), GetParam().request);
}

// The doubled backslash is a single one in the bytes sent. Values far out are held to 100000 with
// their sign kept: 1e300 written in full with two decimals would run to more than 300 digits, and
// the request would have no useful bound on its length.
INSTANTIATE_TEST_SUITE_P(Requests, SetPositionRequestTest,
                         ::testing::Values(RequestCase{"whole", 350, 0, "+\\set_pos 350.00 0.00\n"},
                                           RequestCase{"negative", -90, 0, "+\\set_pos -90.00 0.00\n"},
                                           RequestCase{"fractions", 0.5, 12.25, "+\\set_pos 0.50 12.25\n"},
                                           RequestCase{"beyond_any_rotator", 1e300, -1e300,
                                                       "+\\set_pos 100000.00 -100000.00\n"}),
                         rowName);

// A row asks where to turn for a compass bearing, given the limits and the azimuth the rotator
// stands at. That azimuth is on the rotator's own scale, so it may be negative or above 360, or
// not a number when it is unknown.
struct AzimuthCase {
    const char *name;
    Limits limits;
    double bearing;
    double current;
    // Empty when no whole number of turns added to the bearing brings it inside the limits.
    std::optional<double> azimuth;
};

void PrintTo(const AzimuthCase &c, std::ostream *os) { *os << c.name; }

class AzimuthWithinTest : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(AzimuthWithinTest, PointsInsideTheLimitsTheShortWay)
{
    const AzimuthCase &c = GetParam();
    const std::optional<double> azimuth = AzimuthWithin(c.bearing, c.limits, c.current);
    // Presence is compared before the value, so the dereference below cannot meet an empty
    // optional. An azimuth that came unexpectedly is printed.
    ASSERT_EQ(azimuth.has_value(), c.azimuth.has_value()) << azimuth.value_or(NAN);
    if (c.azimuth) {
        // Adding and taking away whole turns may round, so a tiny difference is allowed.
        EXPECT_NEAR(*azimuth, *c.azimuth, 1e-9);
    }
}

constexpr Limits FullCircle{0, 360, 0, 90};
// South lies at both ends of this range, as -180 and 180, so the current azimuth decides which one
// is taken.
constexpr Limits HalfCircleEachWay{-180, 180, 0, 90};
// The range spans 630 degrees, more than one turn and less than two, so a bearing has one or two
// places in it: 30 is also 390, while 120 has no second place because both -240 and 480 are
// outside.
constexpr Limits WiderThanACircle{-180, 450, 0, 90};
constexpr Limits EastOnly{-90, 90, 0, 90};
constexpr Limits SouthFacing{90, 270, 0, 0};
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// Of the azimuths that mean the bearing, the nearest to the current one inside the limits wins.
// From 400, bearing 30 gives 390, 10 degrees away, not 30, which is 370 away. From -170 the
// nearest would be -330, but that is outside, so 30 is taken although it is 200 degrees off. The
// limits themselves count as inside. With limits at 179.99 each way neither 180 nor -180 fits, and
// no neighbouring azimuth is offered instead. An unknown position still gives an answer, an
// unknown bearing gives none.
INSTANTIATE_TEST_SUITE_P(
    Bearings, AzimuthWithinTest,
    ::testing::Values(
        AzimuthCase{"full_circle_as_it_is", FullCircle, 270, 0, 270},
        AzimuthCase{"full_circle_north_from_west", FullCircle, 360, 350, 360},
        AzimuthCase{"full_circle_north_from_east", FullCircle, 0, 10, 0},
        AzimuthCase{"negative_bearing_reads_as_compass", FullCircle, -90, 0, 270},
        AzimuthCase{"half_circle_west_goes_negative", HalfCircleEachWay, 270, 0, -90},
        AzimuthCase{"half_circle_east_stays", HalfCircleEachWay, 90, 0, 90},
        AzimuthCase{"half_circle_south_from_east", HalfCircleEachWay, 180, 10, 180},
        AzimuthCase{"half_circle_south_from_west", HalfCircleEachWay, 180, -10, -180},
        AzimuthCase{"overlap_from_start", WiderThanACircle, 30, 0, 30},
        AzimuthCase{"overlap_from_far_round", WiderThanACircle, 30, 400, 390},
        AzimuthCase{"overlap_below_zero", WiderThanACircle, 200, -170, -160},
        AzimuthCase{"overlap_nearest_outside_takes_next", WiderThanACircle, 30, -170, 30},
        AzimuthCase{"on_the_limit", EastOnly, 270, 0, -90},
        AzimuthCase{"beyond_the_limit", EastOnly, 100, 0, std::nullopt},
        AzimuthCase{"behind_a_south_facing_rotator", SouthFacing, 0, 180, std::nullopt},
        AzimuthCase{"south_facing_rotator", SouthFacing, 200, 180, 200},
        AzimuthCase{"just_short_of_a_circle", {-179.99, 179.99, 0, 0}, 180, 0, std::nullopt},
        AzimuthCase{"position_unknown", WiderThanACircle, 30, Nan, 30},
        AzimuthCase{"bearing_not_a_number", FullCircle, Nan, 0, std::nullopt}),
    rowName);

// The difference is an unsigned angle from 0 to 180, whichever side the antenna is on.
struct DifferenceCase {
    const char *name;
    double azimuth, bearing, difference;
    bool onBearing;
};

void PrintTo(const DifferenceCase &c, std::ostream *os) { *os << c.name; }

class OnBearingTest : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(OnBearingTest, MeasuresTheShorterWayRound)
{
    const DifferenceCase &c = GetParam();
    EXPECT_NEAR(BearingDifference(c.azimuth, c.bearing), c.difference, 1e-9);
    // The yes or no is checked apart from the angle, because the tolerance lies inside
    // IsOnBearing.
    EXPECT_EQ(IsOnBearing(c.azimuth, c.bearing), c.onBearing);
}

INSTANTIATE_TEST_SUITE_P(Angles, OnBearingTest,
                         ::testing::Values(DifferenceCase{"same", 47, 47, 0, true},
                                           DifferenceCase{"two_degrees_across_north", 359, 1, 2, true},
                                           DifferenceCase{"just_over_two", 357.9, 0, 2.1, false},
                                           DifferenceCase{"opposite", 0, 180, 180, false},
                                           DifferenceCase{"negative_azimuth", -90, 270, 0, true},
                                           DifferenceCase{"beyond_a_circle", 720.5, 0.5, 0, true},
                                           DifferenceCase{"tiny_negative", -1e-18, 0, 0, true}),
                         rowName);

TEST(CompassBearingTest, StaysBelowAFullCircle)
{
    // Adding 360 to -1e-18 rounds to exactly 360, since doubles near 360 are some 6e-14 apart.
    // Wrapping once is therefore not enough to stay below the full circle. Negative zero equals
    // 0.0, so its sign is not checked.
    for (const double azimuth : {-1e-18, -360.0, 360.0, 720.0, -0.0})
        EXPECT_EQ(CompassBearing(azimuth), 0.0) << azimuth;
    EXPECT_EQ(CompassBearing(-90), 270.0);
    EXPECT_EQ(CompassBearing(450), 90.0);
}

// These rows have no name: the code identifies them, and a minus sign is not allowed in a test
// name. The suite below therefore goes without rowName and its tests are numbered.
struct ErrorTextCase {
    int code;
    const char *text;
};

void PrintTo(const ErrorTextCase &c, std::ostream *os) { *os << c.code; }

class ErrorCodeTextTest : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorCodeTextTest, NamesHamlibsErrorCodes)
{
    EXPECT_EQ(ErrorCodeText(GetParam().code), GetParam().text);
}

// The known codes are negative and -20 is the last with a text here; -21, zero and positive codes
// fall back to "unknown error". The smallest int is included because it has no positive
// counterpart: negating it to index a table would overflow.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorCodeTextTest,
                         ::testing::Values(ErrorTextCase{-1, "invalid parameter"},
                                           ErrorTextCase{-5, "communication timed out"},
                                           ErrorTextCase{-9, "command rejected by the rotator"},
                                           ErrorTextCase{-20, "rotator not powered on"},
                                           ErrorTextCase{-21, "unknown error"}, ErrorTextCase{0, "unknown error"},
                                           ErrorTextCase{7, "unknown error"},
                                           ErrorTextCase{std::numeric_limits<int>::min(), "unknown error"}));

struct ElevationCase {
    const char *name;
    double min, max, elevation;
};

void PrintTo(const ElevationCase &c, std::ostream *os) { *os << c.name; }

class LevelElevationTest : public ::testing::TestWithParam<ElevationCase> {};

TEST_P(LevelElevationTest, KeepsTheAntennaLevelWhereItCan)
{
    const ElevationCase &c = GetParam();
    // The azimuth limits are fixed, as they have no bearing on the elevation under test.
    EXPECT_EQ(LevelElevation({0, 360, c.min, c.max}), c.elevation);
}

// Level is 0, moved to the nearest limit when it is out of reach: from 10 to 90 gives 10, from -20
// to -5 gives -5.
INSTANTIATE_TEST_SUITE_P(Limits, LevelElevationTest,
                         ::testing::Values(ElevationCase{"up_from_level", 0, 90, 0},
                                           ElevationCase{"turning_only", 0, 0, 0},
                                           ElevationCase{"cannot_go_down_to_level", 10, 90, 10},
                                           ElevationCase{"below_level_only", -20, -5, -5}),
                         rowName);

// Here `sent` is the elevation that goes out with a turn, since set_pos takes both angles even
// when only the azimuth should change.
struct KeptElevationCase {
    const char *name;
    double min, max, current, sent;
};

void PrintTo(const KeptElevationCase &c, std::ostream *os) { *os << c.name; }

class KeptElevationTest : public ::testing::TestWithParam<KeptElevationCase> {};

TEST_P(KeptElevationTest, SendsTheElevationTheAntennaStandsAt)
{
    const KeptElevationCase &c = GetParam();
    EXPECT_EQ(KeptElevation({0, 360, c.min, c.max}, c.current), c.sent);
}

// The current elevation is kept inside the limits: 2 becomes 10 when the lowest is 10, and 85
// becomes 80 when the highest is 80. Not-a-number needs a case of its own, because its comparisons
// with both limits are false and simple clamping would pass it on; level is sent instead.
INSTANTIATE_TEST_SUITE_P(
    Limits, KeptElevationTest,
    ::testing::Values(KeptElevationCase{"pointed_up_at_a_satellite", 0, 90, 30, 30},
                      KeptElevationCase{"level", 0, 90, 0, 0},
                      KeptElevationCase{"below_the_lowest", 10, 90, 2, 10},
                      KeptElevationCase{"above_the_highest", 0, 80, 85, 80},
                      KeptElevationCase{"turning_only", 0, 0, 0, 0},
                      KeptElevationCase{"unknown_goes_level", 0, 90, std::numeric_limits<double>::quiet_NaN(), 0}),
    rowName);

// Stop's reply is framed as every other.
TEST(StopReplyTest, ReadsTheDaemonsAnswer)
{
    EXPECT_EQ(ParseStopReply("stop:\nRPRT 0\n").status, ReplyStatus::Ok);
    EXPECT_EQ(ParseStopReply("stop:\nRPRT -9\n").status, ReplyStatus::DaemonError);
    EXPECT_EQ(ParseStopReply("set_pos:\nRPRT 0\n").status, ReplyStatus::Malformed);
    // The echo alone does not end a reply; only a finished RPRT line does.
    EXPECT_EQ(ParseStopReply("stop:\n").status, ReplyStatus::Incomplete);
}

} // namespace
} // namespace gridmark::rotctl
