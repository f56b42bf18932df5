// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/externallink.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks two separate decisions about an address: externalLinkOf() tells whether it may be offered
// to another application, and isLoadedByEngine() whether the web engine loads it itself. Each is a
// table test, whose data function fills the columns that the test of the same name fetches. The
// declaration lets an ExternalLink value be stored in such a table.
Q_DECLARE_METATYPE(halvorn::ExternalLink)

class TstExternalLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void externalLink_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("userGesture");
        QTest::addColumn<ExternalLink>("expected");

        using enum ExternalLink;
        // Takes the address as text and parses it here, so every case goes through the same QUrl
        // parsing.
        const auto row = [](const char *name, const QString &url, bool gesture, ExternalLink expected) {
            QTest::newRow(name) << QUrl(url) << gesture << expected;
        };
        row("mail", u"mailto:someone@example.com?subject=Hi"_s, true, askFirst);
        row("a meeting app", u"zoommtg://zoom.us/join?confno=123"_s, true, askFirst);
        row("a chat app", u"msteams:/l/meetup-join/abc"_s, true, askFirst);
        row("a telephone number", u"tel:+62211234567"_s, true, askFirst);
        // A scheme nobody has heard of is still askFirst: schemes are refused by name or kind, not
        // admitted from a list.
        row("a made-up scheme", u"halvornevil://inplace"_s, true, askFirst);
        // The gesture alone makes the difference: mail is askFirst above and refused here.
        row("no gesture", u"mailto:someone@example.com"_s, false, refused);
        row("a made-up scheme without a gesture", u"halvornevil://inplace"_s, false, refused);
        // The web is not another application's.
        row("https", u"https://example.com/"_s, true, refused);
        row("http", u"http://example.com/"_s, true, refused);
        // Files, here or on the network, never leave.
        row("a local file", u"file:///etc/passwd"_s, true, refused);
        // QUrl lowercases the scheme when it parses, so this must come out just like "file".
        row("a local file in capitals", u"FILE:///etc/passwd"_s, true, refused);
        row("a Windows share", u"smb://server/share/run.exe"_s, true, refused);
        row("a network file system", u"nfs://server/export"_s, true, refused);
        row("WebDAV", u"davs://server/folder"_s, true, refused);
        row("an FTP server", u"ftp://server/file"_s, true, refused);
        row("SFTP", u"sftp://server/file"_s, true, refused);
        // Script and the engine's own pages.
        row("script", u"javascript:alert(1)"_s, true, refused);
        row("data", u"data:text/html,<p>x"_s, true, refused);
        // The scheme is "blob", even though an https address follows it.
        row("blob", u"blob:https://example.com/0b2d"_s, true, refused);
        row("the engine's pages", u"chrome://gpu"_s, true, refused);
        // Windows handlers known to run what the address names.
        row("the diagnostics tool", u"ms-msdt:/id PCWDiagnostic"_s, true, refused);
        // Once the C++ escapes are resolved, the address names the share as \\server\share.
        row("a search of a share", u"search-ms:query=x&crumb=location:\\\\server\\share"_s, true, refused);
        row("the shell", u"shell:startup"_s, true, refused);
        // A host but no scheme: there is nothing to choose an application by, even with a gesture.
        row("no scheme", u"//example.com/"_s, true, refused);
        // A null string gives an empty QUrl, which must be refused as well.
        row("nothing", QString(), true, refused);
    }

    void externalLink()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, userGesture);
        QFETCH(ExternalLink, expected);
        QCOMPARE(externalLinkOf(url, userGesture), expected);
    }

    // The two answers are not opposites. Data, blob and file addresses are loaded by the engine
    // yet refused to other applications, mail is the reverse, and a Windows share gets neither.
    void loadedByEngine_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("expected");
        QTest::newRow("https") << QUrl(u"https://example.com/"_s) << true;
        // Has a scheme but no host, and still belongs to the engine.
        QTest::newRow("about:blank") << QUrl(u"about:blank"_s) << true;
        QTest::newRow("data") << QUrl(u"data:text/plain,x"_s) << true;
        QTest::newRow("blob") << QUrl(u"blob:https://example.com/0b2d"_s) << true;
        QTest::newRow("a local file") << QUrl(u"file:///tmp/x.html"_s) << true;
        QTest::newRow("mail") << QUrl(u"mailto:someone@example.com"_s) << false;
        QTest::newRow("a Windows share") << QUrl(u"smb://server/share"_s) << false;
        // The same address is askFirst above when there is a gesture, so the engine must not claim
        // it.
        QTest::newRow("a made-up scheme") << QUrl(u"halvornevil://inplace"_s) << false;
    }

    void loadedByEngine()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, expected);
        QCOMPARE(isLoadedByEngine(url), expected);
    }
};

QTEST_GUILESS_MAIN(TstExternalLink)
#include "tst_externallink.moc"
