// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Every site in a renderer process of its own, read from the process tree:
// a frame of another site, a page that a link leads to on another site;
// with the user's own switches for the engine still reaching it.

#include "e2e/support/e2e.h"

#include <QTest>
#include <QVersionNumber>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <algorithm>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// The renderers once they have settled: the same set for two seconds.
QList<qint64> settledRenderers(const AppRun &app)
{
    QList<qint64> renderers = app.rendererProcesses();
    for (int unchanged = 0; unchanged < 4;) {
        QTest::qWait(500);
        QList<qint64> now = app.rendererProcesses();
        std::sort(now.begin(), now.end());
        unchanged = now == renderers ? unchanged + 1 : 0;
        renderers = now;
    }
    return renderers;
}

} // namespace

class TstSiteIsolation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framesOfOtherSitesRunApart_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("renderers");
        QTest::addColumn<bool>("exposedGc");

        QTest::newRow("another site's frame apart") << u"frame-of-other-site"_s << QStringList() << 2 << false;
        QTest::newRow("the same site's frame together") << u"frame-of-same-site"_s << QStringList() << 1 << false;
        QTest::newRow("with the user's switches")
            << u"frame-of-other-site"_s << QStringList {u"QTWEBENGINE_CHROMIUM_FLAGS=--js-flags=--expose-gc"_s} << 2
            << true;
        QTest::newRow("isolation turned off by the user")
            << u"frame-of-other-site"_s << QStringList {u"QTWEBENGINE_CHROMIUM_FLAGS=--disable-site-isolation-trials"_s}
            << 1 << false;
        // Engines after 6.4 give assistive technologies nothing of a frame
        // run apart: with one listening, frames stay in the page's renderer.
        const bool readsFramesApart
            = QVersionNumber::fromString(QLatin1StringView(qWebEngineVersion())) < QVersionNumber(6, 5);
        QTest::newRow("an assistive technology listening")
            << u"frame-of-other-site"_s << QStringList {u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"_s}
            << (readsFramesApart ? 2 : 1) << false;
    }

    void framesOfOtherSitesRunApart()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, environment);
        QFETCH(int, renderers);
        QFETCH(bool, exposedGc);

        PageRun run(page, environment);
        QTRY_VERIFY_WITH_TIMEOUT(!run.server.reports(u"framed"_s).isEmpty(), pageTimeoutMs);
        const QJsonObject framed = run.server.reports(u"framed"_s).constFirst();
        QCOMPARE(framed[u"exposedGc"].toBool(), exposedGc);
        const QList<qint64> seen = settledRenderers(run.app);
        QCOMPARE(seen.size(), renderers);
    }

    // Followed in place, a link to another site takes the page to a renderer
    // that was not running before.
    void aLinkToAnotherSiteMovesThePage()
    {
        PageRun run(u"link-to-other-site"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!run.server.reports(u"link-to-other-site"_s).isEmpty(), pageTimeoutMs);
        const QList<qint64> before = run.app.rendererProcesses();
        QTRY_VERIFY_WITH_TIMEOUT(!run.server.reports(u"framed"_s).isEmpty(), pageTimeoutMs);
        QCOMPARE(run.server.reports(u"framed"_s).constFirst()[u"origin"].toString(),
            u"https://localhost:%1"_s.arg(startPort()));
        const QList<qint64> after = settledRenderers(run.app);
        QVERIFY2(std::any_of(after.cbegin(), after.cend(), [&](qint64 pid) { return !before.contains(pid); }),
            "the page of the other site runs in a renderer that ran before");
    }
};

QTEST_GUILESS_MAIN(TstSiteIsolation)
#include "tst_siteisolation.moc"
