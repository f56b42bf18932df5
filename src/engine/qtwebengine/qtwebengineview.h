// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "engine/qtwebengine/qtwebenginesettings.h"
#include "screen/webviewplatform.h"

#include <QColor>
#include <QPointer>
#include <QQuickWebEngineProfile>

class QQmlEngine;
class QQuickItem;

namespace halvorn {

// The web view on Qt WebEngine Quick. Every view shares the first view's
// profile: windows that pages open are handed their page's contents, which
// only a view on the same profile can take.
class QtWebEngineWebView : public EmbeddedWebViewPlatform
{
public:
    void createView(WebViewHost &host) override;
    void load(QQuickItem &view, const QUrl &url) override;

private:
    // The first view: the engine starts with it, once its window has shown.
    void startEngineOnceShown(WebViewHost &host, QtWebEngineSettings settings);
    // What the item shows meanwhile.
    static QQuickItem *makeStandIn(QQuickItem &item, const QColor &background);
    void makeView(WebViewHost &host, const QtWebEngineSettings &settings, QQmlEngine &qml);

    QPointer<QQuickWebEngineProfile> m_profile;
    bool m_engineStartsOnceShown = false; // the first view waits for its window, the others do not
    bool m_profileKept = true; // false when the profile runs off the record because it cannot be saved
};

} // namespace halvorn
