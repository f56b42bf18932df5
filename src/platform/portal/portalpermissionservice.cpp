// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "platform/portal/portalpermissionservice.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroSignal>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QObject>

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

QString nextHandleToken()
{
    static int requestsMade = 0;
    return QStringLiteral("halvorn%1").arg(++requestsMade);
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
// comes: before or after the reply to the call that made the request.
class PortalResponse : public QObject
{
    Q_OBJECT

public:
    PortalResponse(QDBusConnection bus, const QString &requestPath)
        : m_bus(std::move(bus))
    {
        watch(requestPath);
    }

    ~PortalResponse() override { unwatch(); }

    QString path() const { return m_path; }
    const std::optional<QDBusMessage> &message() const { return m_message; }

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
    QString m_path;
    std::optional<QDBusMessage> m_message;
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

std::chrono::milliseconds remaining(const QDeadlineTimer &deadline)
{
    return std::chrono::milliseconds(deadline.remainingTime());
}

} // namespace

PortalPermissionService::PortalPermissionService(QDBusConnection bus, std::chrono::milliseconds answerTimeout)
    : m_bus(std::move(bus))
    , m_answerTimeout(answerTimeout)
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

    // Copies, so that nothing below reaches back into the service.
    const QDBusConnection bus = m_bus;
    const std::chrono::milliseconds answerTimeout = m_answerTimeout;
    const QDeadlineTimer deadline(answerTimeout);
    const auto giveUp = [&bus, answerTimeout](const QString &requestPath) {
        // Takes down the dialog that nobody waits for any more.
        bus.send(QDBusMessage::createMethodCall(portalService, requestPath, requestInterface, QStringLiteral("Close")));
        return std::runtime_error(QStringLiteral("the desktop portal did not answer the camera request within %1 s")
                                      .arg(double(answerTimeout.count()) / 1000)
                                      .toStdString());
    };

    const QString token = nextHandleToken();
    // Subscribed before the call: the portal may answer before its reply to
    // the call reaches us.
    PortalResponse response(bus, predictedRequestPath(bus.baseService(), token));

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.portal.Camera"), QStringLiteral("AccessCamera"));
    call << QVariantMap {{QStringLiteral("handle_token"), token}};
    const QDBusMessage reply = co_await bus.asyncCall(call, int(remaining(deadline).count()));

    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (reply.errorName() == u"org.freedesktop.DBus.Error.NoReply")
            throw giveUp(response.path());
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

    if (!response.message()) {
        if (!co_await qCoro(&response, &PortalResponse::received, remaining(deadline)))
            throw giveUp(requestPath);
    }
    co_return statusFromResponse(*response.message());
}

} // namespace halvorn

#include "portalpermissionservice.moc"
