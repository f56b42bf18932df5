// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/sitename.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

class TstSiteName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The addresses the engine hands the strip, the page's dialogs (a script
    // dialog's origin, a sign-in's address) and the screen share picker.
    void name_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("site");

        QTest::newRow("a host") << QUrl(u"https://accounts.example.org/signin?next=x#top"_s)
                                << u"accounts.example.org"_s;
        QTest::newRow("an origin, as a script dialog has it")
            << QUrl(u"https://127.0.0.1:8443"_s) << u"127.0.0.1:8443"_s;
        QTest::newRow("https's default port is left out") << QUrl(u"https://127.0.0.1:443/"_s) << u"127.0.0.1"_s;
        QTest::newRow("http's default port is left out") << QUrl(u"http://plain.example:80/"_s) << u"plain.example"_s;
        QTest::newRow("https's port over http is not its default")
            << QUrl(u"http://plain.example:443/"_s) << u"plain.example:443"_s;
        QTest::newRow("a scheme without a default port keeps its port")
            << QUrl(u"ftp://files.example:21/"_s) << u"files.example:21"_s;
        QTest::newRow("upper-case host") << QUrl(u"https://APP.Halvorn.Test/"_s) << u"app.halvorn.test"_s;
        QTest::newRow("a trailing dot is kept") << QUrl(u"https://app.halvorn.test./"_s) << u"app.halvorn.test."_s;
        // Another site's name in the user information is not the site.
        QTest::newRow("user information")
            << QUrl(u"https://app.halvorn.test:pw@evil.example:8443/"_s) << u"evil.example:8443"_s;
        QTest::newRow("an international name, in its xn-- form")
            << QUrl(u"https://xn--pple-43d.com/"_s) << u"xn--pple-43d.com"_s;
        QTest::newRow("an international name written in Unicode")
            << QUrl(u"https://b\u00fccher.example/"_s) << u"xn--bcher-kva.example"_s;
        // Without brackets an IPv6 address would run into its port.
        QTest::newRow("an IPv6 address and port") << QUrl(u"https://[::1]:39444/"_s) << u"[::1]:39444"_s;
        QTest::newRow("an IPv6 address") << QUrl(u"https://[2001:db8::1]/"_s) << u"[2001:db8::1]"_s;
        QTest::newRow("a blob's site is its maker's")
            << QUrl(u"blob:https://evil.example:8443/0b6f1c2e"_s) << u"evil.example:8443"_s;
        // Addresses without a host name what they are.
        QTest::newRow("about:blank") << QUrl(u"about:blank"_s) << u"about:blank"_s;
        QTest::newRow("about:blank with a fragment") << QUrl(u"about:blank#x"_s) << u"about:blank"_s;
        QTest::newRow("a data address") << QUrl(u"data:text/html,<h1>Sign in</h1>"_s) << u"data:"_s;
        QTest::newRow("a local file") << QUrl(u"file:///home/user/page.html"_s) << u"file:"_s;
        QTest::newRow("a local file's origin") << QUrl(u"file:///"_s) << u"file:"_s;
        // What an opaque origin may come as: no site to name.
        QTest::newRow("no address") << QUrl() << QString();
        QTest::newRow("an opaque origin") << QUrl(u"null"_s) << QString();
    }

    void name()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, site);
        QCOMPARE(siteName(url), site);
    }
};

QTEST_GUILESS_MAIN(TstSiteName)
#include "tst_sitename.moc"
