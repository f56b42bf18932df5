// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// When the load retries are due, event by event, without a timer.

#include "browsing/loadretry.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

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
        // n: a network failure, h: a proxy's 503, c: a certificate error,
        // R: Halvorn's retry starts loading, s: a load the user started,
        // k: a load succeeded, x: stopped, e/E: the engine's error page
        // starts/finishes loading.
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
        using Status = MainFrameLoad::Status;
        LoadRetrySchedule schedule;
        QList<int> seen;
        for (const QChar event : events) {
            MainFrameLoad load;
            switch (event.unicode()) {
            case 'n':
                load = {Status::failed, false, false, -102};
                break;
            case 'h':
                load = {Status::failed, false, true, 503};
                break;
            case 'c':
                load = {Status::failed, false, false, -202};
                break;
            case 'R':
                schedule.retrying();
                load = {Status::started};
                break;
            case 's':
                load = {Status::started};
                break;
            case 'k':
                load = {Status::succeeded};
                break;
            case 'x':
                load = {Status::stopped};
                break;
            case 'e':
                load = {Status::started, true};
                break;
            case 'E':
                load = {Status::succeeded, true};
                break;
            default:
                QFAIL("unknown event");
            }
            switch (schedule.follow(load)) {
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
};

QTEST_GUILESS_MAIN(TstLoadRetrySchedule)
#include "tst_loadretryschedule.moc"
