// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/station_failure.h"

namespace gridmark {

QString FailureStateText(StationFailure failure)
{
    switch (failure) {
    case StationFailure::None: return {};
    case StationFailure::ConnectionRefused: return QStringLiteral("connection refused");
    case StationFailure::HostNotFound: return QStringLiteral("host not found");
    case StationFailure::NoAnswer: return QStringLiteral("no answer");
    case StationFailure::ConnectionLost: return QStringLiteral("connection lost");
    case StationFailure::NetworkError: return QStringLiteral("network error");
    case StationFailure::DaemonError: return QStringLiteral("daemon error");
    case StationFailure::MalformedReply: return QStringLiteral("unreadable reply");
    case StationFailure::OutOfReach: return QStringLiteral("out of reach");
    case StationFailure::NoFix: return QStringLiteral("no fix yet");
    case StationFailure::UnsupportedProtocol: return QStringLiteral("unknown protocol");
    }
    return {};
}

QString SecondsText(std::chrono::milliseconds duration)
{
    const double seconds = static_cast<double>(duration.count()) / 1000.0;
    return QString::number(seconds) + (seconds == 1 ? QStringLiteral(" second") : QStringLiteral(" seconds"));
}

QString LinkFailureMessage(StationFailure failure, const QString &where, std::chrono::milliseconds answerTimeout,
                           const QString &detail)
{
    switch (failure) {
    case StationFailure::ConnectionRefused:
        return QStringLiteral("Cannot connect to %1: the connection was refused.").arg(where);
    case StationFailure::HostNotFound: return QStringLiteral("Cannot connect to %1: the host was not found.").arg(where);
    case StationFailure::NoAnswer:
        return QStringLiteral("No answer from %1 within %2.").arg(where, SecondsText(answerTimeout));
    case StationFailure::ConnectionLost: return QStringLiteral("Lost the connection to %1.").arg(where);
    case StationFailure::NetworkError: return QStringLiteral("Cannot talk to %1: %2.").arg(where, detail);
    case StationFailure::MalformedReply: return QStringLiteral("Cannot read the reply from %1: %2.").arg(where, detail);
    default: return QStringLiteral("Cannot talk to %1.").arg(where);
    }
}

} // namespace gridmark
