// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/loadretry.h"

#include <QNetworkInformation>
#include <QSignalSpy>
#include <QTest>

using namespace halvorn;
using namespace std::chrono_literals;

// Checks which failed loads count as network failures, how long each retry waits, and when
// LoadRetry starts to follow the network. The first two call functions of loadretry directly; the
// last needs a real LoadRetry and a running event loop. QNetworkInformation has one instance for
// the whole process, so that last test holds only while nothing run earlier has loaded it.
class TstLoadRetry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whichFailuresAreRetried_data()
    {
        QTest::addColumn<bool>("httpStatus");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<bool>("retried");

        // The flag says how to read the code: false for the engine's negative error codes, true
        // for an HTTP status.
        QTest::newRow("connection refused") << false << -102 << true;
        QTest::newRow("connection reset") << false << -101 << true;
        QTest::newRow("name not resolved") << false << -105 << true;
        QTest::newRow("internet disconnected") << false << -106 << true;
        QTest::newRow("connection timed out") << false << -118 << true;
        QTest::newRow("proxy connection failed") << false << -130 << true;
        QTest::newRow("network changed") << false << -21 << true;
        QTest::newRow("proxy's 502") << true << 502 << true;
        QTest::newRow("proxy's 504") << true << 504 << true;
        QTest::newRow("404") << true << 404 << false;
        // A status from 500 up is not enough: 502 and 504 above are retried, this one is not.
        QTest::newRow("500 from the service") << true << 500 << false;
        QTest::newRow("authority invalid") << false << -202 << false;
        QTest::newRow("common name invalid") << false << -200 << false;
        QTest::newRow("aborted by the user") << false << -3 << false;
        QTest::newRow("unknown URL scheme") << false << -302 << false;
    }

    void whichFailuresAreRetried()
    {
        QFETCH(bool, httpStatus);
        QFETCH(int, errorCode);
        QFETCH(bool, retried);
        QCOMPARE(loadretry::isNetworkFailure(httpStatus, errorCode), retried);
    }

    void delaysGrowToThirtySeconds()
    {
        QList<std::chrono::milliseconds> delays;
        for (int retry = 1; retry <= 8; ++retry)
            delays.append(loadretry::delayBefore(retry));
        // The wait doubles up to 16 s; the sixth would be 32 s and is cut to 30. The parentheses
        // keep the macro from splitting the list at its commas.
        QCOMPARE(delays, (QList<std::chrono::milliseconds> {1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s}));
        // Doubling 999 times without a limit would overflow, so the cap must hold for high counts
        // too.
        QCOMPARE(loadretry::delayBefore(1000), 30s);
    }

    // The network's state is followed from the first failed load on: made
    // with the view, its backend held up the start page. A failure still
    // schedules its retry, at once.
    void followsTheNetworkOnceALoadFails()
    {
        if (QNetworkInformation::availableBackends().isEmpty())
            QSKIP("no network information backend is installed here");
        LoadRetry retry;
        retry.follow({MainFrameLoad::Status::started});
        retry.follow({MainFrameLoad::Status::succeeded});
        QVERIFY(!QNetworkInformation::instance());

        QSignalSpy reloads(&retry, &LoadRetry::reloadRequested);
        retry.follow({MainFrameLoad::Status::started});
        retry.follow({MainFrameLoad::Status::failed, true, false, -102});
        QVERIFY(QNetworkInformation::instance());
        // wait() counts only signals that arrive while it runs, so the reload has to come from the
        // event loop. The first retry is due after 1 s, well within the 3 s.
        QVERIFY(reloads.wait(3000));
    }
};

QTEST_GUILESS_MAIN(TstLoadRetry)
#include "tst_loadretry.moc"
