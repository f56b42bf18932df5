// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// When the load retries are due, and which notice covers the engine's page
// about a failure, event by event, without a timer.

#include "browsing/loadretry.h"

#include <QTest>

#include <optional>

using namespace halvorn;
using namespace Qt::StringLiterals;

namespace {

// n: a network failure, h: a proxy's 503, c: a certificate error, f: the
// service's 404, R: Halvorn's retry starts loading, s: a load the user
// started, k: a load succeeded, x: stopped, e/E: the engine's error page
// starts/finishes loading.
std::optional<MainFrameLoad> loadOf(QChar event)
{
    using Status = MainFrameLoad::Status;
    switch (event.unicode()) {
    case 'n':
        return MainFrameLoad {Status::failed, false, false, -102};
    case 'h':
        return MainFrameLoad {Status::failed, false, true, 503};
    case 'c':
        return MainFrameLoad {Status::failed, false, false, -202};
    case 'f':
        return MainFrameLoad {Status::failed, false, true, 404};
    case 'R':
    case 's':
        return MainFrameLoad {Status::started};
    case 'k':
        return MainFrameLoad {Status::succeeded};
    case 'x':
        return MainFrameLoad {Status::stopped};
    case 'e':
        return MainFrameLoad {Status::started, true};
    case 'E':
        return MainFrameLoad {Status::succeeded, true};
    }
    return std::nullopt;
}

} // namespace

class TstLoadRetrySchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each event's effect on the retry timer: -1 unchanged, 0 stopped, n > 0
    // started for n seconds.
    void schedule_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QList<int>>("timer");
        // The events are loadOf()'s.
        QTest::newRow("retries grow") << u"nRnRnRn"_s << QList {1, -1, 2, -1, 4, -1, 8};
        QTest::newRow("a retry succeeds") << u"nRk"_s << QList {1, -1, 0};
        QTest::newRow("the user reloads while it waits, then fails again") << u"nRnsn"_s << QList {1, -1, 2, 0, 1};
        QTest::newRow("the user stops it") << u"nx"_s << QList {1, 0};
        QTest::newRow("a certificate error is never retried") << u"c"_s << QList {0};
        QTest::newRow("a certificate error ends the retries") << u"nRcn"_s << QList {1, -1, 0, 1};
        QTest::newRow("a proxy's 503") << u"hRh"_s << QList {1, -1, 2};
        QTest::newRow("the error page leaves the wait alone") << u"neE"_s << QList {1, -1, -1};
    }

    void schedule()
    {
        QFETCH(QString, events);
        QFETCH(QList<int>, timer);
        LoadRetrySchedule schedule;
        QList<int> seen;
        for (const QChar event : events) {
            if (event == u'R')
                schedule.retrying();
            const std::optional<MainFrameLoad> load = loadOf(event);
            QVERIFY2(load, "unknown event");
            switch (schedule.follow(*load)) {
            case LoadRetrySchedule::Timer::unchanged:
                seen.append(-1);
                break;
            case LoadRetrySchedule::Timer::stop:
                seen.append(0);
                break;
            case LoadRetrySchedule::Timer::start:
                seen.append(int(std::chrono::duration_cast<std::chrono::seconds>(schedule.delay()).count()));
                break;
            }
        }
        QCOMPARE(seen, timer);
    }

    // The notice after each event: - none, c the certificate's, n the
    // network's.
    void notice_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("notices");
        QTest::newRow("a certificate error") << u"c"_s << u"c"_s;
        QTest::newRow("a network failure") << u"n"_s << u"n"_s;
        QTest::newRow("a proxy's 503 is the network's") << u"h"_s << u"n"_s;
        QTest::newRow("the service's own error keeps the engine's page") << u"f"_s << u"-"_s;
        // The retries' loads keep it up: no flicker at every retry.
        QTest::newRow("up through the retries until one loads") << u"nReERnRk"_s << u"nnnnnnn-"_s;
        QTest::newRow("the engine's error page keeps it") << u"neE"_s << u"nnn"_s;
        QTest::newRow("the user's load fails otherwise") << u"nsc"_s << u"nnc"_s;
        QTest::newRow("the user stops the retries") << u"nx"_s << u"nn"_s;
        QTest::newRow("a failure after the notice's own") << u"nsf"_s << u"nn-"_s;
        QTest::newRow("a page loads") << u"csk"_s << u"cc-"_s;
    }

    void notice()
    {
        QFETCH(QString, events);
        QFETCH(QString, notices);
        LoadFailurePage page;
        const LoadFailureNotice certificate = LoadFailurePage::noticeFor(false, -202);
        const LoadFailureNotice network = LoadFailurePage::noticeFor(false, -102);
        QString seen;
        for (const QChar event : events) {
            const std::optional<MainFrameLoad> load = loadOf(event);
            QVERIFY2(load, "unknown event");
            const LoadFailureNotice before = page.notice();
            const bool changed = page.follow(*load);
            QCOMPARE(changed, page.notice() != before);
            seen += page.notice() == certificate ? u'c' : page.notice() == network ? u'n' : u'-';
            QCOMPARE(page.notice().title.isEmpty(), seen.endsWith(u'-'));
        }
        QCOMPARE(seen, notices);
    }

    // What the notices say: plainly why, and that nothing more is to be
    // done, rather than the engine's "might be temporarily down".
    void noticeWords_data()
    {
        QTest::addColumn<bool>("httpStatus");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QStringList>("says");
        const QStringList certificate {u"not private"_s, u"certificate could not be trusted"_s};
        const QStringList network {u"cannot be reached"_s, u"tries again by itself"_s};
        QTest::newRow("authority invalid") << false << -202 << certificate;
        QTest::newRow("common name invalid") << false << -200 << certificate;
        QTest::newRow("certificate revoked") << false << -206 << certificate;
        QTest::newRow("connection refused") << false << -102 << network;
        QTest::newRow("internet disconnected") << false << -106 << network;
        QTest::newRow("name not resolved") << false << -105 << network;
        QTest::newRow("proxy's 504") << true << 504 << network;
        QTest::newRow("unknown URL scheme") << false << -302 << QStringList {};
        QTest::newRow("the service's 500") << true << 500 << QStringList {};
    }

    void noticeWords()
    {
        QFETCH(bool, httpStatus);
        QFETCH(int, errorCode);
        QFETCH(QStringList, says);
        const LoadFailureNotice notice = LoadFailurePage::noticeFor(httpStatus, errorCode);
        QCOMPARE(notice.title.isEmpty(), says.isEmpty());
        const QString said = notice.title + u' ' + notice.text;
        for (const QString &words : says)
            QVERIFY2(said.contains(words), qPrintable(said));
        // Nothing offers to go on to a site whose certificate was refused.
        QVERIFY(!notice.text.contains(u"proceed"_s, Qt::CaseInsensitive));
    }
};

QTEST_GUILESS_MAIN(TstLoadRetrySchedule)
#include "tst_loadretryschedule.moc"
