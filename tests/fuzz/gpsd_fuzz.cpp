// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Any bytes as gpsd's output. Beyond not crashing: every report is of its
// kind's shape (a fix on the globe that the dials can take, a daemon message
// short and printable, a reason for every unreadable line), and the reports
// do not depend on where the bytes were cut on the way.
//
// Input: the first byte chooses where the rest is cut in two; the rest is
// what gpsd sent.

#include "core/position.h"
#include "core/position_ranges.h"
#include "station/network/gpsd_protocol.h"

#include <QByteArrayView>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace gridmark;
using gpsd::Report;

[[noreturn]] void fail(const char *what, QByteArrayView bytes, const std::string &detail = {})
{
    std::fprintf(stderr, "gpsd: %s (%lld bytes) %s\n", what, static_cast<long long>(bytes.size()), detail.c_str());
    std::abort();
}

void require(bool ok, const char *what, QByteArrayView bytes, const std::string &detail = {})
{
    if (!ok)
        fail(what, bytes, detail);
}

void checkReport(const Report &report, QByteArrayView bytes)
{
    switch (report.kind) {
    case Report::Kind::Ignored:
    case Report::Kind::NoFix: break;
    case Report::Kind::Version: require(report.protocolMajor >= 0, "negative protocol version", bytes); break;
    case Report::Kind::Fix: {
        const gpsd::Fix &fix = report.fix;
        require(std::fabs(fix.latitude) <= 90 && std::fabs(fix.longitude) <= 180, "fix off the globe", bytes,
                std::to_string(fix.latitude) + " " + std::to_string(fix.longitude));
        require(fix.mode == 2 || fix.mode == 3, "fix of no fix mode", bytes, std::to_string(fix.mode));
        const DmsPosition p = NearestDmsPosition(fix.latitude, fix.longitude);
        require(LatDegRange.contains(p.LatDeg) && MinSecRange.contains(p.LatMin) && MinSecRange.contains(p.LatSec) &&
                    LongDegRange.contains(p.LongDeg) && MinSecRange.contains(p.LongMin) &&
                    MinSecRange.contains(p.LongSec),
                "fix the dials cannot hold", bytes);
        break;
    }
    case Report::Kind::Sky:
        require(report.seen >= 0 && report.used >= 0, "negative satellite count", bytes,
                std::to_string(report.used) + " of " + std::to_string(report.seen));
        break;
    case Report::Kind::DaemonError:
        require(!report.text.isEmpty() && report.text.size() <= 203, "daemon message empty or long", bytes);
        for (const QChar c : report.text)
            require(c.isPrint(), "daemon message not printable", bytes, report.text.toStdString());
        break;
    case Report::Kind::Malformed: require(!report.text.isEmpty(), "malformed without a reason", bytes); break;
    }
}

std::vector<Report> feed(QByteArrayView first, QByteArrayView second)
{
    gpsd::LineReader reader;
    std::vector<Report> reports = reader.feed(first);
    for (Report &r : reader.feed(second))
        reports.push_back(r);
    return reports;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const qsizetype cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);

    const Report line = gpsd::ParseLine(bytes);
    checkReport(line, bytes);

    const std::vector<Report> whole = feed(bytes, {});
    for (const Report &r : whole)
        checkReport(r, bytes);
    require(feed(bytes.first(cut), bytes.sliced(cut)) == whole, "reports depend on where the bytes were cut", bytes,
            std::to_string(cut));
    // A line alone reads as the reader reads it.
    if (!bytes.contains('\n') || bytes.indexOf('\n') == bytes.size() - 1) {
        const std::vector<Report> ended = feed(bytes, bytes.endsWith('\n') ? QByteArrayView() : "\n");
        if (bytes.size() <= gpsd::MaxLineBytes)
            require(ended.size() == 1 && ended.front() == line, "a line reads differently through the reader",
                    bytes);
    }
    return 0;
}
