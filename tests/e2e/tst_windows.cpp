// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Every window as a user meets it under a window manager: where the keyboard
// goes, what Esc and F11 do, how windows close and the process ends, and the
// look that the environment cannot change. Keys and clicks come as from a
// real keyboard and mouse, on X11 and on Wayland.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>
#include <utility>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// The app bar's height: page coordinates start below it.
constexpr int appBarHeight = 56;

// Clicks `window` at (`x`, `y`) of its page with the pointer.
bool clickInWindow(unsigned long window, int x, int y, unsigned int button = 1)
{
    return pointerClick(window, x, appBarHeight + y, button);
}

// The value of `expression` in the (first) page as text, or "unreachable"
// while the page is gone.
QString pageState(const QString &expression)
{
    try {
        return evaluateOnPage(u"String("_s + expression + u')').toString();
    } catch (const std::runtime_error &) {
        return u"unreachable"_s;
    }
}

// The main window of `run` once its page is in, and the window that a click
// on `zone` (page pixels from the top) of that page opened; 0 for a window
// that did not come.
std::pair<unsigned long, unsigned long> openWindowFrom(PageRun &run, int zone)
{
    const qint64 pid = run.app.process().processId();
    const bool ready = QTest::qWaitFor(
        [&] { return run.server.reports(u"focus"_s).size() == 1 && topLevelWindows(pid).size() == 1; }, pageTimeoutMs);
    const unsigned long main = topLevelWindows(pid).value(0);
    if (!ready || !clickInWindow(main, 200, zone)
        || !QTest::qWaitFor([pid] { return topLevelWindows(pid).size() == 2; }, pageTimeoutMs))
        return {main, 0};
    return {main, topLevelWindows(pid).value(1)};
}

} // namespace

class TstWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_windowManager = std::make_unique<WindowManager>();
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), pageTimeoutMs);
    }

    void cleanupTestCase() { m_windowManager.reset(); }

    // Typing goes to the page: at start-up (an autofocus field takes it), and
    // after any of Halvorn's own dialogs, menus and bars has let it go.
    void typingReachesThePage_data()
    {
        QTest::addColumn<QString>("setUp"); // a script run in the page first
        QTest::addColumn<QStringList>("steps"); // keys, "type:<text>", "menu" or "elsewhere"
        QTest::addColumn<QString>("state"); // an expression in the page
        QTest::addColumn<QString>("expected");
        const QString alert = u"setTimeout(() => alert('Saved'), 100)"_s;
        const QString confirm = u"setTimeout(() => confirm('Sure?'), 100)"_s;
        const QString field = u"document.getElementById('field').value"_s;
        QTest::newRow("at start-up") << QString() << QStringList {u"type:ab"_s} << field << u"ab"_s;
        QTest::newRow("after Enter on an alert")
            << alert << QStringList {u"Return"_s, u"type:ab"_s} << field << u"ab"_s;
        QTest::newRow("after Esc on a confirm")
            << confirm << QStringList {u"Escape"_s, u"type:ab"_s} << field << u"ab"_s;
        QTest::newRow("a key pressed right after Enter on an alert")
            << alert << QStringList {u"Return F5"_s} << u"sessionStorage.loads"_s << u"2"_s;
        QTest::newRow("after the find bar closes")
            << QString() << QStringList {u"ctrl+f"_s, u"type:x"_s, u"Escape"_s, u"type:ab"_s} << field << u"ab"_s;
        QTest::newRow("after the menu closes")
            << QString() << QStringList {u"menu"_s, u"Escape"_s, u"type:ab"_s} << field << u"ab"_s;
        QTest::newRow("after another window was active")
            << QString() << QStringList {u"elsewhere"_s, u"type:ab"_s} << field << u"ab"_s;
    }

    void typingReachesThePage()
    {
        QFETCH(QString, setUp);
        QFETCH(QStringList, steps);
        QFETCH(QString, state);
        QFETCH(QString, expected);
        PageRun run(u"focus"_s, {devToolsEnvironment()});
        TestServer &server = run.server;
        AppRun &app = run.app;
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"focus"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), app.process().processId(), pageTimeoutMs);
        const unsigned long window = topLevelWindows(app.process().processId()).value(0);
        QVERIFY(window);
        // Whatever Halvorn does after the page loads has settled.
        QTest::qWait(1000);
        if (!setUp.isEmpty()) {
            evaluateOnPage(setUp);
            QTest::qWait(1000);
        }
        for (const QString &step : steps) {
            if (step.startsWith(u"type:"))
                QVERIFY(keyboardType(step.mid(5)));
            else if (step == u"menu")
                QVERIFY(clickInWindow(window, 150, 20, 3));
            else if (step == u"elsewhere") {
                {
                    const TestWindow other;
                    QTRY_VERIFY_WITH_TIMEOUT(activeWindowProcess() != app.process().processId(), pageTimeoutMs);
                }
                QVERIFY(activateTopLevel(window));
                QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), window, pageTimeoutMs);
            } else
                QVERIFY(keyboardPress(step));
            QTest::qWait(500);
        }
        QTRY_COMPARE_WITH_TIMEOUT(pageState(state), expected, 10000);
    }

    // One Esc, in order: leave full screen, close the find bar, stop the
    // load, else the page's. F11 is full screen as the user's own.
    void escapeDoesOneThingAtATime()
    {
        PageRun run(u"fullscreen-loading"_s, {devToolsEnvironment()});
        TestServer &server = run.server;
        AppRun &app = run.app;
        const qint64 pid = app.process().processId();
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"fullscreen-loading"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), pid, pageTimeoutMs);
        const unsigned long window = topLevelWindows(pid).value(0);
        const auto fullScreen = [] { return pageState(u"document.fullscreenElement !== null"_s); };
        const auto pageHeight = [] { return pageState(u"innerHeight"_s).toInt(); };
        const auto loading = [] { return pageState(u"document.readyState"_s) != u"complete"; };
        QVERIFY(loading());
        const int windowedHeight = pageHeight();

        // The page's full screen, while it loads.
        clickOnPage({200, 50});
        QTRY_COMPARE_WITH_TIMEOUT(fullScreen(), u"true"_s, pageTimeoutMs);
        QVERIFY(keyboardPress(u"Escape"_s));
        QTRY_COMPARE_WITH_TIMEOUT(fullScreen(), u"false"_s, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(pageHeight(), windowedHeight, 10000);
        QVERIFY2(loading(), "the Esc that left full screen stopped the load too");

        // The find bar, while the page loads: the first Esc closes the bar,
        // the second stops the load.
        QVERIFY(keyboardPress(u"ctrl+f"_s));
        QVERIFY(keyboardType(u"needle"_s));
        QTRY_VERIFY_WITH_TIMEOUT(
            grabTopLevel(window).pixelColor(20, grabTopLevel(window).height() - 20) != QColor(0x00, 0xff, 0x7f), 10000);
        QVERIFY(keyboardPress(u"Escape"_s));
        QTRY_COMPARE_WITH_TIMEOUT(
            grabTopLevel(window).pixelColor(20, grabTopLevel(window).height() - 20), QColor(0x00, 0xff, 0x7f), 10000);
        QVERIFY2(loading(), "the Esc that closed the find bar stopped the load too");
        QVERIFY(keyboardPress(u"Escape"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!loading(), 10000);

        // F11 fills the screen with the page, and F11 or Esc gives it back.
        for (const char *leave : {"F11", "Escape"}) {
            QVERIFY(keyboardPress(u"F11"_s));
            QTRY_COMPARE_WITH_TIMEOUT(pageHeight(), 1024, 10000);
            QVERIFY(keyboardPress(QString::fromLatin1(leave)));
            QTRY_COMPARE_WITH_TIMEOUT(pageHeight(), windowedHeight, 10000);
        }
    }

    // A second window and a popup ask their page before they close, as the
    // main window does, whether closed by the window manager or by Ctrl+W:
    // Cancel keeps the window, Leave closes it alone.
    void everyWindowAsksItsPageBeforeClosing_data()
    {
        QTest::addColumn<int>("zone"); // where focus.html opens the guarded page
        QTest::addColumn<bool>("byKey");
        QTest::newRow("second window") << 150 << false;
        QTest::newRow("popup") << 250 << false;
        QTest::newRow("second window, Ctrl+W") << 150 << true;
        QTest::newRow("popup, Ctrl+W") << 250 << true;
    }

    void everyWindowAsksItsPageBeforeClosing()
    {
        QFETCH(int, zone);
        QFETCH(bool, byKey);
        PageRun run(u"focus"_s);
        TestServer &server = run.server;
        AppRun &app = run.app;
        const qint64 pid = app.process().processId();
        const auto [main, opened] = openWindowFrom(run, zone);
        QVERIFY(opened);
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"guarded"_s).size(), 1, pageTimeoutMs);
        // A page shows a leave prompt only once the user has touched it.
        QVERIFY(clickInWindow(opened, 100, 100));
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"guarded"_s).size(), 2, pageTimeoutMs);

        for (const QString &answer : {u"Escape"_s, u"Return"_s}) {
            if (byKey) {
                QVERIFY(activateTopLevel(opened));
                QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), opened, pageTimeoutMs);
                QVERIFY(keyboardPress(u"ctrl+w"_s));
            } else {
                QVERIFY(closeTopLevel(opened));
            }
            // The prompt's scrim dims the page's own green.
            QTRY_VERIFY_WITH_TIMEOUT(
                grabTopLevel(opened).pixelColor(20, grabTopLevel(opened).height() - 20) != QColor(0x00, 0xff, 0x7f),
                pageTimeoutMs);
            QCOMPARE(topLevelWindows(pid).size(), 2);
            QVERIFY(activateTopLevel(opened));
            QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), opened, pageTimeoutMs);
            QVERIFY(keyboardPress(answer));
            if (answer == u"Escape") {
                QTest::qWait(2000);
                QVERIFY2(topLevelWindows(pid).contains(opened), "Cancel closed the window");
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!topLevelWindows(pid).contains(opened), pageTimeoutMs);
        QCOMPARE(topLevelWindows(pid), QList<unsigned long> {main});
        QCOMPARE(app.process().state(), QProcess::Running);
    }

    // The windows all belong to the application: any may close first, the
    // process ends with the last, and one stop signal ends it with all open.
    void theProcessEndsWithItsLastWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("main window closed first") << u"main first"_s;
        QTest::newRow("second window closed first") << u"second first"_s;
        QTest::newRow("SIGTERM with both open") << u"SIGTERM"_s;
    }

    void theProcessEndsWithItsLastWindow()
    {
        QFETCH(QString, how);
        PageRun run(u"focus"_s);
        AppRun &app = run.app;
        const qint64 pid = app.process().processId();
        const auto [main, second] = openWindowFrom(run, 350);
        QVERIFY(second);

        if (how == u"SIGTERM") {
            ::kill(pid_t(pid), SIGTERM);
        } else {
            const unsigned long first = how == u"main first" ? main : second;
            const unsigned long last = first == main ? second : main;
            QVERIFY(closeTopLevel(first));
            QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid), QList<unsigned long> {last}, pageTimeoutMs);
            QTest::qWait(2000);
            QCOMPARE(app.process().state(), QProcess::Running);
            QCOMPARE(topLevelWindows(pid), QList<unsigned long> {last});
            QVERIFY(closeTopLevel(last));
        }
        QVERIFY2(app.process().waitForFinished(30000), "the process outlived its windows");
        QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.process().exitCode(), 0);
    }

    // A second launch brings back the window the user had last.
    void aSecondLaunchRaisesTheLatestWindow()
    {
        PageRun run(u"focus"_s);
        AppRun &app = run.app;
        const qint64 pid = app.process().processId();
        const auto [main, second] = openWindowFrom(run, 350);
        QVERIFY(second);
        // The new window takes the focus: once it has (on Wayland it may ask
        // again a moment later), the test moves it.
        QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), second, pageTimeoutMs);
        QTest::qWait(1000);

        for (const unsigned long latest : {main, second}) {
            QVERIFY(activateTopLevel(latest));
            QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), latest, pageTimeoutMs);
            const TestWindow other;
            QTRY_VERIFY_WITH_TIMEOUT(activeWindowProcess() != pid, pageTimeoutMs);
            // As a launcher starts it: on Wayland with a token to come forward with.
            const QString token = launchToken();
            AppRun again(
                run.home.path(), token.isEmpty() ? QStringList() : QStringList {u"XDG_ACTIVATION_TOKEN="_s + token});
            QVERIFY(again.process().waitForFinished(30000));
            QCOMPARE(again.process().exitCode(), 0);
            if (!tokenRaisesWindows(token)) {
                QTest::qWait(5000);
                QEXPECT_FAIL("", "no launcher's token, or a Qt that cannot take one (Debian 12's)", Continue);
                QCOMPARE(activeTopLevel(), latest);
                continue;
            }
            QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), latest, pageTimeoutMs);
        }
    }

    // Every window is Halvorn's: its icon (on Wayland, the id that names it)
    // and the light theme, whatever the environment asks for.
    void everyWindowLooksLikeHalvorn()
    {
        PageRun run(u"focus"_s,
            {devToolsEnvironment(), u"QT_QUICK_CONTROLS_MATERIAL_THEME=Dark"_s,
                u"QT_QUICK_CONTROLS_MATERIAL_BACKGROUND=#000000"_s});
        TestServer &server = run.server;
        AppRun &app = run.app;
        const qint64 pid = app.process().processId();
        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"focus"_s).size(), 1, pageTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid).size(), 1, pageTimeoutMs);
        const unsigned long main = topLevelWindows(pid).value(0);

        // The app bar's title is white on indigo.
        const QImage bar = grabTopLevel(main).copy(16, 8, 100, 40);
        int white = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                white += qGray(bar.pixel(x, y)) > 230;
        QVERIFY2(white > 30, qPrintable(u"%1 white pixels in the title"_s.arg(white)));

        // A dialog is white, over a dark scrim.
        evaluateOnPage(u"setTimeout(() => alert('Saved'), 100)"_s);
        QTRY_COMPARE_WITH_TIMEOUT(
            grabTopLevel(main).pixelColor(grabTopLevel(main).width() / 2, grabTopLevel(main).height() / 2),
            QColor(Qt::white), pageTimeoutMs);
        const QColor scrim = grabTopLevel(main).pixelColor(20, grabTopLevel(main).height() - 20);
        QVERIFY2(scrim.lightness() < 128, qPrintable(scrim.name()));
        QVERIFY(keyboardPress(u"Return"_s));

        // The icon on each kind of window.
        QVERIFY(clickInWindow(main, 200, 350));
        QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid).size(), 2, pageTimeoutMs);
        // The new window is over the main one, and takes the focus: once it
        // has (on Wayland it may ask again a moment later), back to the main.
        QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), topLevelWindows(pid).value(1), pageTimeoutMs);
        QTest::qWait(1000);
        QVERIFY(activateTopLevel(main));
        QTRY_COMPARE_WITH_TIMEOUT(activeTopLevel(), main, pageTimeoutMs);
        QVERIFY(clickInWindow(main, 200, 250));
        QTRY_COMPARE_WITH_TIMEOUT(topLevelWindows(pid).size(), 3, pageTimeoutMs);
        for (const unsigned long window : topLevelWindows(pid)) {
            // A Wayland window carries no icon: the desktop finds it by the
            // application's id, the name of its launcher entry.
            if (waylandSession()) {
                QCOMPARE(applicationId(window), u"org.halvorn.Halvorn"_s);
                continue;
            }
            const QList<int> widths = iconWidths(window);
            for (const int size : {16, 32, 48, 256})
                QVERIFY2(widths.contains(size), qPrintable(u"window %1 lacks its %2 px icon"_s.arg(window).arg(size)));
        }
    }

private:
    std::unique_ptr<WindowManager> m_windowManager;
};

QTEST_MAIN(TstWindows)
#include "tst_windows.moc"
