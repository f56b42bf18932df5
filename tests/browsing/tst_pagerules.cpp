// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The view's rules that need no page: when a crashed page reloads by itself,
// when the window may close, and the zoom levels of the keys.

#include "browsing/closeconsent.h"
#include "browsing/crashrecovery.h"
#include "browsing/zoomsteps.h"

#include <QTest>

using namespace halvorn;
using namespace std::chrono_literals;

using Seconds = QList<int>;
using Outcomes = QList<bool>;

class TstQtWebEnginePageRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void crashReload_data()
    {
        QTest::addColumn<Seconds>("crashes"); // seconds since the start
        QTest::addColumn<Outcomes>("reloadsBySelf");
        QTest::newRow("first crash") << Seconds {0} << Outcomes {true};
        QTest::newRow("again at once") << Seconds {0, 2} << Outcomes {true, false};
        QTest::newRow("again just too soon") << Seconds {0, 29} << Outcomes {true, false};
        QTest::newRow("again long after") << Seconds {0, 30} << Outcomes {true, true};
        // Each crash counts, even one that waited for the user: a page that
        // keeps crashing every few seconds never reloads by itself again.
        QTest::newRow("crashing every 20 s") << Seconds {0, 20, 40, 60} << Outcomes {true, false, false, false};
        QTest::newRow("quiet, then crashing") << Seconds {0, 5, 100, 101} << Outcomes {true, false, true, false};
    }

    void crashReload()
    {
        QFETCH(Seconds, crashes);
        QFETCH(Outcomes, reloadsBySelf);
        CrashReloadRule rule;
        const CrashReloadRule::Clock::time_point start {};
        Outcomes outcomes;
        for (int second : crashes)
            outcomes.append(rule.crashed(start + std::chrono::seconds(second)));
        QCOMPARE(outcomes, reloadsBySelf);
    }

    void closeConsent_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("closes"); // whether a close attempt after them is accepted
        QTest::addColumn<bool>("asking"); // whether the page's answer is awaited
        // c: the window's close attempt, a: the page agrees, t: it timed out,
        // p: the leave prompt shows, l/s: the user leaves/stays.
        QTest::newRow("nothing yet") << "" << false << false;
        QTest::newRow("first attempt asks") << "c" << false << true;
        QTest::newRow("page agrees") << "ca" << true << false;
        QTest::newRow("page does not answer") << "ct" << true << false;
        QTest::newRow("repeated attempt keeps asking") << "cc" << false << true;
        QTest::newRow("user stays") << "cps" << false << false;
        QTest::newRow("stays, closes again: asked again") << "cpsc" << false << true;
        QTest::newRow("prompt has no time limit") << "cpt" << false << false;
        QTest::newRow("user leaves, page unloads") << "cpla" << true << false;
        QTest::newRow("user leaves, page hangs") << "cplt" << true << false;
        // A page that closes itself unasked keeps the window open.
        QTest::newRow("unasked agreement") << "a" << false << false;
        QTest::newRow("unasked prompt") << "p" << false << false;
    }

    void closeConsent()
    {
        QFETCH(QString, events);
        QFETCH(bool, closes);
        QFETCH(bool, asking);
        CloseConsent consent;
        for (QChar event : events) {
            switch (event.unicode()) {
            case 'c':
                consent.closeAttempted();
                break;
            case 'a':
                consent.pageAgreed();
                break;
            case 't':
                consent.pageTimedOut();
                break;
            case 'p':
                consent.leavePromptShown();
                break;
            case 'l':
                consent.leavePromptAnswered(true);
                break;
            case 's':
                consent.leavePromptAnswered(false);
                break;
            default:
                QFAIL("unknown event");
            }
        }
        QCOMPARE(consent.step() == CloseConsent::Step::Asking, asking);
        QCOMPARE(consent.closeAttempted(), closes);
    }

    // The window side: the page is asked once, and the window closes once
    // it agrees; without an answer it closes after the time limit.
    void closeConsentSignals()
    {
        QtWebEngineCloseConsent consent;
        int asked = 0, closed = 0;
        connect(&consent, &QtWebEngineCloseConsent::askPage, this, [&] { ++asked; });
        connect(&consent, &QtWebEngineCloseConsent::closeWindow, this, [&] { ++closed; });
        QVERIFY(!consent.closeAttempted());
        QVERIFY(!consent.closeAttempted());
        QCOMPARE(asked, 1);
        consent.leavePromptShown();
        consent.leavePromptAnswered(false);
        QTest::qWait(100);
        QCOMPARE(closed, 0);
        QVERIFY(!consent.closeAttempted());
        QCOMPARE(asked, 2);
        QTRY_COMPARE_WITH_TIMEOUT(closed, 1, 15000);
        QVERIFY(consent.closeAttempted());
    }

    void zoomSteps_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("default") << 1.0 << 1.1 << 0.9;
        QTest::newRow("a level, as the engine hands it back") << 1.0999999 << 1.25 << 1.0;
        QTest::newRow("between levels") << 1.3 << 1.5 << 1.25;
        QTest::newRow("thirds") << 0.5 << 2 / 3.0 << 1 / 3.0;
        QTest::newRow("largest") << 5.0 << 5.0 << 4.0;
        QTest::newRow("smallest") << 0.25 << 1 / 3.0 << 0.25;
    }

    void zoomSteps()
    {
        QFETCH(double, factor);
        QFETCH(double, in);
        QFETCH(double, out);
        QCOMPARE(QtWebEngineZoomSteps::zoomedIn(factor), in);
        QCOMPARE(QtWebEngineZoomSteps::zoomedOut(factor), out);
    }
};

QTEST_GUILESS_MAIN(TstQtWebEnginePageRules)
#include "tst_pagerules.moc"
