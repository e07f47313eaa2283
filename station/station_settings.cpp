// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/station_settings.h"

#include "userconfig/user_config.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>

#include <arpa/inet.h>

namespace gridmark {

namespace {

constexpr int MinPort = 1;
constexpr int MaxPort = 65535;

const char *const RotatorHostKey = "rotator/host";
const char *const RotatorPortKey = "rotator/port";
const char *const GpsdHostKey = "gpsd/host";
const char *const GpsdPortKey = "gpsd/port";
const char *const FixWaitKey = "gpsd/fixwait";
const char *const FollowKey = "rotator/follow";
const char *const BeamWidthKey = "rotator/beamwidth";

constexpr qsizetype MaxHostChars = 253;
constexpr qsizetype MaxLabelChars = 63;

bool isAddress(const QString &host)
{
    // The C library's own reading, without Qt Network, which the program
    // loads only with the station's module.
    const QByteArray text = host.toLatin1();
    unsigned char address[16];
    return inet_pton(AF_INET, text.constData(), address) == 1 || inet_pton(AF_INET6, text.constData(), address) == 1;
}

bool isLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > MaxLabelChars || label.front() == u'-' || label.back() == u'-')
        return false;
    return std::all_of(label.begin(), label.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
               || c == u'_';
    });
}

std::optional<QString> hostFrom(const QString &text)
{
    const QString host = text.trimmed();
    if (!IsHostText(host))
        return std::nullopt;
    return host;
}

// Plain digits only: toInt() would take a sign too.
bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A whole number in plain digits within [low, high]; four digits at most,
// so that toInt() never overflows.
std::optional<int> wholeFrom(const QString &text, int low, int high)
{
    const QString digits = text.trimmed();
    if (digits.size() > 4 || !isDigits(digits))
        return std::nullopt;
    const int value = digits.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> fixWaitFrom(const QString &text)
{
    return wholeFrom(text, MinFixWaitSeconds, MaxFixWaitSeconds);
}

std::optional<int> beamWidthFrom(const QString &text)
{
    return wholeFrom(text, MinBeamWidthDeg, MaxBeamWidthDeg);
}

std::optional<quint16> portFrom(const QString &text)
{
    const QString digits = text.trimmed();
    if (!isDigits(digits))
        return std::nullopt;
    bool ok = false;
    const int port = digits.toInt(&ok);
    if (!ok || port < MinPort || port > MaxPort)
        return std::nullopt;
    return static_cast<quint16>(port);
}

QString badHostReason(const QString &daemon, const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("The %1 host must not be empty.").arg(daemon);
    return QStringLiteral("The %1 host must be a host name or an IPv4 or IPv6 address, not %2.")
        .arg(daemon, QuotedForDisplay(text.trimmed()));
}

QString badPortReason(const QString &daemon, const QString &text)
{
    return QStringLiteral("The %1 port must be a whole number from %2 to %3, not %4.")
        .arg(daemon, QString::number(MinPort), QString::number(MaxPort), QuotedForDisplay(text));
}

QString badFixWaitReason(const QString &text)
{
    return QStringLiteral("The wait for a GPS fix must be a whole number of seconds from %1 to %2, not %3.")
        .arg(QString::number(MinFixWaitSeconds), QString::number(MaxFixWaitSeconds), QuotedForDisplay(text));
}

QString badBeamWidthReason(const QString &text)
{
    return QStringLiteral("The beam width must be a whole number of degrees from %1 to %2, not %3.")
        .arg(QString::number(MinBeamWidthDeg), QString::number(MaxBeamWidthDeg), QuotedForDisplay(text));
}

QString storedText(const QSettings &file, const char *key)
{
    return file.value(QLatin1String(key)).toString();
}

StationSettings readFrom(const QSettings &file)
{
    StationSettings read;
    const StationSettings defaults;
    read.rotator.host = hostFrom(storedText(file, RotatorHostKey)).value_or(defaults.rotator.host);
    read.rotator.port = portFrom(storedText(file, RotatorPortKey)).value_or(defaults.rotator.port);
    read.gpsd.host = hostFrom(storedText(file, GpsdHostKey)).value_or(defaults.gpsd.host);
    read.gpsd.port = portFrom(storedText(file, GpsdPortKey)).value_or(defaults.gpsd.port);
    read.fixWaitSeconds = fixWaitFrom(storedText(file, FixWaitKey)).value_or(defaults.fixWaitSeconds);
    read.followTarget = storedText(file, FollowKey) == QLatin1String("true");
    read.beamWidthDeg = beamWidthFrom(storedText(file, BeamWidthKey)).value_or(defaults.beamWidthDeg);
    return read;
}

} // namespace

bool IsHostText(const QString &host)
{
    if (host.isEmpty() || host.size() > MaxHostChars)
        return false;
    if (isAddress(host))
        return true;
    // One dot may end a fully qualified name.
    QStringView name(host);
    if (name.endsWith(u'.'))
        name.chop(1);
    const QList<QStringView> labels = name.split(u'.');
    if (!std::all_of(labels.begin(), labels.end(), isLabel))
        return false;
    // A name whose last label is all digits reads as a bad address: 300.1.1.1.
    return !isDigits(labels.back());
}

QString QuotedForDisplay(const QString &text, qsizetype limit)
{
    QString shown;
    qsizetype count = 0;
    for (const char32_t code : text.toUcs4()) {
        if (++count > limit) {
            shown += QStringLiteral("...");
            break;
        }
        if (QChar::isPrint(code))
            shown += QString::fromUcs4(&code, 1);
        else
            shown += QStringLiteral("\\x") + QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(2, u'0');
    }
    return u'"' + shown + u'"';
}

StationSettingsText TextOf(const StationSettings &settings)
{
    return {settings.rotator.host, QString::number(settings.rotator.port), settings.gpsd.host,
            QString::number(settings.gpsd.port), QString::number(settings.fixWaitSeconds),
            QString::number(settings.beamWidthDeg)};
}

StationSettingsCheck CheckStationSettings(const StationSettingsText &text, bool followTarget)
{
    const QString rotator = QStringLiteral("rotator");
    const QString gpsd = QStringLiteral("gpsd");
    const std::optional<QString> rotatorHost = hostFrom(text.rotatorHost);
    if (!rotatorHost)
        return {std::nullopt, StationField::RotatorHost, badHostReason(rotator, text.rotatorHost)};
    const std::optional<quint16> rotatorPort = portFrom(text.rotatorPort);
    if (!rotatorPort)
        return {std::nullopt, StationField::RotatorPort, badPortReason(rotator, text.rotatorPort)};
    const std::optional<int> beamWidth = beamWidthFrom(text.beamWidth);
    if (!beamWidth)
        return {std::nullopt, StationField::BeamWidth, badBeamWidthReason(text.beamWidth)};
    const std::optional<QString> gpsdHost = hostFrom(text.gpsdHost);
    if (!gpsdHost)
        return {std::nullopt, StationField::GpsdHost, badHostReason(gpsd, text.gpsdHost)};
    const std::optional<quint16> gpsdPort = portFrom(text.gpsdPort);
    if (!gpsdPort)
        return {std::nullopt, StationField::GpsdPort, badPortReason(gpsd, text.gpsdPort)};
    const std::optional<int> fixWait = fixWaitFrom(text.fixWait);
    if (!fixWait)
        return {std::nullopt, StationField::FixWait, badFixWaitReason(text.fixWait)};
    return {StationSettings{{*rotatorHost, *rotatorPort}, {*gpsdHost, *gpsdPort}, *fixWait, followTarget, *beamWidth},
            StationField::None,
            {}};
}

std::unique_ptr<QSettings> OpenStationSettingsFile(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::unique_ptr<QSettings> OpenUserStationSettings()
{
    // ~/.config/gridmark/station.conf, beside the start position; the same
    // file and format as the native user scope would give on Linux.
    return OpenStationSettingsFile(QDir(UserConfigFolder()).filePath(QStringLiteral("station.conf")));
}

StationSettingsStore::StationSettingsStore(Opener open) : open_(std::move(open)) {}

const StationSettings &StationSettingsStore::settings()
{
    if (settings_)
        return *settings_;
    settings_ = StationSettings{};
    const std::unique_ptr<QSettings> file = open_();
    if (!file) {
        readProblem_ = QStringLiteral("it is not a regular file");
        return *settings_;
    }
    settings_ = readFrom(*file);
    if (file->status() == QSettings::FormatError)
        readProblem_ = QStringLiteral("it holds a line that cannot be read");
    return *settings_;
}

bool StationSettingsStore::change(const StationSettings &changed)
{
    if (settings() == changed && !unsaved_)
        return true;
    settings_ = changed;
    problem_.clear();
    unsaved_ = true;
    {
        const std::unique_ptr<QSettings> file = open_();
        if (!file) {
            problem_ = QStringLiteral("it is not a regular file");
            return false;
        }
        file->setValue(QLatin1String(RotatorHostKey), changed.rotator.host);
        file->setValue(QLatin1String(RotatorPortKey), changed.rotator.port);
        file->setValue(QLatin1String(GpsdHostKey), changed.gpsd.host);
        file->setValue(QLatin1String(GpsdPortKey), changed.gpsd.port);
        file->setValue(QLatin1String(FixWaitKey), changed.fixWaitSeconds);
        file->setValue(QLatin1String(FollowKey), changed.followTarget);
        file->setValue(QLatin1String(BeamWidthKey), changed.beamWidthDeg);
        file->sync();
        if (file->status() == QSettings::AccessError) {
            problem_ = QStringLiteral("the file cannot be written");
            return false;
        }
    }
    // QSettings's status still tells of the reading (a line it could not
    // parse) after a good write: only reading back says what is there.
    const std::unique_ptr<QSettings> back = open_();
    if (!back || readFrom(*back) != changed) {
        problem_ = QStringLiteral("the file does not hold them when read back");
        return false;
    }
    unsaved_ = false;
    return true;
}

} // namespace gridmark
