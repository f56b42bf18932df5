// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The page's dialogs and menu through the real engine on the software scene
// graph: each appears over the page with a surface of its own (none of the
// page shows through where it is drawn), laid out across it, is answered with
// keys, and the page gets the answer. The leave prompt asks about a reload
// when Halvorn reloads, and decides whether the window closes.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QDeadlineTimer>
#include <QTest>

#include <functional>
#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

constexpr int appBarHeight = 56;

// Waits until something covers `area`, then checks that the page shows
// through nowhere in it.
void verifyDrawnOver(QProcess &app, const QRect &area)
{
    QDeadlineTimer deadline(pageTimeoutMs);
    double showing = 1;
    while ((showing = pageBackgroundShare(grabWindow(app.processId()), area)) > 0.5) {
        QVERIFY2(app.state() == QProcess::Running, "the application ended");
        QVERIFY2(!deadline.hasExpired(), "nothing appeared over the page");
        QTest::qWait(200);
    }
    // A dialog that is still fading in is let to finish first.
    QTest::qWait(500);
    showing = pageBackgroundShare(grabWindow(app.processId()), area);
    QVERIFY2(showing == 0, qPrintable(u"the page shows through %1% of the dialog"_s.arg(showing * 100)));
}

void pressKeys(QProcess &app, const QList<QByteArray> &keys)
{
    for (const QByteArray &key : keys) {
        QVERIFY2(pressKey(app.processId(), key.constData()), key.constData());
        QTest::qWait(100);
    }
}

// Where a dialog in the middle of the window surely draws.
QRect middleOf(const QImage &window)
{
    return {window.width() / 2 - 60, window.height() / 2 - 12, 120, 24};
}

// Material's accent (the default pink) in a flat button's words and a
// focused text field's line.
bool isAccent(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) > 70 && qBlue(pixel) < 140;
}

// The dialog's white surface in the middle of the window, found from the
// outside in: nothing else is white under the modal scrim.
QRect dialogSurface(const QImage &window)
{
    const QRgb white = qRgb(255, 255, 255);
    const int y = window.height() / 2;
    int left = 0, right = window.width() - 1, top = 0, bottom = window.height() - 1;
    while (left < right && window.pixel(left, y) != white)
        ++left;
    while (right > left && window.pixel(right, y) != white)
        --right;
    const int x = left + 8; // past the rounded corner, short of the words
    while (top < bottom && window.pixel(x, top) != white)
        ++top;
    while (bottom > top && window.pixel(x, bottom) != white)
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class TstPageDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // One run serves every dialog: each leaves the page as it was.
        m_run.emplace(u"dialogs"_s, QStringList {devToolsEnvironment()});
        QTRY_COMPARE_WITH_TIMEOUT(m_run->server.reports(u"dialogs"_s).size(), 1, pageTimeoutMs);
    }

    void answeredByKeys_data()
    {
        QTest::addColumn<QPoint>("zone"); // where dialogs.html opens it
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QByteArray>>("keys");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QJsonValue>("answer");
        const QPoint alert {100, 20}, confirm {100, 70}, prompt {100, 120}, colour {100, 220}, field {400, 20};
        QTest::newRow("alert, Enter") << alert << u"left"_s << QList<QByteArray> {"Return"} << u"alert"_s
                                      << QJsonValue(u"closed"_s);
        QTest::newRow("alert, Esc") << alert << u"left"_s << QList<QByteArray> {"Escape"} << u"alert"_s
                                    << QJsonValue(u"closed"_s);
        QTest::newRow("confirm, Enter") << confirm << u"left"_s << QList<QByteArray> {"Return"} << u"confirm"_s
                                        << QJsonValue(true);
        QTest::newRow("confirm, Esc") << confirm << u"left"_s << QList<QByteArray> {"Escape"} << u"confirm"_s
                                      << QJsonValue(false);
        // Tab from OK goes round to Cancel, which Enter then presses.
        QTest::newRow("confirm, Tab to Cancel, Enter")
            << confirm << u"left"_s << QList<QByteArray> {"Tab", "Return"} << u"confirm"_s << QJsonValue(false);
        // Focus starts in the text field, its default text selected.
        QTest::newRow("prompt, typed, Enter") << prompt << u"left"_s << QList<QByteArray> {"a", "d", "a", "Return"}
                                              << u"prompt"_s << QJsonValue(u"ada"_s);
        QTest::newRow("prompt, Esc") << prompt << u"left"_s << QList<QByteArray> {"a", "Escape"} << u"prompt"_s
                                     << QJsonValue(QJsonValue::Null);
        QTest::newRow("colour, typed, Enter")
            << colour << u"left"_s << QList<QByteArray> {"1", "2", "3", "4", "5", "6", "Return"} << u"colour"_s
            << QJsonValue(u"#123456"_s);
        // Up from the first item goes round to the last, "Select all".
        QTest::newRow("text field menu, Select all")
            << field << u"right"_s << QList<QByteArray> {"Up", "Return"} << u"menu"_s << QJsonValue(u"some words"_s);
    }

    void answeredByKeys()
    {
        QFETCH(QPoint, zone);
        QFETCH(QString, button);
        QFETCH(QList<QByteArray>, keys);
        QFETCH(QString, dialog);
        QFETCH(QJsonValue, answer);
        const auto answers = [&] {
            QList<QJsonValue> answers;
            for (const QJsonObject &report : m_run->server.reports(u"dialogs"_s))
                if (report[u"dialog"] == dialog)
                    answers.append(report[u"answer"]);
            return answers;
        };
        const qsizetype before = answers().size();

        clickOnPage(zone, button);
        const QImage window = grabWindow(m_run->app.process().processId());
        QVERIFY(!window.isNull());
        // The menu opens where it was asked for; dialogs in the middle.
        const QRect area
            = button == u"right" ? QRect(zone.x() + 40, zone.y() + appBarHeight + 40, 120, 16) : middleOf(window);
        verifyDrawnOver(m_run->app.process(), area);
        pressKeys(m_run->app.process(), keys);

        QTRY_VERIFY_WITH_TIMEOUT(answers().size() > before, pageTimeoutMs);
        QCOMPARE(answers().constLast(), answer);
        // Answered, the dialog is gone.
        QTRY_COMPARE_WITH_TIMEOUT(pageBackgroundShare(grabWindow(m_run->app.process().processId()), area), 1.0, 5000);
    }

    // Laid out as Material does: the buttons at the right of the surface,
    // a prompt's field as wide as its words may be.
    void laidOutAcross_data()
    {
        QTest::addColumn<QPoint>("zone");
        QTest::addColumn<bool>("field");
        QTest::newRow("confirm") << QPoint(100, 70) << false;
        QTest::newRow("prompt") << QPoint(100, 120) << true;
    }

    void laidOutAcross()
    {
        QFETCH(QPoint, zone);
        QFETCH(bool, field);
        QProcess &app = m_run->app.process();
        clickOnPage(zone);
        const QRect area = middleOf(grabWindow(app.processId()));
        verifyDrawnOver(app, area);
        const QImage window = grabWindow(app.processId());
        const QRect surface = dialogSurface(window);
        QVERIFY2(surface.width() > 300 && surface.height() > 100,
            qPrintable(u"a surface of %1x%2 px"_s.arg(surface.width()).arg(surface.height())));
        int rightmostAccent = -1, longestAccentRun = 0;
        for (int y = surface.top(); y <= surface.bottom(); ++y) {
            int run = 0;
            for (int x = surface.left(); x <= surface.right(); ++x) {
                if (isAccent(window.pixel(x, y))) {
                    rightmostAccent = std::max(rightmostAccent, x);
                    longestAccentRun = std::max(longestAccentRun, ++run);
                } else {
                    run = 0;
                }
            }
        }
        if (field) {
            // The focused field's line, across all but the 24 px margins.
            QVERIFY2(longestAccentRun >= surface.width() - 48 - 4,
                qPrintable(u"the field is %1 px wide in a dialog of %2"_s.arg(longestAccentRun).arg(surface.width())));
        }
        // OK, the accent's button, ends 8 px from the edge; its word sits in
        // the middle of the button's 64 px (about 30 px from the edge).
        QVERIFY2(surface.right() - rightmostAccent < 48,
            qPrintable(u"OK ends %1 px short of the dialog's edge"_s.arg(surface.right() - rightmostAccent)));
        pressKeys(app, {"Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(pageBackgroundShare(grabWindow(app.processId()), area), 1.0, 5000);
    }

    void signIn_data()
    {
        QTest::addColumn<QList<QByteArray>>("keys");
        QTest::addColumn<QStringList>("signIns");
        // Cancelled first: once signed in, the engine signs in again by itself.
        QTest::newRow("Esc") << QList<QByteArray> {"Escape"} << QStringList {};
        QTest::newRow("typed, Enter") << QList<QByteArray> {"u", "Tab", "p", "w", "Return"} << QStringList {u"u:pw"_s};
    }

    // The server's sign-in for a frame of the page: the server gets what the
    // user typed, or nothing.
    void signIn()
    {
        QFETCH(QList<QByteArray>, keys);
        QFETCH(QStringList, signIns);
        const QStringList before = m_run->server.signIns();
        clickOnPage({100, 170});
        const QRect area = middleOf(grabWindow(m_run->app.process().processId()));
        verifyDrawnOver(m_run->app.process(), area);
        pressKeys(m_run->app.process(), keys);
        QTRY_COMPARE_WITH_TIMEOUT(pageBackgroundShare(grabWindow(m_run->app.process().processId()), area), 1.0, 5000);
        QTest::qWait(1000);
        QCOMPARE(m_run->server.signIns().mid(before.size()), signIns);
    }

    // A reload that Halvorn starts (F5, Ctrl+R, the menu's Reload) of a page
    // with unsaved work asks "Reload site?" rather than "Leave app?": the
    // prompt differs from the one about leaving, the same each way. Reload
    // there reloads.
    void reloadPrompt()
    {
        QProcess &app = m_run->app.process();
        const qsizetype armed = armedReports();
        clickOnPage({100, 270});
        QTRY_COMPARE_WITH_TIMEOUT(armedReports(), armed + 1, pageTimeoutMs);
        const QRect area = middleOf(grabWindow(app.processId()));
        const auto promptAfter = [&](const std::function<void()> &ask) {
            ask();
            verifyDrawnOver(app, area);
            const QImage window = grabWindow(app.processId());
            return window.copy(dialogSurface(window));
        };
        const auto keys = [&](QList<QByteArray> keys) { return [&app, keys] { pressKeys(app, keys); }; };

        // Leaving: the page goes elsewhere (once the script that asks has
        // returned: the prompt holds the page); Cancel keeps it.
        const QImage leaving = promptAfter([] { evaluateOnPage(u"setTimeout(() => location.href = '/elsewhere')"_s); });
        pressKeys(app, {"Escape"});
        const QList<QPair<QString, std::function<void()>>> reloads {{u"F5"_s, keys({"F5"})},
            {u"Ctrl+R"_s, keys({"Control+r"})},
            // The page's menu off the zones; Reload is its first row that
            // works on a page without history.
            {u"the menu's Reload"_s, [&app] {
                 clickOnPage({600, 400}, u"right"_s);
                 QTest::qWait(1000);
                 pressKeys(app, {"Return"});
             }}};
        std::optional<QImage> reloading;
        for (const auto &[way, ask] : reloads) {
            const QImage prompt = promptAfter(ask);
            QVERIFY2(prompt != leaving, qPrintable(way + u" asks as leaving does"_s));
            if (reloading)
                QVERIFY2(prompt == *reloading, qPrintable(way + u" asks otherwise than F5"_s));
            reloading = prompt;
            pressKeys(app, {"Escape"});
            QTRY_COMPARE_WITH_TIMEOUT(pageBackgroundShare(grabWindow(app.processId()), area), 1.0, 5000);
        }

        // Reload, the prompt's button, reloads the page.
        const qsizetype loads = m_run->server.reports(u"dialogs"_s).size();
        promptAfter(keys({"F5"}));
        pressKeys(app, {"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(m_run->server.reports(u"dialogs"_s).size() > loads, pageTimeoutMs);
        QVERIFY(m_run->server.reports(u"dialogs"_s).constLast()[u"ready"].toBool());
    }

    // Closing the window with unsaved work on the page: the leave prompt
    // appears, Cancel keeps the window open and Leave closes it. It ends
    // the run, so it comes last.
    void leavePrompt()
    {
        // Armed by this click, not by one before a reload.
        const qsizetype armed = armedReports();
        clickOnPage({100, 270});
        QTRY_COMPARE_WITH_TIMEOUT(armedReports(), armed + 1, pageTimeoutMs);
        QProcess &app = m_run->app.process();

        QVERIFY(requestWindowClose(app.processId()));
        const QRect area = middleOf(grabWindow(app.processId()));
        verifyDrawnOver(app, area);
        pressKeys(app, {"Escape"});
        // Past the time a page gets to answer, the window is still there.
        // (The process's state, not waitForFinished(), which is false for a
        // process that has ended already, as for one that runs on.)
        QTest::qWait(8000);
        QCOMPARE(app.state(), QProcess::Running);

        QVERIFY(requestWindowClose(app.processId()));
        verifyDrawnOver(app, area);
        pressKeys(app, {"Return"});
        QTRY_COMPARE_WITH_TIMEOUT(app.state(), QProcess::NotRunning, pageTimeoutMs);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

private:
    // How often the page said that leaving now asks first.
    qsizetype armedReports()
    {
        qsizetype armed = 0;
        for (const QJsonObject &report : m_run->server.reports(u"dialogs"_s))
            armed += report[u"answer"].toString() == u"armed" ? 1 : 0;
        return armed;
    }

    std::optional<PageRun> m_run;
};

QTEST_GUILESS_MAIN(TstPageDialogs)
#include "tst_pagedialogs.moc"
