// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/portal/portalpermissionservice.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroSignal>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QRandomGenerator>

#include <limits>
#include <stdexcept>

namespace halvorn {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Replies that show that nothing on this bus gates the camera: no portal at
// all, or a portal from before the Camera interface existed. Either way an
// unsandboxed application opens the camera device directly.
bool meansNoCameraGate(const QString &errorName)
{
    static const QStringList names = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
    };
    return names.contains(errorName);
}

// Unguessable, as the portal asks: another client that knew it could
// listen for the answer before the request exists.
QString newHandleToken()
{
    return QStringLiteral("halvorn_%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

std::runtime_error portalLeft()
{
    return std::runtime_error("the desktop portal quit before it answered the camera request");
}

// Where the portal puts the request object for this token, as its
// documentation promises: the sender's unique name without ':' and with
// '.' as '_'.
QString predictedRequestPath(const QString &uniqueName, const QString &token)
{
    QString sender = uniqueName.mid(1);
    sender.replace(u'.', u'_');
    return portalPath + u"/request/" + sender + u'/' + token;
}

// Holds the portal's Response signal for one request object, whenever it
// comes: before or after the reply to the call that made the request; or
// the portal leaving the bus, after which no answer can come.
class PortalResponse : public QObject
{
    Q_OBJECT

public:
    PortalResponse(QDBusConnection bus, const QString &requestPath)
        : m_bus(std::move(bus))
        , m_portalWatcher(portalService, m_bus, QDBusServiceWatcher::WatchForUnregistration)
    {
        watch(requestPath);
        connect(&m_portalWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
            m_portalLeft = true;
            Q_EMIT received();
        });
    }

    ~PortalResponse() override { unwatch(); }

    QString path() const { return m_path; }
    const std::optional<QDBusMessage> &message() const { return m_message; }
    bool portalLeft() const { return m_portalLeft; }

    void watch(const QString &requestPath)
    {
        unwatch();
        m_path = requestPath;
        // A slot that takes only the message sees the signal whatever its
        // arguments, so that an unreadable answer fails at once.
        if (!m_bus.connect(
                portalService, m_path, requestInterface, QStringLiteral("Response"), this, SLOT(receive(QDBusMessage))))
            throw std::runtime_error("cannot subscribe to the desktop portal's answer at " + m_path.toStdString());
    }

Q_SIGNALS:
    void received();

private Q_SLOTS:
    void receive(const QDBusMessage &message)
    {
        m_message = message;
        Q_EMIT received();
    }

private:
    void unwatch()
    {
        if (!m_path.isEmpty())
            m_bus.disconnect(
                portalService, m_path, requestInterface, QStringLiteral("Response"), this, SLOT(receive(QDBusMessage)));
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher m_portalWatcher;
    QString m_path;
    std::optional<QDBusMessage> m_message;
    bool m_portalLeft = false;
};

DevicePermissionStatus statusFromResponse(const QDBusMessage &response)
{
    if (response.signature() != u"ua{sv}")
        throw std::runtime_error("the desktop portal's answer to the camera request cannot be read (signature \""
            + response.signature().toStdString() + "\")");
    const uint code = response.arguments().constFirst().toUInt();
    switch (code) {
    case 0:
        return DevicePermissionStatus::granted;
    case 1: // the user refused
    case 2: // the request ended some other way
        return DevicePermissionStatus::denied;
    }
    throw std::runtime_error(
        "the desktop portal answered the camera request with the unknown response " + std::to_string(code));
}

} // namespace

PortalPermissionService::PortalPermissionService(QDBusConnection bus)
    : m_bus(std::move(bus))
{ }

QCoro::Task<std::optional<DevicePermissionStatus>> PortalPermissionService::request(DevicePermission permission)
{
    if (permission == DevicePermission::storage)
        co_return DevicePermissionStatus::granted;
    co_return co_await requestCamera();
}

QCoro::Task<DevicePermissionStatus> PortalPermissionService::requestCamera()
{
    if (!m_bus.isConnected())
        co_return DevicePermissionStatus::granted;

    // A copy, so that nothing below reaches back into the service.
    const QDBusConnection bus = m_bus;

    const QString token = newHandleToken();
    // Subscribed before the call: the portal may answer before its reply to
    // the call reaches us.
    PortalResponse response(bus, predictedRequestPath(bus.baseService(), token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.portal.Camera"), QStringLiteral("AccessCamera"));
    call << QVariantMap {{QStringLiteral("handle_token"), token}};
    // libdbus takes INT_MAX as no time limit; with one, a slow portal would
    // be given up on.
    const QDBusMessage reply = co_await bus.asyncCall(call, std::numeric_limits<int>::max());

    if (reply.type() == QDBusMessage::ErrorMessage) {
        // With no time limit, the bus says NoReply only when the portal left.
        if (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply")
            throw portalLeft();
        if (meansNoCameraGate(reply.errorName()))
            co_return DevicePermissionStatus::granted;
        // The portal's answer when the administrator has disabled the camera
        // (its lockdown setting): a refusal that no user can overturn.
        if (reply.errorName() == u"org.freedesktop.portal.Error.NotAllowed")
            co_return DevicePermissionStatus::restricted;
        throw std::runtime_error("the desktop portal failed the camera request: " + reply.errorName().toStdString()
            + ": " + reply.errorMessage().toStdString());
    }
    if (reply.signature() != u"o")
        throw std::runtime_error("the desktop portal's reply to the camera request cannot be read (signature \""
            + reply.signature().toStdString() + "\")");

    // Portals older than the handle_token option put the request elsewhere.
    const QString requestPath = reply.arguments().constFirst().value<QDBusObjectPath>().path();
    if (requestPath != response.path())
        response.watch(requestPath);

    if (!response.message() && !response.portalLeft())
        co_await qCoro(&response, &PortalResponse::received);
    if (!response.message())
        throw portalLeft();
    co_return statusFromResponse(*response.message());
}

} // namespace halvorn

#include "portalpermissionservice.moc"
