// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <chrono>

namespace gridmark {

// Why talking to a daemon failed.
enum class StationFailure {
    None,
    ConnectionRefused,    // nothing listens at the port
    HostNotFound,         // the host name does not resolve
    NoAnswer,             // no connection or no reply within the answer timeout
    ConnectionLost,       // the daemon closed the connection, or it broke
    NetworkError,         // any other socket failure
    DaemonError,          // the daemon refused a request
    MalformedReply,       // a reply that cannot be read
    OutOfReach,           // the rotator cannot point at the bearing
    NoFix,                // gpsd gave no 2-D or 3-D fix in time
    UnsupportedProtocol,  // gpsd speaks a protocol generation we cannot read
};

// The few words shown near the dial: "connection refused", "no fix yet".
QString FailureStateText(StationFailure failure);

// "3 seconds", "0.5 seconds", "1 second".
QString SecondsText(std::chrono::milliseconds duration);

// The message for a failure every daemon can have (the connection kinds
// and MalformedReply), e.g. Cannot connect to gpsd at localhost:2947: the
// connection was refused. `where` names the daemon and its endpoint in a
// sentence ("gpsd at localhost:2947"); `detail` is the socket's error text
// for NetworkError and the parser's reason for MalformedReply.
QString LinkFailureMessage(StationFailure failure, const QString &where, std::chrono::milliseconds answerTimeout,
                           const QString &detail);

} // namespace gridmark
