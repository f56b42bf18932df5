// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/origin.h"

#include <algorithm>

namespace halvorn {
namespace {

// QUrl and the URL standard that the engine follows read some texts
// differently: the standard drops tabs and newlines, strips surrounding
// spaces and controls, treats a backslash like a slash and maps non-ASCII
// hosts through IDNA. The engine itself reports origins as plain ASCII, so
// anything else is refused rather than second-guessed.
bool isUnambiguousAscii(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7f && c != u'\\';
    });
}

} // namespace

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

bool isSameOrigin(const QString &origin, const QUrl &startPage)
{
    if (!isUnambiguousAscii(origin))
        return false;
    const QUrl url(origin, QUrl::StrictMode);
    return !url.isRelative() && isOnOriginOf(url, startPage);
}

} // namespace halvorn
