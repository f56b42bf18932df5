// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWebEngineProfile>

class QWebEngineNotification;

namespace halvorn {

// Hands a profile's page notifications to the desktop's notification
// service and the desktop's answers back to the pages: shown, clicked
// (which also raises `window`'s window), dismissed; and the page's own
// close to the desktop. Without a service a notification is dropped
// unshown, so that its page gets no "show" event.
class QtWebEngineNotifications : public QObject
{
    Q_OBJECT

public:
    QtWebEngineNotifications(QQuickWebEngineProfile &profile, QObject *parent = nullptr);

private:
    void present(QWebEngineNotification *notification);
    void forget(quint64 id);

    QHash<quint64, QWebEngineNotification *> m_notifications;
    quint64 m_lastId = 0;
};

} // namespace halvorn
