#pragma once

#include "permissions/webpermission.h"
#include "screen/startrequest.h"
#include "screen/webviewsettings.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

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
    PagePermissionHandler onPermissionRequest;
};

class EmbeddedWebView;

// What a platform's web view implementation provides. One implementation is
// current at a time; the host registers it before the first screen is built.
class EmbeddedWebViewPlatform
{
public:
    virtual ~EmbeddedWebViewPlatform() = default;

    // Creates the engine's view inside `host`, filling it, with the host's
    // creation parameters, and starts loading the start request.
    virtual void createView(EmbeddedWebView &host) = 0;

    static EmbeddedWebViewPlatform *current();
    // Throws std::invalid_argument for an empty implementation.
    static void setCurrent(std::unique_ptr<EmbeddedWebViewPlatform> implementation);
};

// The web view as the screen sees it. It creates the engine's view once, when
// its first description is complete; later descriptions (a rebuild of the
// screen) neither recreate nor reconfigure it.
class EmbeddedWebView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvorn::WebViewCreation creation READ creation WRITE setCreation)
    Q_PROPERTY(QQuickItem *view READ view NOTIFY viewChanged)

public:
    explicit EmbeddedWebView(QQuickItem *parent = nullptr);

    const WebViewCreation &creation() const { return m_creation; }
    void setCreation(const WebViewCreation &creation);
    QQuickItem *view() const { return m_view; }

    // For implementations: the engine's view exists and is `view`, which
    // this item now shows; `controller` is what the view-created handler gets.
    void attachView(QQuickItem *view, QObject *controller);

    // For implementations: hands one page request to the permission handler
    // and calls `answer` with its response, or with nothing.
    void requestPagePermission(
        WebPermissionRequest request, std::function<void(std::optional<WebPermissionResponse>)> answer);

Q_SIGNALS:
    void viewChanged();

protected:
    void componentComplete() override;

private:
    WebViewCreation m_creation;
    QQuickItem *m_view = nullptr;
    QObject *m_controller = nullptr;
};

} // namespace halvorn
