// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Screen sharing through the real engine under a window manager: the start
// page's request shows Halvorn's picker over the page, answered with keys;
// Share gives the page a live video track, Cancel and Esc refuse it. A page
// on another origin is refused with no picker; a cross-origin frame gets no
// source, and sees no picker unless the page lets it ask. An engine that
// would share without asking (before 6.7) refuses every request. (A second
// request of the same page waits in the engine until the first is answered;
// the one picker at a time across windows is ScreenShareTurn's,
// tests/browsing.)

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

constexpr QPoint shareOnce {100, 20};
constexpr int appBarHeight = 56;

// How the page hears a refusal: NotAllowedError, which Chromium 134 (Qt
// WebEngine 6.10) turns into AbortError for every refused device, the
// camera's too (tst_pagepermissions).
QString refusal()
{
    const int chromium = QByteArray(qWebEngineChromiumVersion()).split('.').first().toInt();
    return chromium < 134 ? u"NotAllowedError"_s : u"AbortError"_s;
}

// Where the picker, in the middle of the window, surely draws.
QRect middleOf(const QImage &window)
{
    return {window.width() / 2 - 60, window.height() / 2 - 12, 120, 24};
}

// The outcomes of the page's requests, in order.
QStringList outcomes(TestServer &server)
{
    QStringList found;
    for (const QJsonObject &report : server.reports(u"share"_s)) {
        if (report.contains(u"outcome"))
            found.append(report[u"outcome"].toString());
    }
    return found;
}

bool pickerShows(QProcess &app)
{
    const QImage window = grabWindow(app.processId());
    return !window.isNull() && pageBackgroundShare(window, middleOf(window)) == 0;
}

// Waits for the picker, and gives it time to finish appearing.
[[maybe_unused]] void waitForPicker(QProcess &app)
{
    QDeadlineTimer deadline(pageTimeoutMs);
    while (!pickerShows(app)) {
        QVERIFY2(app.state() == QProcess::Running, "the application ended");
        QVERIFY2(!deadline.hasExpired(), "no picker appeared over the page");
        QTest::qWait(200);
    }
    QTest::qWait(500);
    QVERIFY2(pickerShows(app), "the page shows through the picker");
}

// The window at once, and once more after the page's answer had time to
// open anything.
void verifyNoPicker(QProcess &app)
{
    const QImage window = grabWindow(app.processId());
    QVERIFY(!window.isNull());
    QCOMPARE(pageBackgroundShare(window, middleOf(window)), 1.0);
    QTest::qWait(1000);
    QVERIFY2(!pickerShows(app), "a picker appeared");
}

} // namespace

class TstPageScreenShare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The engine lists the windows that a window manager manages.
        m_windowManager.emplace();
        QVERIFY2(m_windowManager->started(), qPrintable(m_windowManager->errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), pageTimeoutMs);
    }

    void cleanupTestCase() { m_windowManager.reset(); }

    void startPageAsksThePicker_data()
    {
        QTest::addColumn<QList<QByteArray>>("keys");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Enter shares the first screen") << QList<QByteArray> {"Return"} << u"live monitor"_s;
        // The test display has one screen: the windows follow it.
        QTest::newRow("a window, chosen with the arrows")
            << QList<QByteArray> {"Down", "Up", "Down", "Return"} << u"live window"_s;
        QTest::newRow("Esc cancels") << QList<QByteArray> {"Escape"} << refusal();
        QTest::newRow("Cancel") << QList<QByteArray> {"Tab", "Return"} << refusal();
    }

    void startPageAsksThePicker()
    {
        QFETCH(QList<QByteArray>, keys);
        QFETCH(QString, outcome);
        PageRun run(u"share"_s, {devToolsEnvironment()});
        QProcess &app = run.app.process();
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"share"_s).size(), 1, pageTimeoutMs);

        clickOnPage(shareOnce);
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
        waitForPicker(app);
        QCOMPARE(outcomes(run.server), QStringList {});
        for (const QByteArray &key : keys) {
            QVERIFY2(pressKey(app.processId(), key.constData()), key.constData());
            QTest::qWait(100);
        }
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server), QStringList {outcome}, pageTimeoutMs);
        // Answered, the picker is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!pickerShows(app), 5000);
        // And the page may ask again.
        clickOnPage(shareOnce);
        waitForPicker(app);
        QVERIFY(pressKey(app.processId(), "Escape"));
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server).size(), 2, pageTimeoutMs);
#else
        Q_UNUSED(keys)
        Q_UNUSED(outcome)
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server), QStringList {refusal()}, pageTimeoutMs);
        verifyNoPicker(app);
#endif
    }

    void anotherOriginIsRefusedWithoutPicker()
    {
        PageRun run(u"share-on-other-host"_s, {devToolsEnvironment()});
        QProcess &app = run.app.process();
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"share"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reportHost(u"share"_s), u"localhost:%1"_s.arg(startPort()));

        clickOnPage(shareOnce);
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server), QStringList {refusal()}, pageTimeoutMs);
        verifyNoPicker(app);
    }

    void crossOriginFrameGetsNoSource_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("delegated");
        QTest::newRow("frame allowed to ask") << u"share-in-cross-origin-frame"_s << true;
        QTest::newRow("frame not allowed to ask") << u"share-in-undelegated-frame"_s << false;
    }

    // A frame the page lets ask (allow="display-capture"): the engine asks
    // which source before it asks the rule, and does not say which frame
    // asks, so the picker shows as for the start page, and the rule then
    // refuses the chosen source to the frame. A frame the page does not let
    // ask is refused by the engine itself: no picker.
    void crossOriginFrameGetsNoSource()
    {
        QFETCH(QString, page);
        QFETCH(bool, delegated);
        PageRun run(page, {devToolsEnvironment()});
        QProcess &app = run.app.process();
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"share"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reportHost(u"share"_s), u"localhost:%1"_s.arg(startPort()));

        // The mouse's own click (the DevTools click did not reach the frame),
        // once the window has the focus: before, the click went nowhere.
        QTRY_COMPARE_WITH_TIMEOUT(activeWindowProcess(), app.processId(), pageTimeoutMs);
        QTest::qWait(1000);
        QVERIFY(clickButton(app.processId(), 1, shareOnce.x(), shareOnce.y() + appBarHeight));
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER
        if (delegated) {
            waitForPicker(app);
            QVERIFY(pressKey(app.processId(), "Return"));
            QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server), QStringList {refusal()}, pageTimeoutMs);
            return;
        }
#else
        Q_UNUSED(delegated)
#endif
        // The engine's own refusal is NotAllowedError on every engine.
        const QString expected = delegated ? refusal() : u"NotAllowedError"_s;
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server), QStringList {expected}, pageTimeoutMs);
        verifyNoPicker(app);
    }

    // In a Wayland session an engine built without PipeWire could capture
    // only what runs under XWayland: the start page's requests are refused
    // at once, with no picker, and the first is explained by a notice over
    // the page, once in a run. (Engines before 6.7 refuse all, silently.)
    void waylandSessionSharesNothingAndSaysSo()
    {
        if (!waylandSession())
            QSKIP("a Wayland session's");
        PageRun run(u"share"_s, {devToolsEnvironment()});
        QProcess &app = run.app.process();
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"share"_s).size(), 1, pageTimeoutMs);
        const auto noticeShows = [&app] {
            const QImage window = grabWindow(app.processId());
            return !window.isNull()
                && pageBackgroundShare(window, {window.width() / 2 - 40, appBarHeight + 30, 80, 8}) < 0.5;
        };

        clickOnPage(shareOnce);
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server), QStringList {refusal()}, pageTimeoutMs);
        QVERIFY2(!pickerShows(app), "a picker showed");
#if HALVORN_ENGINE_HAS_SCREEN_SHARE_PICKER && !HALVORN_ENGINE_CAPTURES_THROUGH_PIPEWIRE
        QTRY_VERIFY_WITH_TIMEOUT(noticeShows(), 5000);
        // It goes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!noticeShows(), 15000);
#endif
        clickOnPage(shareOnce);
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(run.server).size(), 2, pageTimeoutMs);
        QCOMPARE(outcomes(run.server).last(), refusal());
        QTest::qWait(1000);
        QVERIFY2(!noticeShows(), "the notice came again");
        QVERIFY2(!pickerShows(app), "a picker showed");
    }

private:
    std::optional<WindowManager> m_windowManager;
};

QTEST_GUILESS_MAIN(TstPageScreenShare)
#include "tst_pagescreenshare.moc"
