// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// A click on a notification, with and without the token that a notification
// service of the protocol's version 1.2 sends just before it, from a stand-in
// notification service on a private session bus.

#include "platform/freedesktop/freedesktopnotifications.h"
#include "support/privatebus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn;
using namespace Qt::StringLiterals;

namespace {

const QString path = u"/org/freedesktop/Notifications"_s;
const QString interface = u"org.freedesktop.Notifications"_s;

// Numbers the notifications it is given from 1.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public Q_SLOTS:
    // The parameter types make up the D-Bus signature susssasa{sv}i, by which a call is matched to
    // this slot; changing one would leave the caller without a matching method. The returned uint
    // becomes the reply.
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &, const QStringList &,
        const QVariantMap &, int)
    {
        // Incremented before it is returned, so the first id is 1; the protocol keeps 0 from being
        // a valid id.
        return ++m_last;
    }
    void CloseNotification(uint) { }

public:
    void restart() { m_last = 0; }

private:
    uint m_last = 0;
};

} // namespace

// Plays a notification service to a FreedesktopNotifications and checks which token its activated
// signal carries. Each row shows two notifications, then sends a script of signals from the
// service's connection and looks at the last click. Service and client share the main thread, so
// calls to the service are answered only while the event loop runs, which the QTRY macros see to.
// The ids that the scripts name hold only because init() restarts the numbering for each row.
class TstFreedesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_busDaemon.emplace(QStringLiteral(SESSION_BUS_CONFIG), m_scratch.path());
        QVERIFY2(!m_busDaemon->address().isEmpty(), qPrintable(m_busDaemon->errorString()));
        m_serviceBus = QDBusConnection::connectToBus(m_busDaemon->address(), u"service"_s);
        // Registered before the name is taken, so the service can answer as soon as it can be
        // found.
        QVERIFY(m_serviceBus->registerObject(path, &m_service, QDBusConnection::ExportAllSlots));
        QVERIFY(m_serviceBus->registerService(interface));
    }

    // The service object outlives the rows; without this the second row's notifications would get
    // the ids 3 and 4, and "click 1" would match neither.
    void init() { m_service.restart(); }

    void cleanupTestCase()
    {
        // The connection is closed by name as well, since Qt holds its own reference, and the
        // daemon stops after it.
        m_serviceBus.reset();
        QDBusConnection::disconnectFromBus(u"service"_s);
        m_busDaemon.reset();
    }

    // `sent`: what the service sends once it shows two notifications (its
    // ids 1 and 2, Halvorn's 10 and 20): "token <id> <token>", "click <id>".
    // `token`: what the last click carries.
    void clicksCarryTheirToken_data()
    {
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("token");

        QTest::newRow("a token, then the click") << QStringList {u"token 1 t-1"_s, u"click 1"_s} << u"t-1"_s;
        QTest::newRow("a click without a token") << QStringList {u"click 1"_s} << QString();
        QTest::newRow("another notification's token") << QStringList {u"token 2 t-2"_s, u"click 1"_s} << QString();
        // The first click uses up t-1, so the second, which is the one checked, carries none.
        QTest::newRow("a token used once") << QStringList {u"token 1 t-1"_s, u"click 1"_s, u"click 1"_s} << QString();
        QTest::newRow("a token for an unknown notification")
            << QStringList {u"token 7 t-7"_s, u"click 1"_s} << QString();
    }

    void clicksCarryTheirToken()
    {
        QFETCH(QStringList, sent);
        QFETCH(QString, token);

        // connectToBus() hands back the existing connection for a name already in use, so each row
        // takes a name of its own from its tag.
        const QString name = u"client %1"_s.arg(QString::fromLatin1(QTest::currentDataTag()));
        {
            // The inner scope destroys the client and its spies before their connection is closed
            // by name.
            FreedesktopNotifications notifications(QDBusConnection::connectToBus(m_busDaemon->address(), name));
            QSignalSpy shown(&notifications, &DesktopNotifications::shown);
            QSignalSpy activated(&notifications, &DesktopNotifications::activated);
            notifications.show(10, {u"First"_s, {}, {}});
            // Waiting here before the second show() fixes the pairing: id 1 belongs to 10 and id 2
            // to 20.
            QTRY_COMPARE(shown.size(), 1);
            notifications.show(20, {u"Second"_s, {}, {}});
            QTRY_COMPARE(shown.size(), 2);

            for (const QString &signal : std::as_const(sent)) {
                // "token 1 t-1" splits into "token", "1" and "t-1"; a click has two words, so the
                // third is read for a token only.
                const QStringList words = signal.split(u' ');
                const uint id = words.at(1).toUInt();
                QDBusMessage message = words.at(0) == u"token"
                    ? QDBusMessage::createSignal(path, interface, u"ActivationToken"_s) << id << words.at(2)
                    : QDBusMessage::createSignal(path, interface, u"ActionInvoked"_s) << id << u"default"_s;
                // All signals leave through one connection, and the bus keeps their order, so a
                // token arrives before the click that follows it.
                QVERIFY(m_serviceBus->send(message));
            }
            // Counts the entries that contain "click", for instance 2 of the 3 in "a token used
            // once". Waiting for that many makes constLast() the script's last click.
            const qsizetype clicks = sent.filter(u"click"_s).size();
            QTRY_COMPARE(activated.size(), clicks);
            // Every script clicks the service's id 1, which has to come back as Halvorn's 10.
            QCOMPARE(activated.constLast().at(0).toULongLong(), 10u);
            // QString comparison treats null and empty alike, so the rows without a token accept
            // either.
            QCOMPARE(activated.constLast().at(1).toString(), token);
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    QTemporaryDir m_scratch;
    std::optional<halvorn::testing::PrivateSessionBus> m_busDaemon;
    std::optional<QDBusConnection> m_serviceBus;
    NotificationService m_service;
};

QTEST_GUILESS_MAIN(TstFreedesktopNotifications)
#include "tst_freedesktopnotifications.moc"
