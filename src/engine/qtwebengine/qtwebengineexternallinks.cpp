// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebengineexternallinks.h"

#include "browsing/externallink.h"

#include <QDesktopServices>

namespace halvorn {

bool QtWebEngineExternalLinks::isLoadedByEngine(const QUrl &url) const
{
    return halvorn::isLoadedByEngine(url);
}

bool QtWebEngineExternalLinks::mayAsk(const QUrl &url) const
{
    // Only a gesture reaches the view's request (the engine's settings).
    return externalLinkOf(url, true) == ExternalLink::askFirst;
}

void QtWebEngineExternalLinks::open(const QUrl &url) const
{
    if (mayAsk(url))
        QDesktopServices::openUrl(url);
}

} // namespace halvorn
