// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Full screen, the clipboard, location and a file dropped from another
// application through the real engine, on a display: the window's size, the
// clipboard, the keyboard and the pointer are the desktop's.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"
#include "engine/qtwebengine/qtwebengineversion.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVersionNumber>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

constexpr QPoint zone {200, 50};

// The page's view: the 1024x768 window less the 56 px bar, or the whole
// window. The test display has no window manager to make the window fill
// the screen, so it keeps its size; the bar is what goes.
const QSize windowed {1024, 768 - 56};
const QSize fullScreen {1024, 768};

QString stateOf(const QJsonObject &report)
{
    return u"%1 %2x%3"_s.arg(report[u"full"].toBool() ? u"full" : u"windowed")
        .arg(report[u"width"].toInt())
        .arg(report[u"height"].toInt());
}

QString state(bool full, QSize size)
{
    return u"%1 %2x%3"_s.arg(full ? u"full" : u"windowed").arg(size.width()).arg(size.height());
}

} // namespace

class TstPageFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullScreenInAndOut_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("left with Esc") << true;
        QTest::newRow("left by the page") << false;
    }

    void fullScreenInAndOut()
    {
        QFETCH(bool, byEscape);
        PageRun run(u"fullscreen"_s, {devToolsEnvironment()});
        const auto lastState = [&run] {
            const QList<QJsonObject> reports = run.server.reports(u"fullscreen"_s);
            return reports.isEmpty() ? QString() : stateOf(reports.last());
        };

        QTRY_COMPARE_WITH_TIMEOUT(lastState(), state(false, windowed), pageTimeoutMs);
        clickOnPage(zone);
        QTRY_COMPARE_WITH_TIMEOUT(lastState(), state(true, fullScreen), pageTimeoutMs);
        if (byEscape)
            QVERIFY(pressKey(run.app.process().processId(), "Escape"));
        else
            clickOnPage(zone);
        QTRY_COMPARE_WITH_TIMEOUT(lastState(), state(false, windowed), pageTimeoutMs);
        for (const QJsonObject &report : run.server.reports(u"fullscreen"_s))
            QVERIFY2(!report.contains(u"error"), qPrintable(report[u"error"].toString()));
    }

    void clipboardWriteOnlyWithGesture()
    {
        PageRun run(u"clipboard"_s, {devToolsEnvironment()});

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"clipboard"_s).size(), 1, pageTimeoutMs);
        // A Wayland compositor takes a new clipboard only from a window that
        // has just had the user's input: there the mouse's own click.
        if (waylandSession())
            QVERIFY(clickButton(run.app.process().processId(), 1, zone.x(), zone.y() + 56));
        else
            clickOnPage(zone);
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"clipboard"_s).size(), 2, pageTimeoutMs);
        const QJsonObject outcome = run.server.reports(u"clipboard"_s).last();
        QCOMPARE(outcome[u"write"].toString(), u"done: undefined"_s);
        // Qt WebEngine 6.8 asks for reading per origin, and the start page's
        // own origin is granted it; 6.4 could only allow every origin at once.
        const bool readPerOrigin
            = QVersionNumber::fromString(QLatin1StringView(qWebEngineVersion())) >= QVersionNumber(6, 8);
        QCOMPARE(outcome[u"read"].toString(), readPerOrigin ? u"done: copied by a page"_s : u"NotAllowedError"_s);
        QCOMPARE(clipboardText(), "copied by a page");
    }

    // What a page reads from the desktop's clipboard after a click: only the start
    // page's origin, and only where the engine asks for each origin; before
    // 6.8 it could only let every origin read, so none may.
    void clipboardReadFollowsTheOrigin_data()
    {
        QTest::addColumn<QString>("startPage");
        QTest::addColumn<QString>("readingHost");
        QTest::addColumn<bool>("reads");
        QTest::newRow("start page") << u"clipboard-read"_s << u"127.0.0.1:%1"_s.arg(startPort())
                                    << bool(HALVORN_ENGINE_ASKS_BEFORE_CLIPBOARD_READS);
        QTest::newRow("cross-origin frame in the start page")
            << u"clipboard-read-in-cross-origin-frame"_s << u"localhost:%1"_s.arg(startPort()) << false;
    }

    void clipboardReadFollowsTheOrigin()
    {
        QFETCH(QString, startPage);
        QFETCH(QString, readingHost);
        QFETCH(bool, reads);
        QVERIFY(putOnClipboard("put there by the user"));
        PageRun run(startPage, {devToolsEnvironment()});

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"clipboard-read"_s).size(), 1, pageTimeoutMs);
        QCOMPARE(run.server.reportHost(u"clipboard-read"_s), readingHost);
        // The mouse's own click, below the app bar: the DevTools click did
        // not reach the cross-origin frame. Clicks soon after the frame
        // reported did not reach it either (without a window manager there
        // is no focus to wait for), so the zone is clicked again until the
        // page hears it.
        const QDeadlineTimer deadline(pageTimeoutMs);
        while (run.server.reports(u"clipboard-read"_s).size() < 2 && !deadline.hasExpired()) {
            QVERIFY(clickButton(run.app.process().processId(), 1, zone.x(), zone.y() + 56));
            if (QTest::qWaitFor([&] { return run.server.reports(u"clipboard-read"_s).size() >= 2; }, 1000))
                break;
        }
        QVERIFY(run.server.reports(u"clipboard-read"_s).size() >= 2);
        const QJsonObject outcome = run.server.reports(u"clipboard-read"_s).last();
        QCOMPARE(outcome[u"outcome"].toString(), reads ? u"read: put there by the user"_s : u"NotAllowedError"_s);
        // A script's paste stays refused everywhere: allowed, it let a
        // cross-origin frame read too.
        QCOMPARE(outcome[u"paste"].toString(), u"refused"_s);
    }

    // A file dragged with the real pointer from another application's
    // window, as from a file manager: the page reads its name and contents
    // through the dropped item, and the start page may write to it. Other
    // origins' drops are tst_pagepermissions', made through DevTools.
    void fileDroppedFromAnotherApplication()
    {
        QTemporaryDir files;
        const QString path = files.filePath(u"note.txt"_s);
        QFile note(path);
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("as it was") == 9);
        note.close();
        PageRun run(u"drop"_s);
        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"drop"_s).size(), 1, pageTimeoutMs);
        FileDragSource source(path);
        QTRY_VERIFY_WITH_TIMEOUT(!topLevelWindows(source.processId()).isEmpty(), pageTimeoutMs);
        const unsigned long sourceWindow = topLevelWindows(source.processId()).first();
        const unsigned long appWindow = topLevelWindows(run.app.process().processId()).value(0);
        QVERIFY(appWindow != 0);

        // Below the bar, inside the window however the compositor shares
        // the screen between the two (sway puts them side by side). A drag
        // released before the page said it takes the drop drops nothing, as
        // a user sees when too quick: then the user drags again.
        const QDeadlineTimer deadline(pageTimeoutMs);
        QStringList ends;
        do {
            QVERIFY(pointerDrag(sourceWindow, {100, 100}, appWindow, {400, 56 + 300}));
            QTRY_COMPARE_WITH_TIMEOUT(source.outcomes().size(), ends.size() + 1, pageTimeoutMs);
            ends = source.outcomes();
        } while (ends.last() == u"none" && run.server.reports(u"drop"_s).size() == 1 && !deadline.hasExpired());
        QTRY_VERIFY2_WITH_TIMEOUT(run.server.reports(u"drop"_s).size() == 2,
            qPrintable(u"the page saw no drop; its source says: "_s + ends.join(u", ")), pageTimeoutMs);
        const QJsonObject answer = run.server.reports(u"drop"_s).last();
        QCOMPARE(answer[u"name"].toString(), u"note.txt"_s);
        QCOMPARE(answer[u"contents"].toString(), u"as it was"_s);
        QVERIFY2(answer[u"outcome"] == u"granted"_s,
            qPrintable(answer[u"outcome"].toString() + u' ' + answer[u"detail"].toString()));
        QVERIFY(note.open(QIODevice::ReadOnly));
        QCOMPARE(note.readAll(), "written by the page");
        // The source hears what became of its file, and whatever the page
        // did with it, the original stays: a copy. On Wayland the source
        // offers every action it allows (copy, move, link), where Qt's X11
        // drop offers only the one it proposes; the engine picks a move from
        // those for a page that names no drop effect, which tells a file
        // manager to remove the original (a page that asks for a copy gets
        // one).
        if (waylandSession())
            QEXPECT_FAIL("", "the engine answers a Wayland drop that may be moved with a move", Continue);
        QCOMPARE(ends.last(), u"copy"_s);
    }

    // The test display has no position source: the page hears so at once
    // instead of waiting forever.
    void locationFailsPromptlyWithoutSource()
    {
        PageRun run(u"location"_s);

        QTRY_COMPARE_WITH_TIMEOUT(run.server.reports(u"location"_s).size(), 1, pageTimeoutMs);
        const QJsonObject outcome = run.server.reports(u"location"_s).first();
        QCOMPARE(outcome[u"outcome"].toString(), u"error"_s);
        QCOMPARE(outcome[u"code"].toInt(), 2); // POSITION_UNAVAILABLE
    }
};

QTEST_GUILESS_MAIN(TstPageFeatures)
#include "tst_pagefeatures.moc"
