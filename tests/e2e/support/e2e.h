// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#pragma once

// What the end-to-end tests share: certificates made for the run, the local
// HTTPS server, and the application run as a separate process.

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace halvorn::e2e {

// How long a page may take to load, or to show what a step did, before a
// test gives up: the engine starts slowly on a busy machine.
inline constexpr int pageTimeoutMs = 60000;

// The start page's port, baked into the application under test, and a
// second port for pages of another origin.
int startPort();
int otherPort();
QString startPageUrl();

// The share of `area` of a window's image that shows the test pages'
// background colour, #00ff7f, as it is or under a modal scrim: a green that
// nothing Halvorn draws has.
double pageBackgroundShare(const QImage &window, const QRect &area);

struct ServerIdentity
{
    QString certificate; // PEM: the server's certificate, then its issuer's
    QString key;
};

// A certificate authority made for this run and the server certificates the
// tests need, by tests/support/make-test-ca. Nothing is trusted until
// trustIn() adds the authority to a profile's NSS database, which is where
// the web engine looks.
class TestCertificates
{
public:
    // Throws std::runtime_error with the tool's output when a step fails.
    TestCertificates();

    // Signed by the authority, for 127.0.0.1 and localhost.
    ServerIdentity trusted() const;
    // For 127.0.0.1 and localhost, but signed by an authority nobody trusts.
    ServerIdentity unknownIssuer() const;
    // For 127.0.0.1 and localhost, signed by itself.
    ServerIdentity selfSigned() const;
    // Signed by the authority, but for another host name only.
    ServerIdentity otherHostName() const;

    // Creates `home`'s NSS database, trusting the authority for servers.
    void trustIn(const QString &home) const;

private:
    QString path(const QString &name) const { return m_directory.filePath(name); }

    QTemporaryDir m_directory;
};

// A HOME of its own for one or more runs of the application, whose NSS
// database trusts the test authority.
class TestHome
{
public:
    explicit TestHome(const TestCertificates &certificates);
    QString path() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
};

// The local HTTPS server (tests/support/https_server.py) on both test ports, as a
// child process. Everything it reports is collected as it arrives.
class TestServer
{
public:
    // Serves tests/e2e/pages with `startPage` as "/". Throws
    // std::runtime_error when the server cannot start (a port in use).
    TestServer(const ServerIdentity &identity, const QString &startPage);
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    // The data of every report that a page named `page` sent, in order.
    QList<QJsonObject> reports(const QString &page);
    // The host of the first report from `page`, as the server saw it.
    QString reportHost(const QString &page);
    // The paths requested with GET, in order, with the Cookie header of each.
    QList<QPair<QString, QString>> requests();
    // The "user:password" of each sign-in at "/protected", in order.
    QStringList signIns();
    // True once a client broke off a TLS handshake.
    bool sawTlsFailure();
    // How many TLS handshakes clients broke off.
    qsizetype tlsFailures();

private:
    QList<QJsonObject> eventsOf(const QString &type);

    QProcess m_process;
    QByteArray m_pending;
    QList<QJsonObject> m_events;
};

// One run of the application under test, with its own HOME (the engine keeps
// its profile there), in `workingDirectory` when one is given. Output goes to
// the test's own streams unless `channels` says otherwise. It starts with the
// stop signals at their defaults, as from a terminal, whatever the test
// inherited.
class AppRun
{
public:
    explicit AppRun(const QString &home, const QStringList &environment = {}, const QString &workingDirectory = {},
        QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels);
    ~AppRun();
    AppRun(const AppRun &) = delete;
    AppRun &operator=(const AppRun &) = delete;

    // Asks the window to close, as a window manager does when the user closes
    // it (needs an X display), and waits for the process to end.
    bool closeWindowAndWait(int timeoutMs);
    // The engine's renderer processes that run pages for this run.
    QList<qint64> rendererProcesses() const;
    // Kills them, as a crash does; false when there were none.
    bool killRenderers() const;
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

// Where the engine keeps the profile under `home`.
QString profileParent(const QString &home);

// The test authority of this test executable, made on first use and kept
// until it exits: making one takes a few seconds.
const TestCertificates &testCertificates();

// What most end-to-end tests start from: the server with `startPage` as "/"
// under a trusted certificate, a HOME of its own, and the application run on
// it with `environment`, its output going where `channels` says. Members
// end in the reverse order: the application first, then its HOME, then the
// server.
struct PageRun
{
    explicit PageRun(const QString &startPage, const QStringList &environment = {},
        QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels);

    TestServer server;
    TestHome home;
    AppRun app;
};

} // namespace halvorn::e2e
