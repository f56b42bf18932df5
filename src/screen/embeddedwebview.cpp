// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "screen/embeddedwebview.h"

#include "base/console.h"
#include "base/currentimplementation.h"

#include <stdexcept>

namespace halvorn {
// Hosts a web view in a Qt Quick item and leaves making it to the registered platform
// implementation. That has to be registered before the item completes: componentComplete calls its
// createView, which hands the view back through attachView, and until then load does nothing. The
// page's URL and the full-screen state are kept here and signalled only when they change.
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

// Ignored once the item is complete, because the view is built from these values in
// componentComplete.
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
        // Reported and not passed on, since the caller is the QML engine; the item stays, though
        // perhaps without a view.
        reportUncaughtError(std::current_exception());
    }
}

void EmbeddedWebView::attachView(QQuickItem *view, QObject *controller)
{
    // Stored before the signal and the callback, so that both can already call load.
    m_view = view;
    Q_EMIT viewChanged();
    if (m_creation.onViewCreated)
        m_creation.onViewCreated(controller);
}

void EmbeddedWebView::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    Q_EMIT fullScreenChanged();
}

void EmbeddedWebView::setPageUrl(const QUrl &url)
{
    if (url == m_pageUrl)
        return;
    m_pageUrl = url;
    Q_EMIT pageUrlChanged();
}

void EmbeddedWebView::load(const QUrl &url)
{
    if (EmbeddedWebViewPlatform *platform = EmbeddedWebViewPlatform::current(); platform && m_view)
        platform->load(*m_view, url);
}

} // namespace halvorn
