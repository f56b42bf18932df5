// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/sitename.h"

#include "base/origin.h"

namespace halvorn {

// Reduces an address to the short text that names its site, taking it apart in order: blob
// wrapper, scheme, host, port.
QString siteName(const QUrl &address)
{
    const QUrl url = address.scheme() == u"blob" ? QUrl(address.path()) : address;
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return {};
    QString site = url.host(QUrl::FullyEncoded);
    if (site.isEmpty())
        return scheme == u"about" ? url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment) : scheme + u':';
    // QUrl::host() drops an IPv6 literal's brackets; bare, ::1 with port 8080 would read ::1:8080.
    if (site.contains(u':'))
        site = u'[' + site + u']';
    const int port = url.port();
    if (port >= 0 && port != defaultPortOf(scheme))
        site += u':' + QString::number(port);
    return site;
}

} // namespace halvorn
