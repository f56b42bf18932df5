// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// A page's notifications on the desktop: python-dbusmock's notification
// daemon on a private session bus stands in for the desktop's.

#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// No service activation: nothing but the mock can own the daemon's name.
const char busConfig[] = "<busconfig>\n"
                         "  <type>session</type>\n"
                         "  <listen>unix:dir=%1</listen>\n"
                         "  <auth>EXTERNAL</auth>\n"
                         "  <policy context='default'>\n"
                         "    <allow send_destination='*' eavesdrop='true'/>\n"
                         "    <allow eavesdrop='true'/>\n"
                         "    <allow own='*'/>\n"
                         "  </policy>\n"
                         "</busconfig>\n";

// The name does double duty: it is the bus name the tests wait for and talk to, and the interface
// on which the mock is told to emit its signals.
const QString daemonName = u"org.freedesktop.Notifications"_s;
const QString daemonPath = u"/org/freedesktop/Notifications"_s;

// The arguments of each call of `method` that the mock received.
QList<QVariantList> callsOf(QDBusInterface &mock, const QString &method)
{
    // The mock logs what it receives, and this asks for the log of one method. An error reply
    // gives an empty list, so a caller that polls simply tries again.
    const QDBusMessage reply = mock.call(u"GetMethodCalls"_s, method);
    QList<QVariantList> calls;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return calls;
    // The reply holds an array of structures, each a timestamp and the call's arguments.
    // QDBusArgument reads it strictly forward, so every begin needs its end, in this order.
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        // The time is not used, but it has to be read, with this 64-bit unsigned type, to get to
        // the arguments behind it.
        qulonglong time = 0;
        QVariantList arguments;
        list.beginStructure();
        list >> time >> arguments;
        list.endStructure();
        calls.append(arguments);
    }
    list.endArray();
    return calls;
}

// Clicks `window` at (`x`, `y`) of its page, below the app bar, with the pointer.
bool clickInWindow(unsigned long window, int x, int y)
{
    return pointerClick(window, x, 56 + y);
}

// Gives the page's events in the order reported, as "show first" or "click first". Reports without
// an event, such as the one that carries the permission, are left out.
QStringList eventsOf(TestServer &server)
{
    QStringList events;
    for (const QJsonObject &report : server.reports(u"notifications"_s))
        if (report.contains(u"event"))
            events.append(report[u"event"].toString() + u' ' + report[u"name"].toString());
    return events;
}

} // namespace

class TstPageNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        QFile config(m_scratch.filePath(u"bus.conf"_s));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The bus makes its socket inside the scratch folder, under a name it picks itself; the
        // full address is known only once it prints it.
        config.write(QByteArray(busConfig).replace("%1", m_scratch.path().toUtf8()));
        config.close();
        // Without --nofork the bus would detach, and killing this process would not end it. The
        // address goes to standard output, where it is read below.
        m_busDaemon.start(
            u"dbus-daemon"_s, {u"--config-file=%1"_s.arg(config.fileName()), u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY2(m_busDaemon.waitForStarted(pageTimeoutMs), qPrintable(m_busDaemon.errorString()));
        // A started process has not necessarily printed anything yet; waiting for a whole line
        // keeps the address from being read empty or in part.
        QTRY_VERIFY_WITH_TIMEOUT(m_busDaemon.canReadLine(), pageTimeoutMs);
        m_busAddress = QString::fromUtf8(m_busDaemon.readLine().trimmed());
        m_bus = QDBusConnection::connectToBus(m_busAddress, u"private session bus"_s);
        QVERIFY2(m_bus->isConnected(), qPrintable(m_bus->lastError().message()));
    }

    void cleanupTestCase()
    {
        // Qt closes a named connection only when no QDBusConnection refers to it any more, so this
        // copy goes before the disconnect.
        m_bus.reset();
        QDBusConnection::disconnectFromBus(u"private session bus"_s);
        m_busDaemon.kill();
        m_busDaemon.waitForFinished();
    }

    void reachTheDesktopAndBack()
    {
        QProcess daemon;
        startMockDaemon(daemon);
        QDBusInterface mock(daemonName, daemonPath, u"org.freedesktop.DBus.Mock"_s, *m_bus);

        PageRun run(u"notifications"_s, {u"DBUS_SESSION_BUS_ADDRESS="_s + m_busAddress});

        // Each event is a request of its own: two can reach the server in
        // either order. The service's calls show the page's order.
        const auto events = [&run] {
            QStringList events = eventsOf(run.server);
            events.sort();
            return events;
        };
        QTRY_COMPARE_WITH_TIMEOUT(events(), QStringList({u"show first"_s, u"show second"_s}), pageTimeoutMs);
        const QList<QVariantList> notified = callsOf(mock, u"Notify"_s);
        QCOMPARE(notified.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString name = i == 0 ? u"first"_s : u"second"_s;
            // app_name, replaces_id, app_icon, summary, body, actions, hints, timeout
            QCOMPARE(notified[i][0].toString(), u"Halvorn"_s);
            QCOMPARE(notified[i][3].toString(), u"Halvorn "_s + name);
            QCOMPARE(notified[i][4].toString(), u"The "_s + name + u" one"_s);
            QVERIFY(notified[i][5].toStringList().contains(u"default"_s));
            // The page's icon as the service's raw image: width, height, ...
            const QVariantMap hints = qdbus_cast<QVariantMap>(notified[i][6]);
            QCOMPARE(hints.contains(u"image-data"_s), i == 1);
            if (i == 1) {
                const QDBusArgument image = hints[u"image-data"_s].value<QDBusArgument>();
                int width = 0, height = 0;
                image.beginStructure();
                image >> width >> height;
                image.endStructure();
                QCOMPARE(QSize(width, height), QSize(4, 3));
            }
        }

        // The mock numbers its notifications from 1. A click on the first
        // reaches the page, which closes it on the desktop.
        const auto emitSignal = [&mock](const QString &name, const QString &signature, const QVariantList &args) {
            const QDBusMessage reply = mock.call(u"EmitSignal"_s, daemonName, name, signature, args);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        };
        emitSignal(u"ActionInvoked"_s, u"us"_s, {QVariant::fromValue(1u), u"default"_s});
        QTRY_VERIFY_WITH_TIMEOUT(eventsOf(run.server).contains(u"click first"_s), pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(callsOf(mock, u"CloseNotification"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(callsOf(mock, u"CloseNotification"_s).first().first().toUInt(), 1u);

        // The desktop closes the second.
        emitSignal(u"NotificationClosed"_s, u"uu"_s, {QVariant::fromValue(2u), QVariant::fromValue(2u)});
        QTRY_VERIFY_WITH_TIMEOUT(eventsOf(run.server).contains(u"close second"_s), pageTimeoutMs);
        QVERIFY(!eventsOf(run.server).contains(u"click second"_s));

        daemon.kill();
        daemon.waitForFinished();
    }

    // The engine names only a notification's origin: a click raises the
    // latest window whose page is on it, not merely the first window.
    void aClickRaisesTheWindowThatShowedIt()
    {
        const WindowManager windowManager;
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), pageTimeoutMs);
        QProcess daemon;
        startMockDaemon(daemon);
        QDBusInterface mock(daemonName, daemonPath, u"org.freedesktop.DBus.Mock"_s, *m_bus);
        PageRun run(u"notify-windows"_s, {u"DBUS_SESSION_BUS_ADDRESS="_s + m_busAddress});
        TestServer &server = run.server;
        const qint64 pid = run.app.process().processId();
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"notify-windows"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid).size(), 1, pageTimeoutMs);
        const unsigned long main = topLevelWindows(pid).value(0);

        // A second window shows the notification; the main window goes to
        // another site and is the one the user had last.
        QVERIFY(clickInWindow(main, 200, 50));
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"notify-here"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid).size(), 2, pageTimeoutMs);
        const unsigned long second = topLevelWindows(pid).value(1);
        QVERIFY(activateTopLevel(main));
        QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), main, pageTimeoutMs);
        QVERIFY(clickInWindow(main, 200, 150));
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(activeTopLevel(), main);
        // The user is in another application when the click comes.
        const TestWindow other;
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), other.processId(), pageTimeoutMs);

        // The service hands over, just before the click, the token that lets
        // the window come to the front on Wayland (its protocol's version
        // 1.2): here one of the compositor's.
        const QString token = launchToken();
        if (!token.isEmpty()) {
            const QDBusMessage tokenReply = mock.call(u"EmitSignal"_s, daemonName, u"ActivationToken"_s, u"us"_s,
                QVariantList {QVariant::fromValue(1u), token});
            QVERIFY2(tokenReply.type() == QDBusMessage::ReplyMessage, qPrintable(tokenReply.errorMessage()));
        }
        const QDBusMessage reply = mock.call(u"EmitSignal"_s, daemonName, u"ActionInvoked"_s, u"us"_s,
            QVariantList {QVariant::fromValue(1u), u"default"_s});
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"notify-here"_s).size(), 2, pageTimeoutMs);
        if (!tokenRaisesWindows(token)) {
            QTest::qWait(5000);
            QEXPECT_FAIL("", "no token, or a Qt that cannot take one (Debian 12's)", Continue);
            QCOMPARE(activeTopLevel(), second);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), second, pageTimeoutMs);
        }
        daemon.kill();
        daemon.waitForFinished();
    }

    void withoutServiceNothingIsShown()
    {
        // test-env points the session bus at a socket that does not exist.
        PageRun run(u"notifications"_s);

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"notifications"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reports(u"notifications"_s).first()[u"permission"].toString(), u"granted"_s);
        // An event that must not come cannot be polled for, so the page gets three seconds in
        // which it could report one.
        QTest::qWait(3000);
        QCOMPARE(eventsOf(run.server), QStringList());
    }

private:
    // python-dbusmock's notification daemon on the private bus.
    void startMockDaemon(QProcess &daemon)
    {
        // A process environment replaces the inherited one entirely, so it starts as a copy with
        // just the bus address changed.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
        daemon.setProcessEnvironment(environment);
        daemon.setProcessChannelMode(QProcess::ForwardedChannels);
        // Debian's python-dbusmock belongs to the system's Python.
        daemon.start(u"/usr/bin/python3"_s, {u"-m"_s, u"dbusmock"_s, u"--template"_s, u"notification_daemon"_s});
        // The process runs before it owns the name, and calls made earlier would fail, as the bus
        // starts no services itself.
        QTRY_VERIFY_WITH_TIMEOUT(m_bus->interface()->isServiceRegistered(daemonName), pageTimeoutMs);
    }

    // Members are destroyed in reverse order, so the folder with the bus's socket outlasts the bus
    // process.
    QTemporaryDir m_scratch;
    QProcess m_busDaemon;
    QString m_busAddress;
    // QDBusConnection has no default constructor, and the address is known only in initTestCase;
    // the optional stays empty until then.
    std::optional<QDBusConnection> m_bus;
};

QTEST_GUILESS_MAIN(TstPageNotifications)
#include "tst_pagenotifications.moc"
