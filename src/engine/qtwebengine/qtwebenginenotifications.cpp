// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "engine/qtwebengine/qtwebenginenotifications.h"

#include "base/desktopnotifications.h"
#include "base/windowactivation.h"
#include "screen/windowopener.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWebEngineNotification>

#include <algorithm>

namespace halvorn {

namespace {

// The origin of a page's address, or of a notification's origin.
QUrl originOf(const QUrl &url)
{
    // Scheme, host and port are left, so two pages of one site compare equal whatever their paths
    // or queries.
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// Walks the item tree depth first and stops at the first match. The view is recognised by its
// class name, subclasses included, and its address is read as a property. `origin` must already be
// reduced by originOf(), as it is compared as it stands.
bool showsOrigin(const QQuickItem &item, const QUrl &origin)
{
    if (item.inherits("QQuickWebEngineView") && originOf(item.property("url").toUrl()) == origin)
        return true;
    const QList<QQuickItem *> children = item.childItems();
    return std::any_of(
        children.begin(), children.end(), [&origin](const QQuickItem *child) { return showsOrigin(*child, origin); });
}

// The engine does not say which page showed a notification, only its
// origin: the window to raise is the most recently active one whose page is
// on that origin, else the most recently active one.
QWindow *windowShowing(const QUrl &origin)
{
    const WindowOpener *opener = WindowOpener::current();
    const QList<QWindow *> windows = opener ? opener->openWindows() : QGuiApplication::topLevelWindows();
    // The first match wins, so the order of the list decides between several windows on the same
    // origin.
    for (QWindow *window : windows) {
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        if (quickWindow && showsOrigin(*quickWindow->contentItem(), originOf(origin)))
            return window;
    }
    // Null only when there is no window at all; the caller then raises nothing but still passes
    // the click on.
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace

QtWebEngineNotifications::QtWebEngineNotifications(QQuickWebEngineProfile &profile, QObject *parent)
    : QObject(parent)
{
    connect(&profile, &QQuickWebEngineProfile::presentNotification, this, &QtWebEngineNotifications::present);
    DesktopNotifications *service = DesktopNotifications::current();
    // present() is connected before this return, so without a service notifications still reach it
    // and are disposed of there.
    if (!service)
        return;
    // The page is told only once the desktop reports the notification as shown. An id that was
    // already forgotten yields null here and is ignored.
    connect(service, &DesktopNotifications::shown, this, [this](quint64 id) {
        if (QWebEngineNotification *notification = m_notifications.value(id))
            notification->show();
    });
    connect(service, &DesktopNotifications::failed, this, &QtWebEngineNotifications::forget);
    connect(service, &DesktopNotifications::activated, this, [this](quint64 id, const QString &activationToken) {
        QWebEngineNotification *notification = m_notifications.value(id);
        if (!notification)
            return;
        // The entry is not forgotten after a click: it stays until the notification is closed,
        // dismissed or reported as failed.
        if (QWindow *window = windowShowing(notification->origin()))
            bringToFront(*window, activationToken);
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
    // Ids count up from 1 and are not reused, so a late answer from the desktop cannot hit a newer
    // notification.
    const quint64 id = ++m_lastId;
    // Stored and connected before show(), so that an answer arriving during that call already
    // finds its entry.
    m_notifications.insert(id, notification);
    connect(notification, &QWebEngineNotification::closed, this, [this, service, id] {
        service->close(id);
        forget(id);
    });
    service->show(id, {notification->title(), notification->message(), notification->icon()});
}

void QtWebEngineNotifications::forget(quint64 id)
{
    // take() removes the entry first, so a second call for the same id does nothing. Deletion is
    // deferred because this can run inside the notification's own closed signal.
    if (QWebEngineNotification *notification = m_notifications.take(id))
        notification->deleteLater();
}

} // namespace halvorn
