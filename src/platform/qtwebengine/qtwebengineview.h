// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "screen/webviewplatform.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QUrl>
#include <QWebEngineFileSystemAccessRequest>
#include <QtQml/qqmlregistration.h>

namespace halvorn {

// The settings record as Qt WebEngine takes it: properties of the view's
// settings, and the profile's storage, cache and user agent.
struct QtWebEngineSettings
{
    // Throws std::invalid_argument for a value this view cannot honour.
    static QtWebEngineSettings fromRecord(const SettingsRecord &record);

    // Each throws std::invalid_argument when the engine refuses a value.
    void applyTo(QQuickWebEngineProfile &profile) const;
    void applyTo(QObject &view) const;

    QList<std::pair<const char *, QVariant>> view; // properties of the view's settings
    QColor backgroundColor = Qt::white;
    bool incognito = false;
    bool cacheEnabled = true;
    bool clearCache = false;
    QString userAgent;
    QString applicationName;
};

// The web view on Qt WebEngine Quick. Every view shares the first view's
// profile: windows that pages open are handed their page's contents, which
// only a view on the same profile can take.
class QtWebEngineWebView : public EmbeddedWebViewPlatform
{
public:
    void createView(WebViewHost &host) override;

private:
    QPointer<QQuickWebEngineProfile> m_profile;
    bool m_profileKept = true; // false when the profile runs off the record because it cannot be saved
};

// Turns the engine's permission requests into WebPermissionRequests and the
// answers back into the engine's decisions. Every request gets a decision:
// one that the engine would otherwise hold open forever blocks later ones.
class QtWebEnginePermissionBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the web view implementation")

public:
    // `view` is the engine's view, for the numbers of its Feature enum.
    QtWebEnginePermissionBridge(WebViewHost &host, const QObject &view, QObject *parent = nullptr);

    Q_INVOKABLE void featurePermissionRequested(const QUrl &securityOrigin, int feature);
    Q_INVOKABLE void fileSystemAccessRequested(QWebEngineFileSystemAccessRequest request);
    // A bridge to the same host for another view (a popup), owned by `owner`.
    Q_INVOKABLE halvorn::QtWebEnginePermissionBridge *bridgeForPopup(QObject *owner) const;
    // The host hides its screen's bar while its view fills the screen.
    Q_INVOKABLE void setFullScreen(bool fullScreen) { m_host.setFullScreen(fullScreen); }

Q_SIGNALS:
    void featurePermissionDecided(const QUrl &securityOrigin, int feature, bool granted);

private:
    QtWebEnginePermissionBridge(const QtWebEnginePermissionBridge &other, QObject *parent);
    QList<WebPermissionResource> resourcesOf(int feature) const;

    WebViewHost &m_host;
    int m_audio, m_video, m_audioVideo, m_geolocation, m_notifications;
};

} // namespace halvorn
