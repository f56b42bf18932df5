// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "engine/qtwebengine/qtwebenginescreenshare.h"
#include "engine/qtwebengine/qtwebengineversion.h"
#include "screen/webviewplatform.h"

#include <QByteArrayView>
#include <QColor>
#include <QMetaEnum>
#include <QObject>
#include <QPointer>
#include <QQuickWebEngineProfile>
#include <QUrl>
#include <QWebEngineFileSystemAccessRequest>
#include <QtQml/qqmlregistration.h>
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
#include <QWebEnginePermission>
#endif

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace halvorn {

// The settings record as Qt WebEngine takes it: properties of the view's
// settings, and the profile's storage, cache and user agent.
struct QtWebEngineSettings
{
    // Throws std::invalid_argument for a record WebViewSettings::fromRecord
    // refuses, or a value this view cannot honour.
    static QtWebEngineSettings fromRecord(const SettingsRecord &record);

    // The profile these settings ask for, off the record when incognito or
    // when `onDisk` is false.
    std::unique_ptr<QQuickWebEngineProfile> makeProfile(bool onDisk) const;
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

// Turns the engine's permission requests into WebPermissionRequests and the
// answers back into the engine's decisions. Every request gets a decision:
// one that the engine would otherwise hold open forever blocks later ones.
// Qt WebEngine 6.8 asks through QWebEnginePermission, one object per request
// that takes its own answer; before 6.8 the view asks for a feature and is
// told the answer. Which of the two the bridge follows is decided here alone.
class QtWebEnginePermissionBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the web view implementation")
    // The view's screen share requests that the rule let through.
    Q_PROPERTY(halvorn::QtWebEngineScreenShare *screenShare READ screenShare CONSTANT)
    // Whether pages may ask to share a screen at all: only on an engine that
    // then asks which screen or window, so that the user chooses.
    Q_PROPERTY(bool screenSharingAsked READ screenSharingAsked CONSTANT)
    // Whether pages may read the clipboard at all: only on an engine that
    // then asks for each origin, so that the rule decides.

public:
    // Follows every permission request of `view`, the engine's view.
    QtWebEnginePermissionBridge(WebViewHost &host, QObject &view, QObject *parent = nullptr);

    // What a request of the engine's kind `kind` (a key of its permission
    // type enum, or of the view's Feature enum before 6.8) asks the
    // page-permission handler for; empty when it is refused without asking,
    // nullopt when the kind is new to Halvorn (refused too).
    static std::optional<QList<WebPermissionResource>> resourcesOf(QByteArrayView kind);
    // The engine's own list of permission kinds (`view` is the engine's
    // view, which holds it before 6.8).
    static QMetaEnum engineKinds(const QObject &view);

    // Asks the handler and calls `decide` exactly once with the engine's one
    // decision: granted only when the answer grants all of `resources`.
    // Nothing is kept: the next request is asked again.
    void decide(const QUrl &origin, const QList<WebPermissionResource> &resources, std::function<void(bool)> decide);

    Q_INVOKABLE void fileSystemAccessRequested(QWebEngineFileSystemAccessRequest request);
    // A bridge to the same host for a popup's view, owned by that view.
    Q_INVOKABLE halvorn::QtWebEnginePermissionBridge *bridgeForPopup(QObject *popupView) const;
    // The host hides its screen's bar while its view fills the screen.
    Q_INVOKABLE void setFullScreen(bool fullScreen) { m_host.setFullScreen(fullScreen); }
    QtWebEngineScreenShare *screenShare() const { return m_screenShare; }
    static bool screenSharingAsked() { return HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER; }
    // The host follows where its own view's page is; a popup's page is the
    // popup's alone.
    Q_INVOKABLE void setPageUrl(const QUrl &url)
    {
        if (!m_forPopup)
            m_host.setPageUrl(url);
    }

private Q_SLOTS:
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
    void permissionRequested(QWebEnginePermission permission);
#else
    void featurePermissionRequested(const QUrl &securityOrigin, int feature);
#endif

private:
    WebViewHost &m_host;
    QObject &m_view;
    QtWebEngineScreenShare *m_screenShare; // a child
    bool m_forPopup = false;
};

} // namespace halvorn
