// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "e2e/support/e2e.h"

#include "e2e/support/x11window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>

#include <csignal>
#include <stdexcept>

namespace halvorn::e2e {
namespace {

// Sets up the processes that an end-to-end test needs and reads back what they did. A PageRun
// builds the TestServer first, then a TestHome that trusts the test authority, then an AppRun with
// that directory as HOME, so the server is listening and the trust database exists before the
// application starts. The server child writes one JSON object per line to its standard output; the
// TestServer queries all go through eventsOf(), which gathers those lines into one growing list
// and filters it by type. Failures during setup throw std::runtime_error, while the queries answer
// with empty or false results.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// Runs a tool to completion; a failure throws with what the tool said.
void run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started, so that case, a run
    // over 120 seconds, a crash and a non-zero exit code all end in the same exception. After a
    // timeout the output is what the tool wrote so far, and the QProcess destructor kills the
    // tool.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(program + u' ' + arguments.join(u' ') + u": " + process.errorString() + u'\n'
            + QString::fromLocal8Bit(process.readAll()));
}

} // namespace

int startPort()
{
    return HALVORN_E2E_PORT;
}

int otherPort()
{
    return HALVORN_E2E_OTHER_PORT;
}

QString startPageUrl()
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(startPort());
}

// Counts the pixels whose green exceeds red by more than 60 and blue by more than 30. Pure #00ff7f
// passes (255 > 60, 255 > 157), and so does the same colour at half brightness, 0, 127, 63 (127 >
// 60, 127 > 93); white fails, as 255 is not above 315. The area must be non-empty and lie inside
// the image, since the count is divided by its size.
double pageBackgroundShare(const QImage &window, const QRect &area)
{
    int showing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            showing += qGreen(pixel) > qRed(pixel) + 60 && qGreen(pixel) > qBlue(pixel) + 30;
        }
    }
    return double(showing) / (area.width() * area.height());
}

TestCertificates::TestCertificates()
{
    if (!m_directory.isValid())
        throw std::runtime_error("cannot create a directory for the test certificates");
    // Runs to completion here, so the functions below need only build paths to the files in this
    // directory.
    run(QStringLiteral(HALVORN_MAKE_TEST_CA), {QStringLiteral("create"), m_directory.path()});
}

ServerIdentity TestCertificates::trusted() const
{
    return {path(QStringLiteral("trusted.pem")), path(QStringLiteral("trusted.key"))};
}

ServerIdentity TestCertificates::unknownIssuer() const
{
    return {path(QStringLiteral("unknown-issuer.pem")), path(QStringLiteral("unknown-issuer.key"))};
}

ServerIdentity TestCertificates::selfSigned() const
{
    return {path(QStringLiteral("self-signed.pem")), path(QStringLiteral("self-signed.key"))};
}

ServerIdentity TestCertificates::otherHostName() const
{
    return {path(QStringLiteral("other-host-name.pem")), path(QStringLiteral("other-host-name.key"))};
}

// Hands the tool the same directory that "create" was given, so the authority added to the
// database is the one made for this run.
void TestCertificates::trustIn(const QString &home) const
{
    run(QStringLiteral(HALVORN_MAKE_TEST_CA),
        {QStringLiteral("trust"), m_directory.path(), home + QStringLiteral("/.pki/nssdb")});
}

TestHome::TestHome(const TestCertificates &certificates)
{
    if (!m_directory.isValid())
        throw std::runtime_error("cannot create a home directory for the application");
    certificates.trustIn(m_directory.path());
}

TestServer::TestServer(const ServerIdentity &identity, const QString &startPage)
{
    // Only standard error goes to the test's own stream; standard output has to stay readable
    // here, because eventsOf() takes the events from it.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("python3"),
        {QStringLiteral(HALVORN_E2E_SERVER), QStringLiteral("--cert"), identity.certificate, QStringLiteral("--key"),
            identity.key, QStringLiteral("--pages"), QStringLiteral(HALVORN_E2E_PAGES), QStringLiteral("--start"),
            startPage, QString::number(startPort()), QString::number(otherPort())});
    // The 10 seconds limit the silence between two pieces of output, not the whole start. The wait
    // also ends when the child exits, for example because a port is taken. The destructor does not
    // run after a throw from here, but m_process is already built, and its own destructor kills
    // the child.
    while (eventsOf(QStringLiteral("listening")).isEmpty()) {
        if (!m_process.waitForReadyRead(10000))
            throw std::runtime_error(
                QStringLiteral("the test server did not start (see its error above; are ports %1 and %2 free?)")
                    .arg(startPort())
                    .arg(otherPort())
                    .toStdString());
    }
}

TestServer::~TestServer()
{
    // End of input is the server's request to stop; it gets five seconds to act on it before it is
    // killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    // kill() only sends the signal, so the end still has to be waited for; when the process is
    // already gone this returns at once.
    m_process.waitForFinished();
}

// Parsed events stay in m_events, so a call returns all matches since the server started, not just
// those new since the last call.
QList<QJsonObject> TestServer::eventsOf(const QString &type)
{
    // This takes what QProcess has already received. Bytes come in while the event loop runs or
    // inside waitForReadyRead(), so a test that polls must let one of them run between calls.
    m_pending += m_process.readAllStandardOutput();
    // Only complete lines are parsed: from {"event":"get"}\n{"eve the first object is appended,
    // and {"eve waits in m_pending for the rest of its line. A line that is not a JSON object
    // becomes an empty one, which matches none of the types asked for here.
    for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0; m_pending.remove(0, end + 1))
        m_events.append(QJsonDocument::fromJson(m_pending.left(end)).object());
    QList<QJsonObject> matching;
    for (const QJsonObject &event : std::as_const(m_events))
        if (event[u"event"] == type)
            matching.append(event);
    return matching;
}

QList<QJsonObject> TestServer::reports(const QString &page)
{
    QList<QJsonObject> data;
    // A report without "data" or "page" yields an undefined value here, which equals no page name,
    // so it is passed over.
    for (const QJsonObject &event : eventsOf(QStringLiteral("report")))
        if (event[u"data"][u"page"] == page)
            data.append(event[u"data"].toObject());
    return data;
}

// Empty as long as no report from the page has arrived.
QString TestServer::reportHost(const QString &page)
{
    for (const QJsonObject &event : eventsOf(QStringLiteral("report")))
        if (event[u"data"][u"page"] == page)
            return event[u"host"].toString();
    return {};
}

QList<QPair<QString, QString>> TestServer::requests()
{
    QList<QPair<QString, QString>> requests;
    for (const QJsonObject &event : eventsOf(QStringLiteral("get")))
        requests.append({event[u"path"].toString(), event[u"cookie"].toString()});
    return requests;
}

QStringList TestServer::signIns()
{
    QStringList credentials;
    for (const QJsonObject &event : eventsOf(QStringLiteral("signed-in")))
        credentials.append(event[u"credentials"].toString());
    return credentials;
}

bool TestServer::sawTlsFailure()
{
    return tlsFailures() > 0;
}

qsizetype TestServer::tlsFailures()
{
    return eventsOf(QStringLiteral("tls-error")).size();
}

AppRun::AppRun(const QString &home, const QStringList &environment, const QString &workingDirectory,
    QProcess::ProcessChannelMode channels)
{
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    processEnvironment.insert(QStringLiteral("HOME"), home);
    // Splits at the first "=" only: "A=b=c" sets A to "b=c". The entries are applied after HOME,
    // so one that names HOME replaces the directory given.
    for (const QString &variable : environment)
        processEnvironment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    m_process.setProcessEnvironment(processEnvironment);
    m_process.setProcessChannelMode(channels);
    m_process.setWorkingDirectory(workingDirectory);
    // A test run as a background job hands SIGINT and SIGHUP down ignored.
    m_process.setChildProcessModifier([] {
        // Ignored signals stay ignored across exec, hence the reset here, between fork and exec.
        // Code at this point may use only async-signal-safe calls, as these are.
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(signal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        // The mask of blocked signals survives exec too; with the default action restored but the
        // signal still blocked, it would not arrive.
        sigprocmask(SIG_SETMASK, &none, nullptr);
    });
    m_process.start(QStringLiteral(HALVORN_E2E_APP), {});
    if (!m_process.waitForStarted())
        fail(u"cannot start the application: " + m_process.errorString());
}

AppRun::~AppRun()
{
    // The wait lets the process end before a PageRun goes on to remove its HOME and stop the
    // server.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool AppRun::closeWindowAndWait(int timeoutMs)
{
    // When no window could be asked, this returns false at once, without waiting.
    return requestWindowClose(m_process.processId()) && m_process.waitForFinished(timeoutMs);
}

QList<qint64> AppRun::rendererProcesses() const
{
    // The engine's zygote forks the renderers, so they are descendants of the
    // application, not children.
    const auto parentOf = [](qint64 pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return qint64(0);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        // Cuts after the last ")" and the space behind it: "12 (a) b) S 7 ..." leaves "S 7 ...",
        // whose second field, 7, is the parent.
        return line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
    };
    QList<qint64> renderers;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // A process can end between the listing and this read; its file then fails to open and it
        // is skipped, like the entries of /proc that are not numbers.
        if (!isProcess || !commandLine.open(QIODevice::ReadOnly) || !commandLine.readAll().contains("--type=renderer"))
            continue;
        // Climbs from parent to parent: for renderer 300, zygote 250 and application 200 it tries
        // 250, then matches 200. The walk ends at process 1, or at the 0 that parentOf() gives for
        // a process that is gone. An application that is not running has the id 0, which is never
        // reached, so the list is then empty.
        for (qint64 ancestor = parentOf(pid); ancestor > 1; ancestor = parentOf(ancestor)) {
            if (ancestor == m_process.processId()) {
                renderers.append(pid);
                break;
            }
        }
    }
    return renderers;
}

bool AppRun::killRenderers() const
{
    const QList<qint64> renderers = rendererProcesses();
    // The signals are sent without waiting, so the processes may still be listed for a moment
    // after the return.
    for (qint64 renderer : renderers)
        ::kill(pid_t(renderer), SIGKILL);
    return !renderers.isEmpty();
}

QString profileParent(const QString &home)
{
    return home + QStringLiteral("/.local/share/Halvorn");
}

const TestCertificates &testCertificates()
{
    // If the constructor throws, the object does not count as made, and the next call tries again.
    static const TestCertificates certificates;
    return certificates;
}

PageRun::PageRun(const QString &startPage, const QStringList &environment, QProcess::ProcessChannelMode channels)
    : server(testCertificates().trusted(), startPage)
    , home(testCertificates())
    , app(home.path(), environment, {}, channels)
{ }

} // namespace halvorn::e2e
