// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "permissions/devicepermission.h"
#include "screen/embeddedwebview.h"

#include <QCoro/QCoroSignal>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>

namespace halvorn::testing {

// A shared, ordered record of what the fakes were asked to do.
inline QStringList &eventLog()
{
    static QStringList log;
    return log;
}

// Stands in for the engine: an empty item that fills the web view, so that
// screen tests run without starting a browser.
class FakeWebViewPlatform : public EmbeddedWebViewPlatform
{
public:
    void createView(WebViewHost &host) override
    {
        eventLog() << QStringLiteral("createView ") + host.creation().startRequest.url.toString();
        QQuickItem &item = host.item();
        auto *view = new QQuickItem(&item);
        view->setObjectName(QStringLiteral("fakeEngineView"));
        const auto fill = [view, &item] { view->setSize(item.size()); };
        QObject::connect(&item, &QQuickItem::widthChanged, view, fill);
        QObject::connect(&item, &QQuickItem::heightChanged, view, fill);
        fill();
        m_hosts.insert(view, &host);
        host.attachView(view, view);
        host.setPageUrl(host.creation().startRequest.url);
    }

    // Records the load and reports the address back at once, as if the page
    // had loaded.
    void load(QQuickItem &view, const QUrl &url) override
    {
        eventLog() << QStringLiteral("load ") + url.toString();
        if (WebViewHost *host = m_hosts.value(&view))
            host->setPageUrl(url);
    }

    // The page in `view` goes to `url` by itself (a link it followed).
    static void navigate(QQuickItem &view, const QUrl &url)
    {
        if (WebViewHost *host = m_hosts.value(&view))
            host->setPageUrl(url);
    }

private:
    // Every fake view's host; a view dies with its host's item.
    static inline QHash<QQuickItem *, WebViewHost *> m_hosts;
};

// Stands in for the screen's side of a web view: its item (in `engine`'s
// root context when one is given, as the screen's item is) and the creation
// parameters, whose permission handler the view asks. It records the view
// it is handed and the full-screen changes.
class FakeWebViewHost : public WebViewHost
{
public:
    explicit FakeWebViewHost(WebViewCreation creation = {}, QQmlEngine *engine = nullptr)
        : m_creation(std::move(creation))
    {
        if (engine)
            QQmlEngine::setContextForObject(&m_item, engine->rootContext());
    }

    QQuickItem &item() override { return m_item; }
    const WebViewCreation &creation() const override { return m_creation; }
    void attachView(QQuickItem *view, QObject *) override { attached = view; }
    void setFullScreen(bool fullScreen) override { fullScreenChanges.append(fullScreen); }
    void setPageUrl(const QUrl &url) override { pageUrls.append(url); }

    QQuickItem *attached = nullptr;
    QList<bool> fullScreenChanges;
    QList<QUrl> pageUrls;

private:
    QQuickItem m_item;
    WebViewCreation m_creation;
};

// A permission service that records each request and answers only when told.
class PendingPermissionService : public QObject, public PermissionService
{
    Q_OBJECT
public:
    QCoro::Task<std::optional<DevicePermissionStatus>> request(DevicePermission permission) override
    {
        eventLog() << (permission == DevicePermission::camera ? QStringLiteral("request camera")
                                                              : QStringLiteral("request storage"));
        co_return co_await qCoro(this, &PendingPermissionService::answered);
    }

Q_SIGNALS:
    void answered(std::optional<halvorn::DevicePermissionStatus> status);
};

} // namespace halvorn::testing
