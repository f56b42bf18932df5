// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/sitestrip.h"

#include "base/logging.h"
#include "base/origin.h"
#include "base/startpage.h"
#include "browsing/sitename.h"

using namespace Qt::StringLiterals;

namespace halvorn {

// Works out what the strip says for a page and keeps that answer for QML. Each new address given
// to SiteStripState goes through siteStripFor() with the built-in start page, and the result is
// stored before changed() goes out, so that handlers read the new strip.
SiteStrip siteStripFor(const QUrl &page, const QUrl &startPage)
{
    if (page.isEmpty())
        return {};
    // A blob's page belongs to the origin that made it, which its address
    // carries inside.
    const QUrl url = page.scheme() == u"blob" ? QUrl(page.path()) : page;
    if (isOnOriginOf(url, startPage))
        return {};
    return {true, siteName(url), url.scheme() == u"https"};
}

void SiteStripState::setPageUrl(const QUrl &url)
{
    if (url == m_pageUrl)
        return;
    m_pageUrl = url;
    const SiteStrip strip = siteStripFor(url, startPageUrl());
    // Guards only the log: between two pages of one foreign site the strip stays equal, yet
    // pageUrl is new.
    if (strip != m_strip) {
        if (strip.shown)
            qCDebug(lcBrowsing).noquote()
                << "off the start page's site:" << strip.site << (strip.secure ? "(secure)" : "(not secure)");
        else
            qCDebug(lcBrowsing) << "back on the start page's site";
    }
    m_strip = strip;
    Q_EMIT changed();
}

QUrl SiteStripState::startPage()
{
    return startPageUrl();
}

} // namespace halvorn
