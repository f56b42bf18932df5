// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/freedesktop/atspistatus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QVariantMap>

namespace halvorn {

// Asks the session bus, with two blocking calls, whether assistive technology is in use. The first
// call goes to the bus daemon itself and learns whether the accessibility service has an owner;
// only then does the second fetch that service's status properties. A missing connection, an error
// reply, a timeout or an absent property all end as false. The patience applies to each call
// separately, so the default of 500 ms can hold up the calling thread for about a second in total.
bool atSpiReportsAssistiveTechnology(const QDBusConnection &sessionBus, std::chrono::milliseconds patience)
{
    if (!sessionBus.isConnected())
        return false;
    const QString service = QStringLiteral("org.a11y.Bus");
    const int timeout = int(patience.count());
    // Its status is asked only of a running bus: asking would start one.
    QDBusMessage running = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("NameHasOwner"));
    running << service;
    const QDBusMessage runningReply = sessionBus.call(running, QDBus::Block, timeout);
    if (runningReply.type() != QDBusMessage::ReplyMessage || !runningReply.arguments().value(0).toBool())
        return false;
    QDBusMessage status = QDBusMessage::createMethodCall(service, QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    status << QStringLiteral("org.a11y.Status");
    const QDBusMessage statusReply = sessionBus.call(status, QDBus::Block, timeout);
    if (statusReply.type() != QDBusMessage::ReplyMessage || statusReply.arguments().isEmpty())
        return false;
    const auto properties = qdbus_cast<QVariantMap>(statusReply.arguments().constFirst());
    return properties.value(QStringLiteral("IsEnabled")).toBool()
        || properties.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

} // namespace halvorn
