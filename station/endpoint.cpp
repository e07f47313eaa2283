// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/endpoint.h"

namespace gridmark {

QString EndpointText(const Endpoint &at)
{
    const QString host = at.host.contains(u':') ? u'[' + at.host + u']' : at.host;
    return host + u':' + QString::number(at.port);
}

} // namespace gridmark
