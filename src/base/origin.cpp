// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/origin.h"

namespace halvorn {

// Compares web origins, filling in a missing port from the scheme so that an implied port equals
// the same one written out.
int defaultPortOf(const QString &scheme)
{
    if (scheme == u"https" || scheme == u"wss")
        return 443;
    if (scheme == u"http" || scheme == u"ws")
        return 80;
    return -1;
}

bool isOnOriginOf(const QUrl &url, const QUrl &other)
{
    // One host check is enough, since the hosts must match below.
    if (!url.isValid() || !other.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == other.scheme() && url.host(QUrl::FullyEncoded) == other.host(QUrl::FullyEncoded)
        && url.port(defaultPortOf(scheme)) == other.port(defaultPortOf(other.scheme()));
}

} // namespace halvorn
