// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "engine/qtwebengine/qtwebenginescreenshare.h"
#include "engine/qtwebengine/qtwebengineversion.h"
#include "screen/webviewplatform.h"

#include <QByteArrayView>
#include <QMetaEnum>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWebEngineFileSystemAccessRequest>
#include <QtQml/qqmlregistration.h>
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
#include <QWebEnginePermission>
#endif

#include <functional>
#include <optional>

namespace halvorn {

// Turns the engine's permission requests into WebPermissionRequests for the
// page-permission handler that the screen created the view with, and its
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

public:
    // Follows every permission request of `view`, the engine's view, which
    // is also what the handler is given as the controller.
    QtWebEnginePermissionBridge(WebViewHost &host, QObject &view, QObject *parent = nullptr);

    // What a request of the engine's kind `kind` (a key of its permission
    // type enum, or of the view's Feature enum before 6.8) asks the
    // page-permission handler for; empty when it is refused without asking,
    // nullopt when the kind is new to Halvorn (refused too).
    static std::optional<QList<WebPermissionResource>> resourcesOf(QByteArrayView kind);
    // The engine's own list of permission kinds (`view` is the engine's
    // view, which holds it before 6.8).
    static QMetaEnum engineKinds(const QObject &view);

    // Asks the host's handler and calls `decide` exactly once with the
    // engine's one decision: granted only when the answer grants all of
    // `resources`. No handler, no answer or a handler that fails (at once or
    // later; reported as an uncaught error) is a refusal. An answer that
    // comes once the bridge is gone is dropped. Nothing is kept: the next
    // request is asked again.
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
    QPointer<QObject> m_controller; // the host's own view, also for a popup's bridge
    QtWebEngineScreenShare *m_screenShare; // a child
    bool m_forPopup = false;
};

} // namespace halvorn
