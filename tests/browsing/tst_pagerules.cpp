// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The view's rules that need no page: when a crashed page reloads by itself
// and when the crash page shows, which view shows a download and what its
// snackbar says, when the window may close and what the leave prompt asks,
// the zoom levels of the keys, what Esc ends and when the page takes the
// keyboard.

#include "browsing/closeconsent.h"
#include "browsing/crashrecovery.h"
#include "browsing/downloadmessage.h"
#include "browsing/downloadowner.h"
#include "browsing/escapekey.h"
#include "browsing/leaveprompt.h"
#include "browsing/pagefocus.h"
#include "browsing/zoomsteps.h"

#include <QSignalSpy>
#include <QTest>

using namespace halvorn;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

using Seconds = QList<int>;
using Outcomes = QList<bool>;

class TstPageRules : public QObject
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

    // The crash page over the view: r/w/n for a crash that reloads by
    // itself, one that waits for the user, a renderer that ended normally;
    // each at the second given. l: a page loaded.
    void crashPage_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("reactions");
        QTest::addColumn<bool>("showing");
        QTest::newRow("a crash reloads and shows until the page loads") << QStringList {u"c0"_s} << u"r"_s << true;
        QTest::newRow("the reload loads") << QStringList {u"c0"_s, u"l"_s} << u"r"_s << false;
        QTest::newRow("a normal end is no crash") << QStringList {u"n0"_s} << u"n"_s << false;
        QTest::newRow("crashing again soon waits for the user")
            << QStringList {u"c0"_s, u"l"_s, u"c5"_s} << u"rw"_s << true;
        QTest::newRow("the user's reload loads") << QStringList {u"c0"_s, u"c5"_s, u"l"_s} << u"rw"_s << false;
        QTest::newRow("a normal end leaves the crash page up") << QStringList {u"c0"_s, u"n1"_s} << u"rn"_s << true;
        QTest::newRow("long after, it reloads by itself again")
            << QStringList {u"c0"_s, u"l"_s, u"c40"_s} << u"rr"_s << true;
    }

    void crashPage()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, reactions);
        QFETCH(bool, showing);
        CrashRecovery recovery;
        QSignalSpy changes(&recovery, &CrashRecovery::showingChanged);
        const CrashReloadRule::Clock::time_point start {};
        QString seen;
        bool lastShowing = false;
        int expectedChanges = 0;
        for (const QString &event : events) {
            if (event == u"l") {
                recovery.pageLoaded();
            } else {
                const auto at = start + std::chrono::seconds(event.mid(1).toInt());
                switch (recovery.rendererEnded(event.startsWith(u'n'), at)) {
                case CrashRecovery::None:
                    seen += u'n';
                    break;
                case CrashRecovery::Reload:
                    seen += u'r';
                    break;
                case CrashRecovery::WaitForUser:
                    seen += u'w';
                    break;
                }
            }
            expectedChanges += recovery.showing() != lastShowing ? 1 : 0;
            lastShowing = recovery.showing();
        }
        QCOMPARE(seen, reactions);
        QCOMPARE(recovery.showing(), showing);
        QCOMPARE(changes.size(), expectedChanges);
    }

    // Which view's snackbar takes a download: its own view's, or, when that
    // view is gone, the views that take orphans.
    void downloadOwner_data()
    {
        QTest::addColumn<DownloadOwner::Source>("source");
        QTest::addColumn<bool>("takesOrphans");
        QTest::addColumn<bool>("takes");
        QTest::newRow("its own view") << DownloadOwner::ThisView << false << true;
        QTest::newRow("its own view, a window's") << DownloadOwner::ThisView << true << true;
        QTest::newRow("another view's") << DownloadOwner::OtherView << true << false;
        QTest::newRow("another view's, a popup") << DownloadOwner::OtherView << false << false;
        QTest::newRow("an orphan, to a window") << DownloadOwner::NoView << true << true;
        QTest::newRow("an orphan, not to a popup") << DownloadOwner::NoView << false << false;
    }

    void downloadOwner()
    {
        QFETCH(DownloadOwner::Source, source);
        QFETCH(bool, takesOrphans);
        QFETCH(bool, takes);
        QCOMPARE(DownloadOwner::takes(source, takesOrphans), takes);
    }

    // Where a download started, from the view the engine names: a popup
    // that closed as its download began leaves none.
    void downloadSource_data()
    {
        QTest::addColumn<int>("startedIn"); // 0: none, 1: the view that asks, 2: another
        QTest::addColumn<DownloadOwner::Source>("source");
        QTest::newRow("the view that asks") << 1 << DownloadOwner::ThisView;
        QTest::newRow("another view") << 2 << DownloadOwner::OtherView;
        QTest::newRow("a view that is gone") << 0 << DownloadOwner::NoView;
    }

    void downloadSource()
    {
        QFETCH(int, startedIn);
        QFETCH(DownloadOwner::Source, source);
        QObject asking, other;
        const QObject *views[] {nullptr, &asking, &other};
        QCOMPARE(DownloadOwner::sourceOf(views[startedIn], &asking), source);
    }

    void downloadMessage_data()
    {
        QTest::addColumn<DownloadMessage::Stage>("stage");
        QTest::addColumn<QString>("savedFile");
        QTest::addColumn<QString>("text");
        const QString pdf = u"/home/user/Downloads/Inbox.pdf"_s;
        QTest::newRow("nothing") << DownloadMessage::NoDownload << QString() << QString();
        QTest::newRow("a file saved from the page, by its name")
            << DownloadMessage::NoDownload << pdf << u"Saved Inbox.pdf"_s;
        // A download under way says only its name, whatever was saved before.
        QTest::newRow("running") << DownloadMessage::Running << pdf << u"report (1).csv"_s;
        QTest::newRow("saved") << DownloadMessage::Saved << QString() << u"report (1).csv downloaded"_s;
        QTest::newRow("cancelled") << DownloadMessage::Cancelled << QString() << u"report (1).csv cancelled"_s;
        QTest::newRow("failed, with the engine's reason")
            << DownloadMessage::Failed << QString() << u"Download failed: Network disconnected"_s;
    }

    void downloadMessage()
    {
        QFETCH(DownloadMessage::Stage, stage);
        QFETCH(QString, savedFile);
        QFETCH(QString, text);
        QCOMPARE(DownloadMessage::text(stage, u"report (1).csv"_s, u"Network disconnected"_s, savedFile), text);
    }

    void escapeKey_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("findBarOpen");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<EscapeKey::Ends>("ends");
        QTest::newRow("nothing: the page's key") << false << false << false << EscapeKey::Nothing;
        QTest::newRow("full screen") << true << false << false << EscapeKey::FullScreen;
        QTest::newRow("full screen before the find bar") << true << true << true << EscapeKey::FullScreen;
        QTest::newRow("the find bar") << false << true << false << EscapeKey::FindBar;
        QTest::newRow("the find bar before the load") << false << true << true << EscapeKey::FindBar;
        QTest::newRow("the load") << false << false << true << EscapeKey::Load;
    }

    void escapeKey()
    {
        QFETCH(bool, fullScreen);
        QFETCH(bool, findBarOpen);
        QFETCH(bool, loading);
        QFETCH(EscapeKey::Ends, ends);
        QCOMPARE(EscapeKey::ends(fullScreen, findBarOpen, loading), ends);
    }

    void pageFocus_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("holder"); // none, content, overlay, dialog or page
        QTest::addColumn<bool>("holderVisible");
        QTest::addColumn<bool>("takes");
        QTest::newRow("nothing has it") << true << u"none"_s << false << true;
        QTest::newRow("the window's own content") << true << u"content"_s << true << true;
        QTest::newRow("the popups' overlay") << true << u"overlay"_s << true << true;
        QTest::newRow("a dialog that closed") << true << u"dialog"_s << false << true;
        QTest::newRow("a dialog that shows keeps it") << true << u"dialog"_s << true << false;
        QTest::newRow("the page has it already") << true << u"page"_s << true << false;
        // Taking it in a window in the background would take it from nobody.
        QTest::newRow("an inactive window") << false << u"none"_s << false << false;
        QTest::newRow("an inactive window's content") << false << u"content"_s << true << false;
    }

    void pageFocus()
    {
        QFETCH(bool, active);
        QFETCH(QString, holder);
        QFETCH(bool, holderVisible);
        QFETCH(bool, takes);
        QObject content, overlay, dialog, page;
        const QHash<QString, const QObject *> items {{u"none"_s, nullptr}, {u"content"_s, &content},
            {u"overlay"_s, &overlay}, {u"dialog"_s, &dialog}, {u"page"_s, &page}};
        QVERIFY(items.contains(holder));
        QCOMPARE(PageFocus::takesFreeFocus(active, items.value(holder), holderVisible, &content, &overlay), takes);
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
        CloseConsentWatch consent;
        int asked = 0, closed = 0;
        connect(&consent, &CloseConsentWatch::askPage, this, [&] { ++asked; });
        connect(&consent, &CloseConsentWatch::closeWindow, this, [&] { ++closed; });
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

    // What each leave prompt asks, after r: Halvorn starts a reload (its
    // keys, its menu), l: a load starts, c: the window starts closing,
    // p: the page's prompt shows.
    void leavePrompt_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QStringList>("prompts"); // each prompt's title and button
        const QString leave = u"Leave app? / Leave"_s, reload = u"Reload site? / Reload"_s;
        QTest::newRow("leaving: the page navigates, or the window closes") << u"p"_s << QStringList {leave};
        QTest::newRow("Halvorn's reload") << u"rp"_s << QStringList {reload};
        QTest::newRow("cancelled, the next prompt is about leaving again") << u"rpp"_s << QStringList {reload, leave};
        QTest::newRow("reloaded without a prompt, then leaving") << u"rlp"_s << QStringList {leave};
        QTest::newRow("the window closes after a reload was asked") << u"rcp"_s << QStringList {leave};
        QTest::newRow("reloads, one after another") << u"rprp"_s << QStringList {reload, reload};
        QTest::newRow("a reload after leaving was asked") << u"prp"_s << QStringList {leave, reload};
    }

    void leavePrompt()
    {
        QFETCH(QString, events);
        QFETCH(QStringList, prompts);
        LeavePrompt prompt;
        QStringList shown;
        for (QChar event : events) {
            switch (event.unicode()) {
            case 'r':
                prompt.reloadStarted();
                break;
            case 'l':
                prompt.loadStarted();
                break;
            case 'c':
                prompt.closeStarted();
                break;
            case 'p':
                prompt.promptShown();
                shown.append(prompt.title() + u" / "_s + prompt.acceptText());
                break;
            default:
                QFAIL("unknown event");
            }
        }
        QCOMPARE(shown, prompts);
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
        QCOMPARE(ZoomSteps::zoomedIn(factor), in);
        QCOMPARE(ZoomSteps::zoomedOut(factor), out);
    }
};

QTEST_GUILESS_MAIN(TstPageRules)
#include "tst_pagerules.moc"
