// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The windows a page asks for, opened with the user's click: where each one
// ends up. Scripts without a gesture are refused (tst_browsing).

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Where windows.html puts each zone.
constexpr QPoint popupZone {200, 50};
constexpr QPoint blankSameOrigin {200, 150};
constexpr QPoint blankOtherOrigin {200, 250};
constexpr QPoint plainSameOrigin {200, 350};
constexpr QPoint plainOtherOrigin {200, 450};

bool requested(TestServer &server, const QString &path)
{
    for (const auto &[requestedPath, cookie] : server.requests())
        if (requestedPath == path)
            return true;
    return false;
}

} // namespace

class TstPageWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowGoesWhereItBelongs_data()
    {
        QTest::addColumn<QPoint>("zone");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected"); // what the opened page reports, or "browser"
        QTest::newRow("window.open in a click: popup") << popupZone << u"left"_s << u"popup"_s;
        QTest::newRow("target=_blank, same origin: Halvorn window") << blankSameOrigin << u"left"_s << u"window"_s;
        QTest::newRow("middle click, same origin: Halvorn window") << plainSameOrigin << u"middle"_s << u"window"_s;
        QTest::newRow("target=_blank, other origin: browser") << blankOtherOrigin << u"left"_s << u"browser"_s;
        QTest::newRow("middle click, other origin: browser") << plainOtherOrigin << u"middle"_s << u"browser"_s;
        QTest::newRow("plain link: in place") << plainSameOrigin << u"left"_s << u"in place"_s;
    }

    void windowGoesWhereItBelongs()
    {
        QFETCH(QPoint, zone);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        // Qt opens addresses with xdg-open, which, finding neither a desktop
        // nor a handler among the (emptied) data directories, hands them to
        // $BROWSER: here a stub that writes them down.
        QTemporaryDir scratch;
        const QString opened = scratch.filePath(u"opened"_s);
        const QString stub = scratch.filePath(u"browser"_s);
        QFile script(stub);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        PageRun run(u"windows"_s, {devToolsEnvironment(), u"BROWSER="_s + stub, u"XDG_DATA_DIRS="_s + scratch.path()},
            QProcess::ForwardedErrorChannel);

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"windows"_s).size(), 1, pageTimeoutMs);
        clickOnPage(zone, button);
        if (expected == u"browser") {
            const QString otherUrl = u"https://127.0.0.1:%1/elsewhere"_s.arg(otherPort());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), pageTimeoutMs);
            QFile record(opened);
            QVERIFY(record.open(QIODevice::ReadOnly));
            QCOMPARE(record.readAll(), otherUrl.toUtf8() + '\n');
            QVERIFY2(!requested(run.server, u"/elsewhere"_s), "Halvorn loaded the other site itself");
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"opened"_s).size(), 1, pageTimeoutMs);
        const QJsonObject page = run.server.reports(u"opened"_s).first();
        QVERIFY(!QFile::exists(opened));
        if (expected == u"popup") {
            QCOMPARE(page[u"kind"].toString(), u"popup"_s);
            QCOMPARE(page[u"opener"].toBool(), true);
            // The size that the page asked for, on both display servers: the
            // popup belongs to its opener, which a tiling compositor such as
            // sway floats rather than tiles beside it.
            QCOMPARE(QSize(page[u"width"].toInt(), page[u"height"].toInt()), QSize(420, 360));
            // The opener got the popup's message, and the popup's
            // window.close() closed it.
            QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"windows"_s).size(), 2, pageTimeoutMs);
            const QJsonObject opener = run.server.reports(u"windows"_s).last();
            QCOMPARE(opener[u"message"].toString(), u"hello from the popup"_s);
            QCOMPARE(opener[u"popupClosed"].toBool(), true);
            return;
        }
        QCOMPARE(page[u"kind"].toString(), u"window"_s);
        // A new window starts its own history; a page that replaced the
        // start page has two entries.
        QCOMPARE(page[u"history"].toInt(), expected == u"window" ? 1 : 2);
        // The start page is still loaded once only: in place it went, in a
        // new window it stayed.
        int startPageLoads = 0;
        for (const auto &[path, cookie] : run.server.requests())
            startPageLoads += path == u"/";
        QCOMPARE(startPageLoads, 1);
        // Asking the system for permissions belongs to the start, not to
        // the new window.
        QTest::qWait(2000);
        QCOMPARE(run.app.process().readAllStandardOutput(), "Izin diberikan\n");
    }
};

QTEST_GUILESS_MAIN(TstPageWindows)
#include "tst_pagewindows.moc"
