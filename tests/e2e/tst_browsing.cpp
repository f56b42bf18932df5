// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The application as a user runs it, against a local HTTPS server: the start
// page loads, an untrusted server does not, scripts cannot open windows on
// their own, and the profile (cookies) survives a restart.

#include "e2e/support/e2e.h"

#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Generous: the engine's first start on a busy two-core machine.
constexpr int pageTimeoutMs = 60000;

} // namespace

class TstBrowsing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_certificates.emplace(); }

    void startPageLoads()
    {
        TestServer server(m_certificates->trusted(), u"hello"_s);
        TestHome home(*m_certificates);
        AppRun app(home.path());

        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(server.reports(u"hello"_s).first()[u"href"].toString(), startPageUrl());
        QCOMPARE(server.requests().first().first, u"/"_s);
    }

    void untrustedServerIsRefused_data()
    {
        QTest::addColumn<ServerIdentity>("identity");
        QTest::newRow("certificate from an unknown issuer") << m_certificates->unknownIssuer();
        QTest::newRow("self-signed certificate") << m_certificates->selfSigned();
        QTest::newRow("trusted issuer, another host name") << m_certificates->otherHostName();
    }

    void untrustedServerIsRefused()
    {
        QFETCH(ServerIdentity, identity);
        TestServer server(identity, u"hello"_s);
        TestHome home(*m_certificates);
        AppRun app(home.path());

        // The engine broke off the handshake; had the certificate error been
        // accepted, it would connect again at once and ask for the page.
        QTRY_VERIFY_WITH_TIMEOUT(server.sawTlsFailure(), pageTimeoutMs);
        QTest::qWait(2000);
        QCOMPARE(server.requests().size(), 0);
    }

    void scriptCannotOpenWindowWithoutGesture()
    {
        TestServer server(m_certificates->trusted(), u"popup"_s);
        TestHome home(*m_certificates);
        AppRun app(home.path());

        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"popup"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(server.reports(u"popup"_s).first()[u"opened"].toBool(), false);
        // An opened window would be loading its page by now.
        QTest::qWait(1000);
        for (const auto &[path, cookie] : server.requests())
            QVERIFY2(path != u"/opened-by-script", "the window's page was requested");
    }

    void cookieSurvivesRestart()
    {
        TestServer server(m_certificates->trusted(), u"cookie"_s);
        TestHome home(*m_certificates);
        QString cookie;
        {
            AppRun firstRun(home.path());
            QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"cookie"_s).size(), 1, pageTimeoutMs);
            cookie = server.reports(u"cookie"_s).first()[u"set"].toString();
            QVERIFY2(cookie.startsWith(u"halvorn-e2e="), "the first run found a cookie already");
            // Closed as a user closes it: the engine writes its profile on the
            // way out.
            QVERIFY(firstRun.closeWindowAndWait(pageTimeoutMs));
            QCOMPARE(firstRun.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(firstRun.process().exitCode(), 0);
        }
        AppRun secondRun(home.path());
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"cookie"_s).size(), 2, pageTimeoutMs);
        QCOMPARE(server.reports(u"cookie"_s).last()[u"found"].toString(), cookie);
        QStringList startPageCookies;
        for (const auto &[path, cookieHeader] : server.requests())
            if (path == u"/")
                startPageCookies.append(cookieHeader);
        QCOMPARE(startPageCookies, QStringList({QString(), cookie}));
    }

private:
    std::optional<TestCertificates> m_certificates;
};

QTEST_GUILESS_MAIN(TstBrowsing)
#include "tst_browsing.moc"
