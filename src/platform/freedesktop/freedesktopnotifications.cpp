// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/freedesktop/freedesktopnotifications.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace halvorn {
namespace {

// Shows desktop notifications over D-Bus and reports back what becomes of them. The caller's ids
// and the server's differ, so m_ids maps a server id to the caller's id from the moment the Notify
// reply arrives until the notification is closed. The server's signals are translated through that
// map. Since Notify is asynchronous, a close can come before the reply, and m_closedEarly holds
// such ids until then.
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");

// The notification service's "image-data" hint: raw RGBA rows.
struct ImageData
{
    QImage image;
};

// The field order and types form the D-Bus signature (iiibiiay), so they must not be rearranged.
// After the conversion a 256 by 256 icon has rows of 1024 bytes and 262144 bytes in all.
QDBusArgument &operator<<(QDBusArgument &argument, const ImageData &data)
{
    const QImage image = data.image.convertToFormat(QImage::Format_RGBA8888);
    argument.beginStructure();
    argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    argument.endStructure();
    return argument;
}

// Registering the type with Qt D-Bus needs both operators, so this one has to exist.
const QDBusArgument &operator>>(const QDBusArgument &argument, ImageData &)
{
    // Halvorn only sends images.
    return argument;
}

QDBusConnection sessionBusIfNamed()
{
    // A connection name that was never opened yields an unconnected connection, which the
    // isConnected checks then catch. It also keeps libdbus from trying to start a bus of its own.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection(QStringLiteral("halvorn-no-session-bus"));
    return QDBusConnection::sessionBus();
}

} // namespace
} // namespace halvorn

Q_DECLARE_METATYPE(halvorn::ImageData)

namespace halvorn {

FreedesktopNotifications::FreedesktopNotifications()
    : FreedesktopNotifications(sessionBusIfNamed())
{ }

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus)
    : m_bus(std::move(bus))
{
    // Without this registration Qt D-Bus could not marshal the icon inside the hints map.
    qDBusRegisterMetaType<ImageData>();
    if (!m_bus.isConnected())
        return;
    // Notification services of the protocol's version 1.2 send, just before
    // the action, a token that lets the clicked notification's window come
    // to the front on Wayland.
    m_bus.connect(
        service, path, interface, QStringLiteral("ActivationToken"), this, SLOT(onActivationToken(uint, QString)));
    m_bus.connect(
        service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(
        service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
}

void FreedesktopNotifications::show(quint64 id, const DesktopNotification &notification)
{
    if (!m_bus.isConnected()) {
        // The caller learns of it as it would of a refusal: later.
        QTimer::singleShot(0, this, [this, id] { Q_EMIT failed(id); });
        return;
    }
    QVariantMap hints;
    // Icons over 256 pixels on either side shrink with their proportions kept, which limits the
    // message size: 1024 by 512 becomes 256 by 128. Smaller ones go out at their own size.
    if (!notification.icon.isNull())
        hints.insert(QStringLiteral("image-data"),
            QVariant::fromValue(ImageData {notification.icon.width() > 256 || notification.icon.height() > 256
                    ? notification.icon.scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    : notification.icon}));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // The 0 replaces no earlier notification, and the -1 leaves the display time to the server.
    // Actions travel as pairs of key and label, hence the empty label after the default action.
    call << QStringLiteral("Halvorn") << uint(0) << QString() << notification.title << notification.body
         << QStringList {defaultAction, QString()} << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher *watcher) {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            m_closedEarly.remove(id);
            Q_EMIT failed(id);
            return;
        }
        const uint serverId = reply.value();
        // The caller closed this id while the call was under way. Only now is there a server id to
        // close it by, so it is closed here, without being mapped or reported as shown.
        if (m_closedEarly.remove(id)) {
            m_bus.call(QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification"))
                    << serverId,
                QDBus::NoBlock);
            return;
        }
        m_ids.insert(serverId, id);
        Q_EMIT shown(id);
    });
}

void FreedesktopNotifications::close(quint64 id)
{
    // A reverse lookup by value. Zero can stand for "not found" because the protocol gives no
    // notification that id.
    const uint serverId = m_ids.key(id, 0);
    if (serverId == 0) {
        m_closedEarly.insert(id);
        return;
    }
    // Forgetting the id before asking the server means its later NotificationClosed finds no
    // entry, so a close by the caller emits no dismissed signal.
    m_ids.remove(serverId);
    m_activationTokens.remove(serverId);
    m_bus.call(
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CloseNotification")) << serverId,
        QDBus::NoBlock);
}

void FreedesktopNotifications::onActivationToken(uint serverId, const QString &token)
{
    // The server may broadcast signals about other applications' notifications, so unknown ids are
    // ignored.
    if (m_ids.contains(serverId))
        m_activationTokens.insert(serverId, token);
}

void FreedesktopNotifications::onActionInvoked(uint serverId, const QString &action)
{
    // take also removes the token, so it serves one action at most. It is empty when the server
    // sent none.
    const QString token = m_activationTokens.take(serverId);
    if (action == defaultAction && m_ids.contains(serverId))
        Q_EMIT activated(m_ids.value(serverId), token);
}

void FreedesktopNotifications::onNotificationClosed(uint serverId, uint /*reason*/)
{
    m_activationTokens.remove(serverId);
    if (const auto found = m_ids.constFind(serverId); found != m_ids.cend()) {
        // The id is copied first because erasing the entry invalidates the iterator.
        const quint64 id = *found;
        m_ids.erase(found);
        Q_EMIT dismissed(id);
    }
}

} // namespace halvorn
