// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/gpsd_protocol.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <ostream>
#include <string>
#include <vector>

namespace gridmark::gpsd {
namespace {

using Kind = Report::Kind;

// What gpsd 3.22 sends, line ends and all.
const QByteArray Greeting =
    R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})"
    "\r\n";
// The devices inside the list carry a class of their own, "DEVICE", yet the line counts as one
// report: the outer class decides, and the table below expects Ignored.
const QByteArray Devices =
    R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/pts/1","activated":"2024-06-15T12:00:00.000Z","native":0,"bps":4800,"parity":"N","stopbits":1,"cycle":1.00}]})"
    "\r\n";
const QByteArray Watch =
    R"({"class":"WATCH","enable":true,"json":true,"nmea":false,"raw":0,"scaled":false,"timing":false,"split24":false,"pps":false})"
    "\r\n";
// The values are tied to the "fix_3d" row below, and the two-byte line end to the test that cuts
// it off, so change them together.
const QByteArray Fix3d =
    R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2024-06-15T12:00:02.000Z","ept":0.005,"lat":52.201500000,"lon":0.124888333,"altHAE":57.0000,"altMSL":10.0000,"alt":10.0000,"track":0.0000,"speed":0.000,"eph":19.000})"
    "\r\n";

// One line and the report expected from it. Rows are filled by position, so a Sky row has to pass
// {}, 0, {} for the fix, version and text before it can give its two counts. Which of the later
// fields are compared depends on the kind.
struct LineCase {
    const char *name;
    QByteArray line;
    Kind kind;
    // Latitude, longitude and mode, in that order, as the rows give them.
    Fix fix{};
    int protocolMajor = 0;
    QString text{};  // for DaemonError: the message as shown
    int seen = 0;    // for Sky
    int used = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Failures then show the row's name instead of a dump of the struct's bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class GpsdLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(GpsdLineTest, ReadsOneReport)
{
    const LineCase &c = GetParam();
    const Report report = ParseLine(c.line);
    // Stops here on a wrong kind, since the fields compared below would mean nothing then. The
    // report's text is printed because a Malformed report gives its reason there.
    ASSERT_EQ(report.kind, c.kind) << report.text.toStdString();
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when a kind is added.
    switch (c.kind) {
    case Kind::Fix: EXPECT_EQ(report.fix, c.fix); break;
    case Kind::Version: EXPECT_EQ(report.protocolMajor, c.protocolMajor); break;
    case Kind::DaemonError: EXPECT_EQ(report.text.toStdString(), c.text.toStdString()); break;
    // Only some explanation is required; its wording is free to change.
    case Kind::Malformed: EXPECT_FALSE(report.text.isEmpty()); break;
    case Kind::Sky:
        EXPECT_EQ(report.seen, c.seen);
        EXPECT_EQ(report.used, c.used);
        break;
    case Kind::Ignored:
    case Kind::NoFix: break;
    }
}

// Closes the object itself, so the fields come without a final comma or brace: "mode":1 becomes
// {"class":"TPV","mode":1}. No line end is added; a caller feeding a LineReader has to append one.
QByteArray tpv(const char *fields) { return QByteArray(R"({"class":"TPV",)") + fields + "}"; }

// Rows come in pairs around each rule. Latitude -90 and longitude 180 pass, 90.5 and -180.01 do
// not; mode 3.0 passes, 2.5 and 4 do not. Mode 1 makes even an unreadable latitude irrelevant, and
// mode 3 without any position is NoFix, while a null longitude is Malformed. In error texts a run
// of control characters becomes one space, and 300 letters are cut to 200 plus "...". Satellites
// are counted from the list (three seen, two used) or taken from nSat and uSat. Row names become
// test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, GpsdLineTest,
    ::testing::Values(
        LineCase{"fix_3d", Fix3d, Kind::Fix, {52.2015, 0.124888333, 3}},
        LineCase{"fix_2d_south_west", tpv(R"("mode":2,"lat":-33.8568,"lon":-151.2153)"), Kind::Fix,
                 {-33.8568, -151.2153, 2}},
        LineCase{"fix_at_the_ends", tpv(R"("mode":2,"lat":-90,"lon":180)"), Kind::Fix, {-90, 180, 2}},
        LineCase{"mode_as_a_whole_float", tpv(R"("mode":3.0,"lat":1,"lon":2)"), Kind::Fix, {1, 2, 3}},
        LineCase{"no_fix", tpv(R"("device":"/dev/pts/1","mode":1)"), Kind::NoFix},
        LineCase{"no_mode_seen_yet", tpv(R"("mode":0)"), Kind::NoFix},
        LineCase{"fix_but_no_position_yet", tpv(R"("mode":3,"time":"2024-06-15T12:00:00.000Z")"), Kind::NoFix},
        LineCase{"no_fix_with_stale_position", tpv(R"("mode":1,"lat":"x","lon":2)"), Kind::NoFix},
        LineCase{"greeting", Greeting, Kind::Version, {}, 3},
        LineCase{"greeting_of_another_generation", R"({"class":"VERSION","proto_major":4,"proto_minor":0})",
                 Kind::Version, {}, 4},
        LineCase{"error", R"({"class":"ERROR","message":"Unrecognized request 'FOO'"})", Kind::DaemonError, {}, 0,
                 "Unrecognized request 'FOO'"},
        LineCase{"error_with_control_characters",
                 QByteArray(R"({"class":"ERROR","message":"bad\u0007\r\nthing\ttoo"})"), Kind::DaemonError, {}, 0,
                 "bad thing too"},
        LineCase{"error_without_message", R"({"class":"ERROR"})", Kind::DaemonError, {}, 0, "no message"},
        LineCase{"error_far_too_long",
                 QByteArray(R"({"class":"ERROR","message":")") + QByteArray(300, 'w') + R"("})",
                 Kind::DaemonError, {}, 0, QString(200, u'w') + QStringLiteral("...")},
        LineCase{"devices", Devices, Kind::Ignored},
        LineCase{"watch", Watch, Kind::Ignored},
        LineCase{"sky_empty", R"({"class":"SKY","satellites":[]})", Kind::Sky},
        LineCase{"sky_listed",
                 R"({"class":"SKY","satellites":[{"PRN":1,"used":true},{"PRN":7,"used":false},{"PRN":9,"used":true}]})",
                 Kind::Sky, {}, 0, {}, 3, 2},
        LineCase{"sky_counted", R"({"class":"SKY","nSat":12,"uSat":9})", Kind::Sky, {}, 0, {}, 12, 9},
        LineCase{"sky_without_satellites", R"({"class":"SKY","hdop":1.2})", Kind::Ignored},
        LineCase{"blank", "\r\n", Kind::Ignored},
        LineCase{"empty", "", Kind::Ignored},
        LineCase{"not_json", "this is not json", Kind::Malformed},
        LineCase{"nmea_sentence", "$GPGGA,120000.00,5212.0900,N,00007.4933,E,1,08,1.0,10.0,M,47.0,M,,*53",
                 Kind::Malformed},
        LineCase{"array", R"([{"class":"TPV","mode":3}])", Kind::Malformed},
        LineCase{"text_after_the_object", R"({"class":"TPV","mode":1} and more)", Kind::Malformed},
        LineCase{"cut_short", R"({"class":"TPV","mode":3,"lat":52.2)", Kind::Malformed},
        LineCase{"no_class", R"({"mode":3,"lat":1,"lon":2})", Kind::Malformed},
        LineCase{"class_not_text", R"({"class":7})", Kind::Malformed},
        LineCase{"mode_missing", tpv(R"("lat":1,"lon":2)"), Kind::Malformed},
        LineCase{"mode_as_text", tpv(R"("mode":"3","lat":1,"lon":2)"), Kind::Malformed},
        LineCase{"mode_unknown", tpv(R"("mode":4,"lat":1,"lon":2)"), Kind::Malformed},
        LineCase{"mode_fractional", tpv(R"("mode":2.5,"lat":1,"lon":2)"), Kind::Malformed},
        LineCase{"latitude_as_text", tpv(R"("mode":3,"lat":"52.2","lon":2)"), Kind::Malformed},
        LineCase{"longitude_null", tpv(R"("mode":3,"lat":52.2,"lon":null)"), Kind::Malformed},
        LineCase{"latitude_off_the_globe", tpv(R"("mode":3,"lat":90.5,"lon":2)"), Kind::Malformed},
        LineCase{"longitude_off_the_globe", tpv(R"("mode":3,"lat":1,"lon":-180.01)"), Kind::Malformed},
        LineCase{"number_beyond_a_double", tpv(R"("mode":3,"lat":1e999,"lon":2)"), Kind::Malformed},
        LineCase{"greeting_without_version", R"({"class":"VERSION","release":"3.22"})", Kind::Malformed}),
    [](const auto &row) { return std::string(row.param.name); });

// Feeds the bytes to a single reader, piece by piece, and gathers the reports in order. The piece
// size must be above zero, or the loop would never advance.
std::vector<Report> feedInPieces(const QByteArray &bytes, qsizetype piece)
{
    LineReader reader;
    std::vector<Report> reports;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        // The last piece may be shorter, and slicing past the end is not allowed: 10 bytes in
        // pieces of 7 go in as 7 and then 3.
        for (Report &r : reader.feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at))))
            reports.push_back(r);
    }
    return reports;
}

TEST(GpsdLineReaderTest, ReportsDoNotDependOnHowTheBytesArrive)
{
    // Five lines, one of them ended by a bare line feed and the rest by carriage return and line
    // feed, so both endings are covered.
    const QByteArray session = Greeting + Devices + Watch + tpv(R"("mode":1)") + "\n" + Fix3d;
    const std::vector<Report> whole = feedInPieces(session, session.size());
    // Ignored lines are reported too: Version, Ignored, Ignored, NoFix, Fix.
    ASSERT_EQ(whole.size(), 5u);
    EXPECT_EQ(whole.front().kind, Kind::Version);
    EXPECT_EQ(whole.back().kind, Kind::Fix);
    // Pieces of one byte also split each carriage return from its line feed. Whole reports are
    // compared, not just their kinds.
    for (const qsizetype piece : {1, 2, 7, 100})
        EXPECT_EQ(feedInPieces(session, piece), whole) << piece << " bytes at a time";
}

TEST(GpsdLineReaderTest, ALineIsReadOnlyWhenItEnds)
{
    LineReader reader;
    // The JSON object is already complete here; only the two bytes of the line end are held back.
    EXPECT_TRUE(reader.feed(Fix3d.left(Fix3d.size() - 2)).empty());
    EXPECT_TRUE(reader.feed("\r").empty());
    const std::vector<Report> reports = reader.feed("\n");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().kind, Kind::Fix);
}

// The length leaves out the line feed, which is added only when the line is marked as ended.
struct OverlongCase {
    const char *name;
    qsizetype length;
    bool ended;
    bool tooLong;
};

void PrintTo(const OverlongCase &c, std::ostream *os) { *os << c.name; }

class GpsdOverlongLineTest : public ::testing::TestWithParam<OverlongCase> {};

TEST_P(GpsdOverlongLineTest, StopsReadingAtALineNoDaemonWouldSend)
{
    const OverlongCase &c = GetParam();
    // The first size delivers everything in one feed; the second makes the reader add up the
    // length over many feeds.
    for (const qsizetype piece : {c.length + 1, qsizetype(1000)}) {
        SCOPED_TRACE(piece);
        std::vector<Report> reports = feedInPieces(QByteArray(c.length, ' ') + (c.ended ? "\n" : ""), piece);
        if (!c.tooLong) {
            // Only the number of reports matters within the limit: one for an ended line, none
            // while it is still arriving.
            EXPECT_EQ(reports.size(), c.ended ? 1u : 0u);
            continue;
        }
        // Exactly one report, although in pieces of 1000 bytes more of the line may follow after
        // the limit is passed.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front().kind, Kind::Malformed);
    }
}

// The limit is inclusive and does not count the line feed. One byte more is refused at once,
// without waiting for the line to end.
INSTANTIATE_TEST_SUITE_P(
    Lengths, GpsdOverlongLineTest,
    ::testing::Values(OverlongCase{"longest_line_ended", MaxLineBytes, true, false},
                      OverlongCase{"longest_line_arriving", MaxLineBytes, false, false},
                      OverlongCase{"one_byte_more_ended", MaxLineBytes + 1, true, true},
                      OverlongCase{"one_byte_more_arriving", MaxLineBytes + 1, false, true}),
    [](const auto &row) { return std::string(row.param.name); });

TEST(GpsdLineReaderTest, ReadsNothingMoreAfterAnOverlongLine)
{
    LineReader reader;
    ASSERT_EQ(reader.feed(QByteArray(MaxLineBytes + 1, 'x')).size(), 1u);
    // A line feed does not bring the reader back: even a good fix after it gives no report.
    EXPECT_TRUE(reader.feed("\n" + Fix3d).empty());
}

} // namespace
} // namespace gridmark::gpsd
