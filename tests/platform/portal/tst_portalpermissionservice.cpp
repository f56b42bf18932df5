// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/async.h"
#include "base/console.h"
#include "permissions/devicepermission.h"
#include "platform/portal/portalpermissionservice.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

namespace {

const QString portalName = u"org.freedesktop.portal.Desktop"_s;
const QString grantedLine = u"Izin diberikan"_s;
const QString deniedLine = u"Izin ditolak"_s;

// Generous for a loaded machine: the only waits that end a case are the
// application's own answers.
constexpr int patience = 60000;

QStringList linesOf(const QByteArray &output)
{
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TestPortalPermissionService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void storageIsGrantedWithoutAsking();
    void requestPermissionsOverThePortal_data();
    void requestPermissionsOverThePortal();
    void theApplicationAsksThePortalAtStartUp_data();
    void theApplicationAsksThePortalAtStartUp();

private:
    void startPortal(const QStringList &arguments);
    void stopPortal();
    QStringList portalCalls();

    QTemporaryDir m_scratch;
    QProcess m_busDaemon;
    QString m_busAddress;
    std::optional<QDBusConnection> m_bus;
    QProcess m_portal;
    QStringList m_consoleLines;
    QStringList m_errorLines;
    std::unique_ptr<ConsoleCapture> m_capture;
};

void TestPortalPermissionService::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // The bus's socket goes in the scratch directory, so that nothing is left
    // behind when the daemon is killed.
    m_busDaemon.start(u"dbus-daemon"_s,
        {u"--config-file="_s + QStringLiteral(SESSION_BUS_CONFIG), u"--address=unix:dir="_s + m_scratch.path(),
            u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY2(m_busDaemon.waitForStarted(patience), qPrintable(m_busDaemon.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_busDaemon.canReadLine(), patience);
    m_busAddress = QString::fromUtf8(m_busDaemon.readLine().trimmed());
    m_bus = QDBusConnection::connectToBus(m_busAddress, u"private session bus"_s);
    QVERIFY2(m_bus->isConnected(), qPrintable(m_bus->lastError().message()));

    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
    m_portal.setProcessEnvironment(environment);
}

void TestPortalPermissionService::init()
{
    m_consoleLines.clear();
    m_errorLines.clear();
    m_capture = std::make_unique<ConsoleCapture>(
        [this](const QString &line) { m_consoleLines << line; }, [this](const QString &line) { m_errorLines << line; });
}

void TestPortalPermissionService::cleanup()
{
    m_capture.reset();
    stopPortal();
}

void TestPortalPermissionService::cleanupTestCase()
{
    m_bus.reset();
    QDBusConnection::disconnectFromBus(u"private session bus"_s);
    m_busDaemon.kill();
    m_busDaemon.waitForFinished(patience);
}

void TestPortalPermissionService::startPortal(const QStringList &arguments)
{
    m_portal.start(QStringLiteral(MOCK_PORTAL), arguments);
    QVERIFY2(m_portal.waitForStarted(patience), qPrintable(m_portal.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_portal.canReadLine(), patience);
    QCOMPARE(m_portal.readLine(), "ready\n");
}

void TestPortalPermissionService::stopPortal()
{
    if (m_portal.state() == QProcess::NotRunning)
        return;
    m_portal.kill();
    m_portal.waitForFinished(patience);
    // The next case's portal can only take the name once the bus has let go.
    QTRY_VERIFY_WITH_TIMEOUT(!m_bus->interface()->isServiceRegistered(portalName), patience);
}

// Every call that the mock portal has received so far, one line each.
QStringList TestPortalPermissionService::portalCalls()
{
    return linesOf(m_portal.readAllStandardOutput());
}

void TestPortalPermissionService::storageIsGrantedWithoutAsking()
{
    startPortal({u"--response"_s, u"1"_s});
    PortalPermissionService service(*m_bus);
    // Runs one request to its end, or until the test gives up on it.
    const auto outcome = [&service](DevicePermission permission) {
        auto status = std::make_shared<std::optional<std::optional<DevicePermissionStatus>>>();
        [](PortalPermissionService &service, DevicePermission permission, auto status) -> QCoro::Task<> {
            *status = co_await service.request(permission);
        }(service, permission, status);
        return status;
    };

    const auto storage = outcome(DevicePermission::storage);
    QVERIFY(storage->has_value());
    QCOMPARE(**storage, DevicePermissionStatus::granted);
    const auto camera = outcome(DevicePermission::camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->has_value(), patience);
    QCOMPARE(**camera, DevicePermissionStatus::denied);
    // The bus keeps one connection's calls in order: had storage asked the
    // portal, that call would have come first.
    QCOMPARE(portalCalls().size(), 1);
}

void TestPortalPermissionService::requestPermissionsOverThePortal_data()
{
    QTest::addColumn<bool>("sessionBus");
    QTest::addColumn<QStringList>("portal"); // the mock's options; none: no portal on the bus
    QTest::addColumn<int>("answerTimeoutMs");
    QTest::addColumn<QStringList>("expectedConsoleLines");
    QTest::addColumn<QStringList>("expectedErrorLines");

    const int usualTimeout = int(std::chrono::milliseconds(PortalPermissionService::defaultAnswerTimeout).count());
    const QStringList none;
    const auto uncaught = [](const QString &error) { return QStringList {u"Uncaught error: "_s + error}; };

    QTest::newRow("granted (0)") << true << QStringList {u"--response"_s, u"0"_s} << usualTimeout
                                 << QStringList {grantedLine} << none;
    QTest::newRow("the user refused (1)")
        << true << QStringList {u"--response"_s, u"1"_s} << usualTimeout << QStringList {deniedLine} << none;
    QTest::newRow("ended otherwise (2)") << true << QStringList {u"--response"_s, u"2"_s} << usualTimeout
                                         << QStringList {deniedLine} << none;
    QTest::newRow("answered before the reply")
        << true << QStringList {u"--answer"_s, u"before-reply"_s, u"--response"_s, u"1"_s} << usualTimeout
        << QStringList {deniedLine} << none;
    QTest::newRow("request object elsewhere")
        << true << QStringList {u"--answer"_s, u"elsewhere"_s, u"--response"_s, u"1"_s} << usualTimeout
        << QStringList {deniedLine} << none;
    QTest::newRow("unknown response (3)")
        << true << QStringList {u"--response"_s, u"3"_s} << usualTimeout << none
        << uncaught(u"the desktop portal answered the camera request with the unknown response 3"_s);
    QTest::newRow("unreadable answer")
        << true << QStringList {u"--answer"_s, u"garbled"_s} << usualTimeout << none
        << uncaught(u"the desktop portal's answer to the camera request cannot be read (signature \"s\")"_s);
    QTest::newRow("portal error")
        << true << QStringList {u"--error"_s, u"org.freedesktop.portal.Error.Failed"_s} << usualTimeout << none
        << uncaught(u"the desktop portal failed the camera request: org.freedesktop.portal.Error.Failed: "
                    "the camera portal broke"_s);
    QTest::newRow("camera disabled by the administrator")
        << true << QStringList {u"--error"_s, u"org.freedesktop.portal.Error.NotAllowed"_s} << usualTimeout
        << QStringList {deniedLine} << none;
    QTest::newRow("portal without a camera interface")
        << true << QStringList {u"--without-camera"_s} << usualTimeout << QStringList {grantedLine} << none;
    QTest::newRow("no portal on the bus") << true << none << usualTimeout << QStringList {grantedLine} << none;
    QTest::newRow("no session bus") << false << none << usualTimeout << QStringList {grantedLine} << none;
    QTest::newRow("no answer in time") << true << QStringList {u"--answer"_s, u"never"_s} << 3000 << none
                                       << uncaught(
                                              u"the desktop portal did not answer the camera request within 3 s"_s);
}

void TestPortalPermissionService::requestPermissionsOverThePortal()
{
    QFETCH(bool, sessionBus);
    QFETCH(QStringList, portal);
    QFETCH(int, answerTimeoutMs);
    QFETCH(QStringList, expectedConsoleLines);
    QFETCH(QStringList, expectedErrorLines);

    if (!portal.isEmpty())
        startPortal(portal);
    const QDBusConnection bus = sessionBus
        ? *m_bus
        : QDBusConnection::connectToBus(u"unix:path=%1/no-bus"_s.arg(m_scratch.path()), u"none"_s);
    PermissionService::setCurrent(
        std::make_unique<PortalPermissionService>(bus, std::chrono::milliseconds(answerTimeoutMs)));

    runDetached(requestPermissions());
    QTRY_VERIFY_WITH_TIMEOUT(!m_consoleLines.isEmpty() || !m_errorLines.isEmpty(), patience);
    QCOMPARE(m_consoleLines, expectedConsoleLines);
    QCOMPARE(m_errorLines, expectedErrorLines);

    if (portal.isEmpty() || portal.contains(u"--without-camera"_s))
        return;
    // One call, with a token from which the request's path is known before
    // the call is made.
    QStringList calls = portalCalls();
    static const QRegularExpression accessCamera(u"^AccessCamera handle_token=(halvorn\\d+)$"_s);
    const QRegularExpressionMatch call = accessCamera.match(calls.value(0));
    QVERIFY2(call.hasMatch(), qPrintable(calls.join(u'\n')));
    if (portal.contains(u"never"_s)) {
        // A request given up on is closed, so that its dialog goes away.
        QTRY_COMPARE_WITH_TIMEOUT((calls += portalCalls()).size(), 2, patience);
        QString sender = m_bus->baseService().mid(1);
        sender.replace(u'.', u'_');
        QCOMPARE(calls.last(), u"Close /org/freedesktop/portal/desktop/request/"_s + sender + u'/' + call.captured(1));
    } else {
        QCOMPARE(calls.size(), 1);
    }
}

void TestPortalPermissionService::theApplicationAsksThePortalAtStartUp_data()
{
    QTest::addColumn<bool>("sessionBus");
    QTest::addColumn<QString>("expectedLine");

    QTest::newRow("the user refuses") << true << deniedLine;
    QTest::newRow("no session bus") << false << grantedLine;
}

// The real executable, with the host's own installation of the service.
void TestPortalPermissionService::theApplicationAsksThePortalAtStartUp()
{
    QFETCH(bool, sessionBus);
    QFETCH(QString, expectedLine);

    if (sessionBus)
        startPortal({u"--response"_s, u"1"_s});

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(
        u"DBUS_SESSION_BUS_ADDRESS"_s, sessionBus ? m_busAddress : u"unix:path=%1/no-bus"_s.arg(m_scratch.path()));
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(HALVORN_EXECUTABLE), {});
    QVERIFY2(app.waitForStarted(patience), qPrintable(app.errorString()));
    const auto stop = [&app] {
        app.kill();
        app.waitForFinished(patience);
    };
    auto stopOnFailure = qScopeGuard(stop);

    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT(
        (output += app.readAllStandardOutput()).contains('\n') || app.state() == QProcess::NotRunning, patience);
    const bool stillRunning = app.state() == QProcess::Running;
    stopOnFailure.dismiss();
    stop();
    output += app.readAllStandardOutput();
    const QByteArray errors = app.readAllStandardError();

    QVERIFY2(stillRunning, errors.constData());
    QCOMPARE(linesOf(output), QStringList {expectedLine});
    QVERIFY2(!errors.contains("Uncaught error"), errors.constData());
    // By then the engine has started; its report stays off the terminal.
    QVERIFY2(!errors.contains("qt.webenginecontext"), errors.constData());
    if (sessionBus)
        QVERIFY(portalCalls().constFirst().startsWith(u"AccessCamera handle_token="));
}

QTEST_GUILESS_MAIN(TestPortalPermissionService)
#include "tst_portalpermissionservice.moc"
