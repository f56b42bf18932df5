// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "base/async.h"
#include "base/console.h"
#include "permissions/devicepermission.h"
#include "platform/portal/portalpermissionservice.h"
#include "support/privatebus.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn;
using halvorn::testing::PrivateSessionBus;
using namespace Qt::StringLiterals;

namespace {

const QString portalName = u"org.freedesktop.portal.Desktop"_s;
const QString grantedLine = u"Izin diberikan"_s;
const QString deniedLine = u"Izin ditolak"_s;

// Generous for a loaded machine: the only waits that end a case are the
// application's own answers.
constexpr int patience = 60000;

// Skipping empty parts means the final newline adds no entry: "a\nb\n" gives two lines.
QStringList linesOf(const QByteArray &output)
{
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Runs the portal service against a mock portal on a private session bus, first inside the test
// process and then through the real executable. The bus lasts for the whole run, while a mock is
// started by the cases that need one, with options that choose its answer, and is killed in
// cleanup(). A case is judged by the console and error lines it leads to and, where a call is
// expected, by the calls the mock prints on its standard output.
class TstPortalPermissionService : public QObject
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
    void aPortalThatQuitsEndsTheRequest_data();
    void aPortalThatQuitsEndsTheRequest();
    void handleTokensDiffer();
    void theApplicationAsksThePortalAtStartUp_data();
    void theApplicationAsksThePortalAtStartUp();
    void noBusAddressLaunchesNoBus();

private:
    void startPortal(const QStringList &arguments);
    void stopPortal();
    QStringList portalCalls();

    // Declared before the bus daemon and so destroyed after it, because the daemon's socket lives
    // in this directory.
    QTemporaryDir m_scratch;
    // Optional because it is made in initTestCase(), where a failed start can be reported as a
    // test failure.
    std::optional<PrivateSessionBus> m_busDaemon;
    QString m_busAddress;
    std::optional<QDBusConnection> m_bus;
    // One object serves all the cases: the channel mode and environment set in initTestCase() hold
    // for each later start.
    QProcess m_portal;
    QStringList m_consoleLines;
    QStringList m_errorLines;
    std::unique_ptr<ConsoleCapture> m_capture;
};

void TstPortalPermissionService::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // The bus's socket goes in the scratch directory, so that nothing is left
    // behind when the daemon is killed.
    m_busDaemon.emplace(QStringLiteral(SESSION_BUS_CONFIG), m_scratch.path());
    m_busAddress = m_busDaemon->address();
    QVERIFY2(!m_busAddress.isEmpty(), qPrintable(m_busDaemon->errorString()));
    // Connected by address under a name of its own. QDBusConnection::sessionBus() would follow
    // this process's environment and could reach the desktop's real portal.
    m_bus = QDBusConnection::connectToBus(m_busAddress, u"private session bus"_s);
    QVERIFY2(m_bus->isConnected(), qPrintable(m_bus->lastError().message()));

    // The mock's errors go straight to the test's own error output, which leaves standard output
    // for the "ready" line and the calls.
    m_portal.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the mock alone; the test process's own environment stays as it was.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
    m_portal.setProcessEnvironment(environment);
}

void TstPortalPermissionService::init()
{
    m_consoleLines.clear();
    m_errorLines.clear();
    m_capture = std::make_unique<ConsoleCapture>(
        [this](const QString &line) { m_consoleLines << line; }, [this](const QString &line) { m_errorLines << line; });
}

// Qt Test calls this after a failed case too, so a mock left running by an early return is gone
// before the next case starts its own.
void TstPortalPermissionService::cleanup()
{
    m_capture.reset();
    stopPortal();
}

void TstPortalPermissionService::cleanupTestCase()
{
    // The test lets go of its connection before the daemon is stopped, so the connection is closed
    // on purpose rather than lost.
    m_bus.reset();
    QDBusConnection::disconnectFromBus(u"private session bus"_s);
    m_busDaemon.reset();
}

void TstPortalPermissionService::startPortal(const QStringList &arguments)
{
    m_portal.start(QStringLiteral(MOCK_PORTAL), arguments);
    QVERIFY2(m_portal.waitForStarted(patience), qPrintable(m_portal.errorString()));
    // The mock's "ready" line tells the test that it can go on. Reading it here also keeps it out
    // of portalCalls(), which would otherwise count it as a call.
    QTRY_VERIFY_WITH_TIMEOUT(m_portal.canReadLine(), patience);
    QCOMPARE(m_portal.readLine(), "ready\n");
}

void TstPortalPermissionService::stopPortal()
{
    // True for cases that started no mock and for those whose mock has already quit.
    if (m_portal.state() == QProcess::NotRunning)
        return;
    m_portal.kill();
    m_portal.waitForFinished(patience);
    // The next case's portal can only take the name once the bus has let go.
    QTRY_VERIFY_WITH_TIMEOUT(!m_bus->interface()->isServiceRegistered(portalName), patience);
}

// Every call that the mock portal has received so far, one line each.
QStringList TstPortalPermissionService::portalCalls()
{
    // The portal prints a call before it answers, but under load its line can
    // still be in the pipe when the answer has arrived.
    while (m_portal.waitForReadyRead(200)) { }
    // Reading takes the lines out of the process's buffer, so a later call returns just what came
    // since. Callers that need the whole history add the results up.
    return linesOf(m_portal.readAllStandardOutput());
}

void TstPortalPermissionService::storageIsGrantedWithoutAsking()
{
    // The mock refuses, so a grant for storage cannot have come from it.
    startPortal({u"--response"_s, u"1"_s});
    PortalPermissionService service(*m_bus);
    // Runs one request to its end, or until the test gives up on it.
    const auto outcome = [&service](DevicePermission permission) {
        // The outer optional tells whether the request has ended, the inner one is the service's
        // answer, which may itself be empty. It is shared because the coroutine may still hold it
        // after the test has given up waiting.
        auto status = std::make_shared<std::optional<std::optional<DevicePermissionStatus>>>();
        // Everything is passed as a parameter and nothing captured: parameters are kept in the
        // coroutine's frame, while captures would die with the temporary lambda at the end of this
        // statement, before the request is answered.
        [](PortalPermissionService &service, DevicePermission permission, auto status) -> QCoro::Task<> {
            *status = co_await service.request(permission);
        }(service, permission, status);
        return status;
    };

    const auto storage = outcome(DevicePermission::storage);
    // Checked with no event loop in between, so storage must be settled without waiting for
    // anything.
    QVERIFY(storage->has_value());
    QCOMPARE(**storage, DevicePermissionStatus::granted);
    const auto camera = outcome(DevicePermission::camera);
    QTRY_VERIFY_WITH_TIMEOUT(camera->has_value(), patience);
    QCOMPARE(**camera, DevicePermissionStatus::denied);
    // The bus keeps one connection's calls in order: had storage asked the
    // portal, that call would have come first.
    QCOMPARE(portalCalls().size(), 1);
}

void TstPortalPermissionService::requestPermissionsOverThePortal_data()
{
    QTest::addColumn<bool>("sessionBus");
    QTest::addColumn<QStringList>("portal"); // the mock's options; none: no portal on the bus
    QTest::addColumn<QStringList>("expectedConsoleLines");
    QTest::addColumn<QStringList>("expectedErrorLines");

    const QStringList none;
    const auto uncaught = [](const QString &error) { return QStringList {u"Uncaught error: "_s + error}; };

    // The portal's response codes: 0 is a grant, 1 and 2 both count as a refusal, and any other
    // number, such as 3 below, is an error.
    QTest::newRow("granted (0)") << true << QStringList {u"--response"_s, u"0"_s} << QStringList {grantedLine} << none;
    QTest::newRow("the user refused (1)")
        << true << QStringList {u"--response"_s, u"1"_s} << QStringList {deniedLine} << none;
    QTest::newRow("ended otherwise (2)") << true << QStringList {u"--response"_s, u"2"_s} << QStringList {deniedLine}
                                         << none;
    // The answer comes ahead of the reply to the call itself, so a service that began listening
    // only once it had the reply would miss it and this row would time out.
    QTest::newRow("answered before the reply")
        << true << QStringList {u"--answer"_s, u"before-reply"_s, u"--response"_s, u"1"_s} << QStringList {deniedLine}
        << none;
    // The request object is not at the path the service can work out beforehand, so it has to
    // follow the one the portal names.
    QTest::newRow("request object elsewhere")
        << true << QStringList {u"--answer"_s, u"elsewhere"_s, u"--response"_s, u"1"_s} << QStringList {deniedLine}
        << none;
    QTest::newRow("unknown response (3)")
        << true << QStringList {u"--response"_s, u"3"_s} << none
        << uncaught(u"the desktop portal answered the camera request with the unknown response 3"_s);
    QTest::newRow("unreadable answer")
        << true << QStringList {u"--answer"_s, u"garbled"_s} << none
        << uncaught(u"the desktop portal's answer to the camera request cannot be read (signature \"s\")"_s);
    // Unlike NotAllowed in the next row, which is taken as a refusal, this error is reported as a
    // failure and no permission line is written.
    QTest::newRow("portal error")
        << true << QStringList {u"--error"_s, u"org.freedesktop.portal.Error.Failed"_s} << none
        << uncaught(u"the desktop portal failed the camera request: org.freedesktop.portal.Error.Failed: "
                    "the camera portal broke"_s);
    QTest::newRow("camera disabled by the administrator")
        << true << QStringList {u"--error"_s, u"org.freedesktop.portal.Error.NotAllowed"_s} << QStringList {deniedLine}
        << none;
    // In this row and the next two there is no camera portal to ask, and that counts as a grant,
    // not as a refusal or an error.
    QTest::newRow("portal without a camera interface")
        << true << QStringList {u"--without-camera"_s} << QStringList {grantedLine} << none;
    QTest::newRow("no portal on the bus") << true << none << QStringList {grantedLine} << none;
    QTest::newRow("no session bus") << false << none << QStringList {grantedLine} << none;
}

void TstPortalPermissionService::requestPermissionsOverThePortal()
{
    QFETCH(bool, sessionBus);
    QFETCH(QStringList, portal);
    QFETCH(QStringList, expectedConsoleLines);
    QFETCH(QStringList, expectedErrorLines);

    if (!portal.isEmpty())
        startPortal(portal);
    // Nothing listens at that path in the scratch directory, so the service gets a connection
    // object that is not connected.
    const QDBusConnection bus = sessionBus
        ? *m_bus
        : QDBusConnection::connectToBus(u"unix:path=%1/no-bus"_s.arg(m_scratch.path()), u"none"_s);
    PermissionService::setCurrent(std::make_unique<PortalPermissionService>(bus));

    runDetached(requestPermissions());
    // The answer arrives over the bus, so the event loop has to turn. Either list ends the wait,
    // so that a wrong kind of outcome fails in the comparisons below at once instead of running
    // out the time.
    QTRY_VERIFY_WITH_TIMEOUT(!m_consoleLines.isEmpty() || !m_errorLines.isEmpty(), patience);
    QCOMPARE(m_consoleLines, expectedConsoleLines);
    QCOMPARE(m_errorLines, expectedErrorLines);

    // With no mock, or one without the camera interface, there is no camera call to examine.
    if (portal.isEmpty() || portal.contains(u"--without-camera"_s))
        return;
    // One call, with an unguessable token, and never a Close: the portal
    // would store that as a refusal.
    const QStringList calls = portalCalls();
    // Comes before constFirst(), which must not be used on an empty list; a failed comparison
    // leaves the function here.
    QCOMPARE(calls.size(), 1);
    QVERIFY2(
        QRegularExpression(u"^AccessCamera handle_token=halvorn_[0-9a-f]{16}$"_s).match(calls.constFirst()).hasMatch(),
        qPrintable(calls.constFirst()));
}

void TstPortalPermissionService::aPortalThatQuitsEndsTheRequest_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("quits as it gets the call") << u"quit-before-reply"_s;
    QTest::newRow("crashes while its dialog is open") << u"never"_s;
}

void TstPortalPermissionService::aPortalThatQuitsEndsTheRequest()
{
    QFETCH(QString, answer);
    startPortal({u"--answer"_s, answer});
    PermissionService::setCurrent(std::make_unique<PortalPermissionService>(*m_bus));
    runDetached(requestPermissions());

    QStringList calls;
    // The condition is evaluated again and again, and portalCalls() hands out a line just once, so
    // the lines are gathered with +=.
    QTRY_VERIFY_WITH_TIMEOUT(!(calls += portalCalls()).isEmpty(), patience);
    if (answer == u"never") {
        // No time limit: a user who answers late is still heard.
        QTest::qWait(2000);
        QVERIFY2(m_consoleLines.isEmpty() && m_errorLines.isEmpty(), qPrintable(m_errorLines.join(u'\n')));
        // Once the process is dead the bus drops its name, and that is the one sign the service
        // gets that no answer will come.
        m_portal.kill();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!m_errorLines.isEmpty(), patience);
    QCOMPARE(
        m_errorLines, QStringList {u"Uncaught error: the desktop portal quit before it answered the camera request"_s});
    QCOMPARE(m_consoleLines, QStringList());
    // The mock has to be finished before the last read, so that anything it still wrote is
    // included.
    m_portal.waitForFinished(patience);
    // The expected list is made of the first call alone, so any further line makes the comparison
    // fail.
    QCOMPARE(calls += portalCalls(), QStringList {calls.constFirst()}); // no Close
}

// Two requests through the same service, the second started after the first has written its line.
// Both printed calls have the same form, so a difference between them lies in the token.
void TstPortalPermissionService::handleTokensDiffer()
{
    startPortal({u"--response"_s, u"0"_s});
    PermissionService::setCurrent(std::make_unique<PortalPermissionService>(*m_bus));
    runDetached(requestPermissions());
    QTRY_COMPARE_WITH_TIMEOUT(m_consoleLines.size(), 1, patience);
    runDetached(requestPermissions());
    QTRY_COMPARE_WITH_TIMEOUT(m_consoleLines.size(), 2, patience);
    const QStringList calls = portalCalls();
    QCOMPARE(calls.size(), 2);
    QVERIFY2(calls[0] != calls[1], qPrintable(calls.join(u'\n')));
}

void TstPortalPermissionService::theApplicationAsksThePortalAtStartUp_data()
{
    QTest::addColumn<bool>("sessionBus");
    QTest::addColumn<QString>("expectedLine");

    // The mock answers 1, so the refusal line proves that the application asked it; without a bus
    // the same application takes the permission as granted.
    QTest::newRow("the user refuses") << true << deniedLine;
    QTest::newRow("no session bus") << false << grantedLine;
}

// The real executable, with the host's own installation of the service.
void TstPortalPermissionService::theApplicationAsksThePortalAtStartUp()
{
    QFETCH(bool, sessionBus);
    QFETCH(QString, expectedLine);

    if (sessionBus)
        startPortal({u"--response"_s, u"1"_s});

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both values keep the application away from the desktop's own bus: one is the private bus,
    // the other a socket that does not exist.
    environment.insert(
        u"DBUS_SESSION_BUS_ADDRESS"_s, sessionBus ? m_busAddress : u"unix:path=%1/no-bus"_s.arg(m_scratch.path()));
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(HALVORN_EXECUTABLE), {});
    QVERIFY2(app.waitForStarted(patience), qPrintable(app.errorString()));
    const auto stop = [&app] {
        app.kill();
        app.waitForFinished(patience);
    };
    // Covers the checks that leave the function early. On the normal path the guard is dismissed
    // and stop() is called directly, because the remaining output is read after the process has
    // ended.
    auto stopOnFailure = qScopeGuard(stop);

    QByteArray output;
    // Appending inside the condition keeps output that arrives in pieces. The wait also ends when
    // the process dies, so a crash at start-up does not use up the whole time.
    QTRY_VERIFY_WITH_TIMEOUT(
        (output += app.readAllStandardOutput()).contains('\n') || app.state() == QProcess::NotRunning, patience);
    // Has to be noted before stop(), after which the process is dead in any case.
    const bool stillRunning = app.state() == QProcess::Running;
    stopOnFailure.dismiss();
    stop();
    // Picks up whatever followed the first line, so that a second line would fail the comparison
    // below.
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

// No address in the environment but an X display: libdbus would launch a
// session bus (and the portal with it) that stays after Halvorn has gone.
void TstPortalPermissionService::noBusAddressLaunchesNoBus()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess xvfb;
    // With -displayfd 1 Xvfb picks a free display itself and writes its number to standard output
    // once it is ready, so runs side by side do not clash.
    xvfb.start(u"Xvfb"_s, {u"-nolisten"_s, u"tcp"_s, u"-displayfd"_s, u"1"_s});
    QVERIFY2(xvfb.waitForStarted(patience), qPrintable(xvfb.errorString()));
    auto stopXvfb = qScopeGuard([&xvfb] {
        xvfb.kill();
        xvfb.waitForFinished(patience);
    });
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine() || xvfb.state() == QProcess::NotRunning, patience);
    // Xvfb writes the bare number: "99\n" becomes "99" here and ":99" in DISPLAY below.
    const QString display = QString::fromLatin1(xvfb.readLine().trimmed());
    QVERIFY2(!display.isEmpty(), "Xvfb did not start");

    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    // Keeps a platform forced on the test run from reaching the application, which is to use the X
    // display.
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.insert(u"DISPLAY"_s, u':' + display);
    environment.insert(u"HOME"_s, home.path());
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(HALVORN_EXECUTABLE), {});
    QVERIFY2(app.waitForStarted(patience), qPrintable(app.errorString()));
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += app.readAllStandardOutput()).contains('\n'), patience);
    QCOMPARE(linesOf(output), QStringList {grantedLine});
    app.terminate();
    // The application carries the same HOME, so it must be gone before the scan or it would be
    // listed as a leftover itself.
    QVERIFY(app.waitForFinished(patience));

    // Whatever Halvorn started carries its HOME in its environment.
    QStringList leftovers;
    const QByteArray homeVariable = "HOME=" + home.path().toUtf8();
    // /proc also holds directories that are not processes; their names convert to 0 and are passed
    // over, as are processes whose environment cannot be opened.
    for (const QString &pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile environ(u"/proc/"_s + pid + u"/environ"_s);
        if (pid.toLongLong() > 0 && environ.open(QIODevice::ReadOnly)
            && environ.readAll().split('\0').contains(homeVariable))
            leftovers << pid;
    }
    QVERIFY2(leftovers.isEmpty(), qPrintable(u"still running: "_s + leftovers.join(u' ')));
}

QTEST_GUILESS_MAIN(TstPortalPermissionService)
#include "tst_portalpermissionservice.moc"
