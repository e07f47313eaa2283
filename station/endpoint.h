// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

namespace gridmark {

// Where a daemon listens.
struct Endpoint {
    QString host;
    quint16 port = 0;

    friend bool operator==(const Endpoint &, const Endpoint &) = default;
};

// "localhost:4533"; an IPv6 address in brackets, "[::1]:4533".
QString EndpointText(const Endpoint &at);

} // namespace gridmark
