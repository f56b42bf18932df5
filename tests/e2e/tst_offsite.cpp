// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Under a window manager, a plain link to another site navigates in place,
// and the strip under the app bar then names that site (checked on the window's pixels and in
// Halvorn's log of what it shows) while the page fills what is left; its
// button brings the start page back, and the strip goes.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

constexpr int appBarHeight = 56;

// The height of the viewport that other-site.html last reported.
int otherSiteHeight(TestServer &server)
{
    const QList<QJsonObject> reports = server.reports(u"other-site"_s);
    return reports.isEmpty() ? -1 : reports.last()[u"height"].toInt();
}
constexpr int stripHeight = 40;

// Rows just under the app bar's shadow, down to the strip's bottom edge.
QRect stripArea(const QImage &window)
{
    return {0, appBarHeight + 10, window.width(), stripHeight - 12};
}

// Rows of the window just below where the strip ends.
QRect belowStripArea(const QImage &window)
{
    return {0, appBarHeight + stripHeight + 2, window.width(), 20};
}

// The share of `area` in the strip's own grey.
double stripShare(const QImage &window, const QRect &area)
{
    int strip = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            strip += window.pixel(x, y) == qRgb(0xf1, 0xf3, 0xf4);
    return double(strip) / (area.width() * area.height());
}

// Dark pixels, as the site's words draw, in the strip's left half.
int wordPixels(const QImage &window)
{
    int dark = 0;
    const QRect area(0, appBarHeight, window.width() / 2, stripHeight);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(window.pixel(x, y)) < 100;
    return dark;
}

} // namespace

class TstOffSite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_windowManager.emplace();
        QVERIFY(m_windowManager->started());
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), pageTimeoutMs);
    }

    void cleanupTestCase() { m_windowManager.reset(); }

    void stripWhileOnAnotherSite()
    {
        PageRun run(u"site-strip"_s,
            {devToolsEnvironment(), u"QT_LOGGING_RULES=halvorn.browsing.debug=true"_s,
                u"QT_MESSAGE_PATTERN=%{category}: %{message}"_s},
            QProcess::SeparateChannels);
        QProcess &app = run.app.process();
        QByteArray log;
        const auto logged = [&](const QByteArray &line) {
            log += app.readAllStandardError();
            return log.contains(line);
        };
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"site-strip"_s).size(), 1, pageTimeoutMs);
        // On the start page's site the page begins right under the app bar.
        QImage window;
        QTRY_COMPARE_WITH_TIMEOUT(
            pageBackgroundShare(window = grabWindow(app.processId()), stripArea(window)), 1.0, pageTimeoutMs);

        // A plain link: in place, in this window.
        clickOnPage({150, 230});
        QTRY_VERIFY_WITH_TIMEOUT(!run.server.reports(u"other-site"_s).isEmpty(), pageTimeoutMs);
        const QString other = u"127.0.0.1:%1"_s.arg(otherPort());
        QCOMPARE(run.server.reports(u"other-site"_s).first()[u"origin"].toString(), u"https://"_s + other);
        QTRY_VERIFY_WITH_TIMEOUT(
            logged("halvorn.browsing: off the start page's site: " + other.toUtf8() + " (secure)"), pageTimeoutMs);

        // The strip is drawn, opaque, with the site's words in it, and the
        // page starts below it.
        QTRY_VERIFY_WITH_TIMEOUT(
            stripShare(window = grabWindow(app.processId()), stripArea(window)) > 0.5, pageTimeoutMs);
        QCOMPARE(pageBackgroundShare(window, stripArea(window)), 0.0);
        QVERIFY(wordPixels(window) > 50);
        QTRY_COMPARE_WITH_TIMEOUT(
            pageBackgroundShare(window = grabWindow(app.processId()), belowStripArea(window)), 1.0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(otherSiteHeight(run.server), window.height() - appBarHeight - stripHeight, 5000);

        // Its button goes back to the start page, and the strip goes.
        QVERIFY(clickButton(app.processId(), 1, window.width() - 60, appBarHeight + stripHeight / 2));
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"site-strip"_s).size(), 2, pageTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(logged("halvorn.browsing: back on the start page's site"), pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            pageBackgroundShare(window = grabWindow(app.processId()), stripArea(window)), 1.0, pageTimeoutMs);
        QCOMPARE(stripShare(window, stripArea(window)), 0.0);
    }

    // A popup has no app bar: the strip sits at its top, without the way
    // back, and the popup's page fills what is left.
    void popupOnAnotherSite()
    {
        PageRun run(u"site-strip"_s, {devToolsEnvironment()});
        const qint64 pid = run.app.process().processId();
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"site-strip"_s).size(), 1, pageTimeoutMs);
        clickOnPage({150, 330});
        QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid).size(), 2, pageTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!run.server.reports(u"other-site"_s).isEmpty(), pageTimeoutMs);
        const unsigned long popup = topLevelWindows(pid).value(1);
        QImage window;
        const QRect top(0, 4, 480, stripHeight - 8);
        QTRY_VERIFY_WITH_TIMEOUT(stripShare(window = grabTopLevel(popup), top) > 0.5, pageTimeoutMs);
        QCOMPARE(pageBackgroundShare(window, top), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(otherSiteHeight(run.server), window.height() - stripHeight, 5000);
        // The main window stays on the start page's site, with no strip.
        window = grabWindow(pid);
        QCOMPARE(pageBackgroundShare(window, stripArea(window)), 1.0);
    }

private:
    std::optional<WindowManager> m_windowManager;
};

QTEST_GUILESS_MAIN(TstOffSite)
#include "tst_offsite.moc"
