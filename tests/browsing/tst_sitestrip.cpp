// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/sitestrip.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

class TstSiteStrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strip_data()
    {
        QTest::addColumn<QUrl>("startPage");
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("secure");

        const QUrl start(u"https://app.halvorn.test"_s);
        const auto on = [&](const char *tag, const QString &page) {
            QTest::newRow(tag) << start << QUrl(page) << false << QString() << false;
        };
        const auto off = [&](const char *tag, const QString &page, const QString &site, bool secure) {
            QTest::newRow(tag) << start << QUrl(page) << true << site << secure;
        };

        // Anywhere on the start page's origin, however the address is written.
        on("the start page", u"https://app.halvorn.test/"_s);
        on("a deeper page with query and fragment", u"https://app.halvorn.test/inbox/3?x=1#top"_s);
        on("the default port written out", u"https://app.halvorn.test:443/"_s);
        on("upper-case host", u"https://APP.Halvorn.Test/"_s);
        on("user information is not part of the origin", u"https://someone:secret@app.halvorn.test/"_s);
        on("a blob made by the start page", u"blob:https://app.halvorn.test/0b6f1c2e"_s);
        // Nothing loaded yet: nothing to say.
        on("no address yet", QString());

        // Another origin: scheme, host or port differs.
        off("another site", u"https://accounts.example.org/signin?next=x"_s, u"accounts.example.org"_s, true);
        off("a subdomain of the start page's", u"https://login.app.halvorn.test/"_s, u"login.app.halvorn.test"_s, true);
        off("the start page's host over http", u"http://app.halvorn.test/"_s, u"app.halvorn.test"_s, false);
        off("the start page's host on another port", u"https://app.halvorn.test:8443/"_s, u"app.halvorn.test:8443"_s,
            true);
        off("http's default port is left out", u"http://plain.example:80/"_s, u"plain.example"_s, false);
        off("a trailing dot is another host", u"https://app.halvorn.test./"_s, u"app.halvorn.test."_s, true);
        // The start page's name in the user information is not the site.
        off("the start page's name as user information", u"https://app.halvorn.test@evil.example/"_s, u"evil.example"_s,
            true);
        // A lookalike international name shows as DNS has it.
        off("an international name, in its xn-- form", u"https://xn--pple-43d.com/"_s, u"xn--pple-43d.com"_s, true);
        off("an international name written in Unicode", u"https://b\u00fccher.example/"_s, u"xn--bcher-kva.example"_s,
            true);
        off("an IPv6 address and port", u"https://[::1]:39444/"_s, u"[::1]:39444"_s, true);
        off("a blob made by another site", u"blob:https://evil.example/0b6f1c2e"_s, u"evil.example"_s, true);
        // Addresses without a host name what they are.
        off("about:blank", u"about:blank"_s, u"about:blank"_s, false);
        off("a data address", u"data:text/html,<h1>Sign in</h1>"_s, u"data:"_s, false);
        off("a local file", u"file:///home/user/page.html"_s, u"file:"_s, false);

        // The origin is the start page's own, whatever it is.
        QTest::newRow("a start page on its own port, on it")
            << QUrl(u"https://127.0.0.1:39443"_s) << QUrl(u"https://127.0.0.1:39443/probe"_s) << false << QString()
            << false;
        QTest::newRow("a start page on its own port, the default port is another")
            << QUrl(u"https://127.0.0.1:39443"_s) << QUrl(u"https://127.0.0.1/"_s) << true << u"127.0.0.1"_s << true;
    }

    void strip()
    {
        QFETCH(QUrl, startPage);
        QFETCH(QUrl, page);
        QFETCH(bool, shown);
        QFETCH(QString, site);
        QFETCH(bool, secure);
        const SiteStrip strip = siteStripFor(page, startPage);
        QCOMPARE(strip.shown, shown);
        QCOMPARE(strip.site, site);
        QCOMPARE(strip.secure, secure);
    }

    // The QML side follows the page's address, against the start page the
    // build has, and says when it changes.
    void stateFollowsThePage()
    {
        SiteStripState state;
        int changes = 0;
        connect(&state, &SiteStripState::changed, this, [&] { ++changes; });
        QVERIFY(!state.shown());

        QUrl other = state.startPage();
        other.setPort(other.port(443) + 1);
        state.setPageUrl(other);
        QVERIFY(state.shown());
        QCOMPARE(state.site(), other.host() + u':' + QString::number(other.port()));
        QVERIFY(state.secure());
        QCOMPARE(changes, 1);

        state.setPageUrl(other);
        QCOMPARE(changes, 1);

        state.setPageUrl(state.startPage().resolved(QUrl(u"/inbox"_s)));
        QVERIFY(!state.shown());
        QCOMPARE(state.site(), QString());
        QCOMPARE(changes, 2);
    }
};

QTEST_GUILESS_MAIN(TstSiteStrip)
#include "tst_sitestrip.moc"
