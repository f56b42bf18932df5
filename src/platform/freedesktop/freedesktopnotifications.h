// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

#include "base/desktopnotifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>

namespace halvorn {

// Notifications through org.freedesktop.Notifications on the session bus,
// under the application name "Halvorn". A click is the notification's
// default action.
class FreedesktopNotifications : public DesktopNotifications
{
    Q_OBJECT

public:
    // The session bus, when the environment names one: no bus is launched
    // for Halvorn, and without one every notification fails.
    FreedesktopNotifications();
    explicit FreedesktopNotifications(QDBusConnection bus);

    void show(quint64 id, const DesktopNotification &notification) override;
    void close(quint64 id) override;

private Q_SLOTS:
    void onActivationToken(uint serverId, const QString &token);
    void onActionInvoked(uint serverId, const QString &action);
    void onNotificationClosed(uint serverId, uint reason);

private:
    QDBusConnection m_bus;
    QHash<uint, quint64> m_ids; // the server's id -> the caller's
    QSet<quint64> m_closedEarly; // closed before the server named them
    QHash<uint, QString> m_activationTokens; // given just before the action
};

} // namespace halvorn
