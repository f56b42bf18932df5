// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "permissions/webpermission.h"
#include "screen/startrequest.h"
#include "screen/webviewsettings.h"

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QQuickItem;
class QUrl;

namespace halvorn {

using ViewCreatedHandler = std::function<void(QObject *controller)>;
using PagePermissionHandler = std::function<QCoro::Task<std::optional<WebPermissionResponse>>(
    QObject *controller, WebPermissionRequest request)>;

// Everything a web view is created with, and nothing else.
struct WebViewCreation
{
    Q_GADGET
    QML_VALUE_TYPE(webViewCreation)
public:
    StartRequest startRequest;
    WebViewSettings settings;
    ViewCreatedHandler onViewCreated;
    // The view asks it about each of its pages' permission requests, with the
    // controller that onViewCreated got, and takes nothing but its answer.
    PagePermissionHandler onPermissionRequest;
};

// What a web view implementation sees of the screen's web view: where the
// engine's view goes, what it is created with, and the way back for the
// events the screen handles.
class WebViewHost
{
public:
    // The item that the engine's view fills; its QML context creates it.
    virtual QQuickItem &item() = 0;
    virtual const WebViewCreation &creation() const = 0;

    // The engine's view exists and is `view`, which the host now shows;
    // `controller` is what the view-created handler gets.
    virtual void attachView(QQuickItem *view, QObject *controller) = 0;

    // The view fills the screen, or no longer does: the screen shows only
    // the view meanwhile.
    virtual void setFullScreen(bool fullScreen) = 0;

    // The address of the page in the view's main frame, each time it changes.
    virtual void setPageUrl(const QUrl &url) = 0;

protected:
    ~WebViewHost() = default;
};

// What a platform's web view implementation provides. One implementation is
// current at a time; the host registers it before the first screen is built.
class EmbeddedWebViewPlatform
{
public:
    virtual ~EmbeddedWebViewPlatform() = default;

    // Creates the engine's view inside `host`, filling it, with the host's
    // creation parameters, and starts loading the start request. Throws when
    // it cannot, leaving nothing behind.
    virtual void createView(WebViewHost &host) = 0;

    // Loads `url` in `view`, a view this implementation created, as if the
    // user had typed it.
    virtual void load(QQuickItem &view, const QUrl &url) = 0;

    static EmbeddedWebViewPlatform *current();
    // Throws std::invalid_argument for an empty implementation.
    static void setCurrent(std::unique_ptr<EmbeddedWebViewPlatform> implementation);
};

} // namespace halvorn
