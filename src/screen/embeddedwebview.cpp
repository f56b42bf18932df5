#include "screen/embeddedwebview.h"

#include "platform/console.h"
#include "platform/currentimplementation.h"

#include <stdexcept>

namespace halvorn {
namespace {

QCoro::Task<> forwardAnswer(QCoro::Task<std::optional<WebPermissionResponse>> pending,
    std::function<void(std::optional<WebPermissionResponse>)> answer)
{
    answer(co_await std::move(pending));
}

} // namespace

EmbeddedWebViewPlatform *EmbeddedWebViewPlatform::current()
{
    return CurrentImplementation<EmbeddedWebViewPlatform>::get();
}

void EmbeddedWebViewPlatform::setCurrent(std::unique_ptr<EmbeddedWebViewPlatform> implementation)
{
    CurrentImplementation<EmbeddedWebViewPlatform>::set(std::move(implementation), "web view");
}

EmbeddedWebView::EmbeddedWebView(QQuickItem *parent)
    : QQuickItem(parent)
{ }

void EmbeddedWebView::setCreation(const WebViewCreation &creation)
{
    if (!isComponentComplete())
        m_creation = creation;
}

void EmbeddedWebView::componentComplete()
{
    QQuickItem::componentComplete();
    try {
        EmbeddedWebViewPlatform *platform = EmbeddedWebViewPlatform::current();
        if (!platform)
            throw std::logic_error("cannot create the web view: no web view implementation is registered");
        platform->createView(*this);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}

void EmbeddedWebView::attachView(QQuickItem *view, QObject *controller)
{
    m_view = view;
    m_controller = controller;
    Q_EMIT viewChanged();
    if (m_creation.onViewCreated)
        m_creation.onViewCreated(controller);
}

void EmbeddedWebView::requestPagePermission(
    WebPermissionRequest request, std::function<void(std::optional<WebPermissionResponse>)> answer)
{
    if (!m_creation.onPermissionRequest) {
        answer(std::nullopt);
        return;
    }
    runDetached(forwardAnswer(m_creation.onPermissionRequest(m_controller, std::move(request)), std::move(answer)));
}

} // namespace halvorn
