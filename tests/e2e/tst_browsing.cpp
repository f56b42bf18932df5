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

class TstBrowsing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startPageLoads()
    {
        PageRun run(u"hello"_s);

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"hello"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reports(u"hello"_s).first()[u"href"].toString(), startPageUrl());
        QCOMPARE(run.server.requests().first().first, u"/"_s);
    }

    void untrustedServerIsRefused_data()
    {
        QTest::addColumn<ServerIdentity>("identity");
        QTest::newRow("certificate from an unknown issuer") << testCertificates().unknownIssuer();
        QTest::newRow("self-signed certificate") << testCertificates().selfSigned();
        QTest::newRow("trusted issuer, another host name") << testCertificates().otherHostName();
    }

    void untrustedServerIsRefused()
    {
        QFETCH(ServerIdentity, identity);
        TestServer server(identity, u"hello"_s);
        TestHome home(testCertificates());
        AppRun app(home.path());

        // The engine broke off the handshake; had the certificate error been
        // accepted, it would connect again at once and ask for the page.
        QTRY_VERIFY_WITH_TIMEOUT(server.sawTlsFailure(), pageTimeoutMs);
        QTest::qWait(2000);
        QCOMPARE(server.requests().size(), 0);
    }

    void scriptCannotOpenWindowWithoutGesture()
    {
        PageRun run(u"popup"_s);

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"popup"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reports(u"popup"_s).first()[u"opened"].toBool(), false);
        // An opened window would be loading its page by now.
        QTest::qWait(1000);
        for (const auto &[path, cookie] : run.server.requests())
            QVERIFY2(path != u"/opened-by-script", "the window's page was requested");
    }

    void cookieSurvivesRestart()
    {
        TestServer server(testCertificates().trusted(), u"cookie"_s);
        TestHome home(testCertificates());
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
};

QTEST_GUILESS_MAIN(TstBrowsing)
#include "tst_browsing.moc"
