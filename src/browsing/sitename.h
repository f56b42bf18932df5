// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The site of `url` as Halvorn shows it wherever it names one (the strip
// under the app bar, the page's dialogs, the screen share picker): the host
// as DNS has it (an international name in its xn-- form, which no lookalike
// letters can imitate, an IPv6 address in brackets), with the port unless it
// is the scheme's default; never the user information, which a link can
// fill with another site's name. A blob's site is that of the origin that
// made it, which its address carries inside. An address without a host
// names its scheme ("data:", "file:"), or itself for about: pages
// ("about:blank"); nothing, or no scheme, names nothing.
QString siteName(const QUrl &url);

// siteName() for QML.
class SiteName : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString of(const QUrl &url) { return siteName(url); }
};

} // namespace halvorn
