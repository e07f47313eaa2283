// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/station_settings.h"

#include "userconfig/user_config.h"

#include <QDir>
#include <QSettings>
#include <QVariant>

namespace gridmark {

namespace {

constexpr int MinPort = 1;
constexpr int MaxPort = 65535;

const char *const RotatorHostKey = "rotator/host";
const char *const RotatorPortKey = "rotator/port";
const char *const GpsdHostKey = "gpsd/host";
const char *const GpsdPortKey = "gpsd/port";

std::optional<QString> hostFrom(const QString &text)
{
    const QString host = text.trimmed();
    if (host.isEmpty())
        return std::nullopt;
    return host;
}

std::optional<quint16> portFrom(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // Plain digits only: toInt() would take a sign too.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int port = digits.toInt(&ok);
    if (!ok || port < MinPort || port > MaxPort)
        return std::nullopt;
    return static_cast<quint16>(port);
}

QString emptyHostReason(const QString &daemon)
{
    return QStringLiteral("The %1 host must not be empty.").arg(daemon);
}

QString badPortReason(const QString &daemon, const QString &text)
{
    return QStringLiteral("The %1 port must be a whole number from %2 to %3, not \"%4\".")
        .arg(daemon, QString::number(MinPort), QString::number(MaxPort), text);
}

QString storedText(const QSettings &file, const char *key)
{
    return file.value(QLatin1String(key)).toString();
}

} // namespace

StationSettingsText TextOf(const StationSettings &settings)
{
    return {settings.rotator.host, QString::number(settings.rotator.port), settings.gpsd.host,
            QString::number(settings.gpsd.port)};
}

StationSettingsCheck CheckStationSettings(const StationSettingsText &text)
{
    const QString rotator = QStringLiteral("rotator");
    const QString gpsd = QStringLiteral("gpsd");
    const std::optional<QString> rotatorHost = hostFrom(text.rotatorHost);
    if (!rotatorHost)
        return {std::nullopt, StationField::RotatorHost, emptyHostReason(rotator)};
    const std::optional<quint16> rotatorPort = portFrom(text.rotatorPort);
    if (!rotatorPort)
        return {std::nullopt, StationField::RotatorPort, badPortReason(rotator, text.rotatorPort)};
    const std::optional<QString> gpsdHost = hostFrom(text.gpsdHost);
    if (!gpsdHost)
        return {std::nullopt, StationField::GpsdHost, emptyHostReason(gpsd)};
    const std::optional<quint16> gpsdPort = portFrom(text.gpsdPort);
    if (!gpsdPort)
        return {std::nullopt, StationField::GpsdPort, badPortReason(gpsd, text.gpsdPort)};
    return {StationSettings{{*rotatorHost, *rotatorPort}, {*gpsdHost, *gpsdPort}}, StationField::None, {}};
}

std::unique_ptr<QSettings> OpenUserStationSettings()
{
    // ~/.config/gridmark/station.conf, beside the start position; the same
    // file and format as the native user scope would give on Linux.
    return std::make_unique<QSettings>(QDir(UserConfigFolder()).filePath(QStringLiteral("station.conf")),
                                       QSettings::IniFormat);
}

StationSettingsStore::StationSettingsStore(Opener open) : open_(std::move(open)) {}

const StationSettings &StationSettingsStore::settings()
{
    if (settings_)
        return *settings_;
    StationSettings read;
    const std::unique_ptr<QSettings> file = open_();
    const StationSettings defaults;
    read.rotator.host = hostFrom(storedText(*file, RotatorHostKey)).value_or(defaults.rotator.host);
    read.rotator.port = portFrom(storedText(*file, RotatorPortKey)).value_or(defaults.rotator.port);
    read.gpsd.host = hostFrom(storedText(*file, GpsdHostKey)).value_or(defaults.gpsd.host);
    read.gpsd.port = portFrom(storedText(*file, GpsdPortKey)).value_or(defaults.gpsd.port);
    settings_ = read;
    return *settings_;
}

bool StationSettingsStore::change(const StationSettings &changed)
{
    if (settings() == changed && !unsaved_)
        return true;
    settings_ = changed;
    const std::unique_ptr<QSettings> file = open_();
    file->setValue(QLatin1String(RotatorHostKey), changed.rotator.host);
    file->setValue(QLatin1String(RotatorPortKey), changed.rotator.port);
    file->setValue(QLatin1String(GpsdHostKey), changed.gpsd.host);
    file->setValue(QLatin1String(GpsdPortKey), changed.gpsd.port);
    file->sync();
    unsaved_ = file->status() != QSettings::NoError;
    return !unsaved_;
}

} // namespace gridmark
