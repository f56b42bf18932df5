// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// What the strip under the app bar says about the page's site: shown only
// while the main frame is not on the start page's origin (scheme, host and
// port, as for page permissions), so that a sign-in form on another site
// cannot pass for the service's own.
struct SiteStrip
{
    bool shown = false;
    QString site; // siteName() of the page
    bool secure = false; // https: the engine refuses every certificate it cannot trust

    friend bool operator==(const SiteStrip &, const SiteStrip &) = default;
};

// The strip for a main frame at `page`; nothing is shown before the page has
// an address.
SiteStrip siteStripFor(const QUrl &page, const QUrl &startPage);

// The strip for one view in QML, against the start page Halvorn was built
// with.
class SiteStripState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl pageUrl READ pageUrl WRITE setPageUrl NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString site READ site NOTIFY changed)
    Q_PROPERTY(bool secure READ secure NOTIFY changed)
    Q_PROPERTY(QUrl startPage READ startPage CONSTANT)

public:
    using QObject::QObject;

    QUrl pageUrl() const { return m_pageUrl; }
    void setPageUrl(const QUrl &url);
    bool shown() const { return m_strip.shown; }
    QString site() const { return m_strip.site; }
    bool secure() const { return m_strip.secure; }
    static QUrl startPage();

Q_SIGNALS:
    void changed();

private:
    QUrl m_pageUrl;
    SiteStrip m_strip;
};

} // namespace halvorn
