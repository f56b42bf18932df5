// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/qtwebengine/qtwebenginenotifications.h"

#include "base/desktopnotifications.h"

#include <QQuickWindow>
#include <QWebEngineNotification>

namespace halvorn {

// Passes web notifications from an engine profile to the desktop service, and the service's events
// back to the page. The two sides share only a number, drawn from a counter, under which the
// engine's object is kept until it is closed, dismissed or failed. Events for a number no longer
// kept are ignored.
QtWebEngineNotifications::QtWebEngineNotifications(QQuickWebEngineProfile &profile, QQuickItem &window, QObject *parent)
    : QObject(parent)
    , m_window(&window)
{
    // Connected even when there is no service, so that present still takes over and deletes what
    // arrives.
    connect(&profile, &QQuickWebEngineProfile::presentNotification, this, &QtWebEngineNotifications::present);
    DesktopNotifications *service = DesktopNotifications::current();
    if (!service)
        return;
    connect(service, &DesktopNotifications::shown, this, [this](quint64 id) {
        if (QWebEngineNotification *notification = m_notifications.value(id))
            notification->show();
    });
    connect(service, &DesktopNotifications::failed, this, &QtWebEngineNotifications::forget);
    connect(service, &DesktopNotifications::activated, this, [this](quint64 id) {
        QWebEngineNotification *notification = m_notifications.value(id);
        if (!notification)
            return;
        if (m_window && m_window->window()) {
            QQuickWindow *window = m_window->window();
            window->show();
            window->raise();
            window->requestActivate();
        }
        // The entry stays after a click; only a close, dismissal or failure removes it.
        notification->click();
    });
    connect(service, &DesktopNotifications::dismissed, this, [this](quint64 id) {
        if (QWebEngineNotification *notification = m_notifications.value(id))
            notification->close();
        forget(id);
    });
}

void QtWebEngineNotifications::present(QWebEngineNotification *notification)
{
    // The receiver owns what the profile presents.
    notification->setParent(this);
    DesktopNotifications *service = DesktopNotifications::current();
    if (!service) {
        notification->deleteLater();
        return;
    }
    const quint64 id = ++m_lastId;
    // Stored and connected before the service's show, so that an event emitted during that call
    // already finds its entry.
    m_notifications.insert(id, notification);
    connect(notification, &QWebEngineNotification::closed, this, [this, service, id] {
        service->close(id);
        forget(id);
    });
    service->show(id, {notification->title(), notification->message(), notification->icon()});
}

void QtWebEngineNotifications::forget(quint64 id)
{
    // Taking the entry out makes a second call for the same id harmless. Deletion is deferred
    // because this can run inside the notification's own closed signal.
    if (QWebEngineNotification *notification = m_notifications.take(id))
        notification->deleteLater();
}

} // namespace halvorn
