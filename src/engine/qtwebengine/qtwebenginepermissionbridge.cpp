// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginepermissionbridge.h"

#include "base/async.h"
#include "base/console.h"

#include <QMetaMethod>

#include <stdexcept>
#include <utility>

namespace halvorn {
namespace {

// The index of `object`'s method called `name` (of `type`, when given), or
// -1: the engine's view names its Feature type differently across versions.
[[maybe_unused]] int methodNamed(
    const QObject &object, QByteArrayView name, std::optional<QMetaMethod::MethodType> type = std::nullopt)
{
    const QMetaObject &meta = *object.metaObject();
    for (int i = meta.methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta.method(i);
        if (method.name() == name && (!type || method.methodType() == *type))
            return i;
    }
    return -1;
}

QCoro::Task<> askHandler(PagePermissionHandler handler, QPointer<QObject> controller, WebPermissionRequest request,
    std::function<void(bool)> decide)
{
    std::optional<WebPermissionResponse> response;
    if (handler) {
        try {
            response = co_await handler(controller, request);
        } catch (...) {
            reportUncaughtError(std::current_exception());
        }
    }
    // The engine takes one decision for the request: a grant must cover
    // exactly what was asked.
    decide(response && response->action == WebPermissionAction::GRANT && response->resources == request.resources);
}

} // namespace

QtWebEnginePermissionBridge::QtWebEnginePermissionBridge(WebViewHost &host, QObject &view, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_view(view)
    , m_controller(&view)
    , m_screenShare(new QtWebEngineScreenShare(view, this))
{
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
    const int request = view.metaObject()->indexOfSignal("permissionRequested(QWebEnginePermission)");
    const int follow = staticMetaObject.indexOfSlot("permissionRequested(QWebEnginePermission)");
#else
    // The signal's Feature argument is an int underneath; Qt WebEngine
    // exports no header that names its type.
    const int request = methodNamed(view, "featurePermissionRequested", QMetaMethod::Signal);
    const int follow = staticMetaObject.indexOfSlot("featurePermissionRequested(QUrl,int)");
#endif
    if (request < 0 || !QMetaObject::connect(&view, request, this, follow))
        throw std::logic_error("the engine's view asks for page permissions in a way Halvorn does not know");
}

QMetaEnum QtWebEnginePermissionBridge::engineKinds([[maybe_unused]] const QObject &view)
{
#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
    return QMetaEnum::fromType<QWebEnginePermission::PermissionType>();
#else
    const QMetaObject &meta = *view.metaObject();
    return meta.enumerator(meta.indexOfEnumerator("Feature"));
#endif
}

std::optional<QList<WebPermissionResource>> QtWebEnginePermissionBridge::resourcesOf(QByteArrayView kind)
{
    using enum WebPermissionResource;
    if (kind == "MediaAudioCapture")
        return QList {MICROPHONE};
    if (kind == "MediaVideoCapture")
        return QList {CAMERA};
    if (kind == "MediaAudioVideoCapture")
        return QList {MICROPHONE, CAMERA};
    if (kind == "Geolocation")
        return QList {GEOLOCATION};
    if (kind == "Notifications")
        return QList {NOTIFICATIONS};
    if (kind == "ClipboardReadWrite")
        return QList {CLIPBOARD_READ};
    if (kind == "LocalFontsAccess")
        return QList {LOCAL_FONTS};
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
    // The engine asks this once the user has chosen a source in Halvorn's
    // picker (QtWebEngineScreenShare), with the asking frame's origin; the
    // desktop's sound comes with the screen it is asked with.
    if (kind == "DesktopVideoCapture" || kind == "DesktopAudioVideoCapture")
        return QList {SCREEN_CAPTURE};
#else
    // No picker to ask the user with: refused, without asking.
    if (kind == "DesktopVideoCapture" || kind == "DesktopAudioVideoCapture")
        return QList<WebPermissionResource> {};
#endif
    // The mouse lock has no resource kind, and the engine's catch-all names
    // nothing: refused, without asking.
    if (kind == "MouseLock" || kind == "Unsupported")
        return QList<WebPermissionResource> {};
    return std::nullopt;
}

void QtWebEnginePermissionBridge::decide(
    const QUrl &origin, const QList<WebPermissionResource> &resources, std::function<void(bool)> decide)
{
    if (resources.isEmpty()) {
        // Left without a decision the page would wait forever, and its later
        // requests with it.
        decide(false);
        return;
    }
    // The answer may come after the view and this bridge are gone.
    runDetached(askHandler(m_host.creation().onPermissionRequest, m_controller, {origin.toString(), resources},
        [self = QPointer(this), decide = std::move(decide)](bool granted) {
            if (self)
                decide(granted);
        }));
}

#if HALVORN_ENGINE_HAS_PERMISSION_OBJECTS
void QtWebEnginePermissionBridge::permissionRequested(QWebEnginePermission permission)
{
    const char *kind = engineKinds(m_view).valueToKey(static_cast<int>(permission.permissionType()));
    decide(permission.origin(), resourcesOf(kind ? kind : "").value_or(QList<WebPermissionResource> {}),
        [permission](bool granted) {
            if (granted)
                permission.grant();
            else
                permission.deny();
        });
}
#else
void QtWebEnginePermissionBridge::featurePermissionRequested(const QUrl &securityOrigin, int feature)
{
    const char *kind = engineKinds(m_view).valueToKey(feature);
    decide(securityOrigin, resourcesOf(kind ? kind : "").value_or(QList<WebPermissionResource> {}),
        [view = QPointer(&m_view), securityOrigin, feature](bool granted) {
            if (!view)
                return;
            const QMetaMethod grant = view->metaObject()->method(methodNamed(*view, "grantFeaturePermission"));
            grant.invoke(view, Qt::DirectConnection, Q_ARG(QUrl, securityOrigin),
                QGenericArgument("QQuickWebEngineView::Feature", &feature), Q_ARG(bool, granted));
        });
}
#endif

QtWebEnginePermissionBridge *QtWebEnginePermissionBridge::bridgeForPopup(QObject *popupView) const
{
    if (!popupView)
        throw std::invalid_argument("a popup's bridge needs the popup's view");
    auto *bridge = new QtWebEnginePermissionBridge(m_host, *popupView, popupView);
    bridge->m_forPopup = true;
    bridge->m_controller = m_controller;
    return bridge;
}

void QtWebEnginePermissionBridge::fileSystemAccessRequested(QWebEngineFileSystemAccessRequest request)
{
    decide(request.origin(), {WebPermissionResource::FILE_READ_WRITE}, [request](bool granted) mutable {
        if (granted)
            request.accept();
        else
            request.reject();
    });
}

} // namespace halvorn
