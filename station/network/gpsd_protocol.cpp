// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/gpsd_protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>

namespace gridmark::gpsd {

namespace {

// gpsd's own error messages are a line or two; the rest would only fill
// the message box.
constexpr qsizetype MaxMessageChars = 200;

// The reasons of Malformed, each completing "Cannot read the report ...: ".
const char *const NotAnObject = "a line is not a JSON object";
const char *const NoClass = "a report has no class";
const char *const UnknownMode = "a position report gives no fix mode";
const char *const PositionNotNumbers = "a position report's latitude or longitude is not a number";
const char *const OffTheGlobe = "a position report gives a place off the globe";
const char *const NoVersion = "the greeting gives no protocol version";
const char *const TooLong = "a line is far too long";

Report malformed(const char *reason)
{
    Report report;
    report.kind = Report::Kind::Malformed;
    report.text = QString::fromLatin1(reason);
    return report;
}

// A JSON number that is a whole number from `min` to `max`.
bool isWholeIn(const QJsonValue &value, int min, int max)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return number == std::floor(number) && number >= min && number <= max;
}

// The daemon's text as one plain line for a message box.
QString cleanedMessage(const QString &message)
{
    QString text;
    for (const QChar c : message)
        text += c.isPrint() ? c : QChar(u' ');
    text = text.simplified();
    if (text.size() > MaxMessageChars)
        text = text.left(MaxMessageChars) + QStringLiteral("...");
    return text.isEmpty() ? QStringLiteral("no message") : text;
}

Report positionReport(const QJsonObject &object)
{
    const QJsonValue mode = object.value(QLatin1String("mode"));
    if (!isWholeIn(mode, 0, 3))
        return malformed(UnknownMode);
    Report report;
    report.kind = Report::Kind::NoFix;
    if (mode.toInt() < 2)
        return report;
    // gpsd leaves out what it has not got yet; that is no fix so far.
    const QJsonValue lat = object.value(QLatin1String("lat"));
    const QJsonValue lon = object.value(QLatin1String("lon"));
    if (lat.isUndefined() || lon.isUndefined())
        return report;
    if (!lat.isDouble() || !lon.isDouble())
        return malformed(PositionNotNumbers);
    const double latitude = lat.toDouble();
    const double longitude = lon.toDouble();
    if (!(std::fabs(latitude) <= 90) || !(std::fabs(longitude) <= 180))
        return malformed(OffTheGlobe);
    report.kind = Report::Kind::Fix;
    report.fix = {latitude, longitude, mode.toInt()};
    return report;
}

// Newer gpsd counts for us (nSat, uSat); every generation lists them.
Report skyReport(const QJsonObject &object)
{
    Report report;
    report.kind = Report::Kind::Sky;
    const QJsonValue list = object.value(QLatin1String("satellites"));
    if (list.isArray()) {
        for (const QJsonValue &satellite : list.toArray()) {
            ++report.seen;
            if (satellite.toObject().value(QLatin1String("used")).toBool())
                ++report.used;
        }
        return report;
    }
    const QJsonValue seen = object.value(QLatin1String("nSat"));
    const QJsonValue used = object.value(QLatin1String("uSat"));
    if (!isWholeIn(seen, 0, 1000) && !isWholeIn(used, 0, 1000))
        return {};
    report.seen = isWholeIn(seen, 0, 1000) ? seen.toInt() : 0;
    report.used = isWholeIn(used, 0, 1000) ? used.toInt() : 0;
    return report;
}

} // namespace

Report ParseLine(QByteArrayView line)
{
    const QByteArray text = line.toByteArray().trimmed();
    if (text.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return malformed(NotAnObject);
    const QJsonObject object = document.object();
    const QJsonValue kind = object.value(QLatin1String("class"));
    if (!kind.isString())
        return malformed(NoClass);
    const QString name = kind.toString();
    if (name == QLatin1String("TPV"))
        return positionReport(object);
    if (name == QLatin1String("SKY"))
        return skyReport(object);
    if (name == QLatin1String("VERSION")) {
        const QJsonValue major = object.value(QLatin1String("proto_major"));
        if (!isWholeIn(major, 0, 1'000'000))
            return malformed(NoVersion);
        Report report;
        report.kind = Report::Kind::Version;
        report.protocolMajor = major.toInt();
        return report;
    }
    if (name == QLatin1String("ERROR")) {
        Report report;
        report.kind = Report::Kind::DaemonError;
        report.text = cleanedMessage(object.value(QLatin1String("message")).toString());
        return report;
    }
    return {};
}

std::vector<Report> LineReader::feed(QByteArrayView bytes)
{
    std::vector<Report> reports;
    if (overrun_)
        return reports;
    pending_.append(bytes);
    qsizetype start = 0;
    for (qsizetype end = pending_.indexOf('\n', start); end >= 0; end = pending_.indexOf('\n', start)) {
        // The same test as for a line still arriving, so that the reports
        // never depend on how the bytes were cut.
        if (end - start > MaxLineBytes)
            break;
        reports.push_back(ParseLine(QByteArrayView(pending_).sliced(start, end - start)));
        start = end + 1;
    }
    pending_.remove(0, start);
    const qsizetype lineEnd = pending_.indexOf('\n');
    if ((lineEnd < 0 ? pending_.size() : lineEnd) > MaxLineBytes) {
        overrun_ = true;
        pending_.clear();
        reports.push_back(malformed(TooLong));
    }
    return reports;
}

} // namespace gridmark::gpsd
