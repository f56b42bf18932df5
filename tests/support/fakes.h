// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "permissions/devicepermission.h"
#include "screen/embeddedwebview.h"

#include <QCoro/QCoroSignal>
#include <QObject>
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
        host.attachView(view, view);
    }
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
