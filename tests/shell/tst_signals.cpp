// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/signals.h"

#include <QTest>

#include <csignal>

using namespace halvorn;

namespace {

bool hasDefaultAction(int signal)
{
    struct sigaction current
    {
    };
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

} // namespace

class TstSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // As from a terminal, whatever the test run inherited.
    void init()
    {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(signal, SIG_DFL);
    }

    void stopSignals_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    // Stops once, on the event loop; the next signal would end the process
    // at once, so it is not raised here.
    void stopSignals()
    {
        QFETCH(int, signal);
        int stops = 0;
        StopSignals stopSignals([&stops] { ++stops; });
        QVERIFY(!hasDefaultAction(signal));
        QCOMPARE(std::raise(signal), 0);
        QCOMPARE(stops, 0); // nothing but a write in the handler
        QTRY_COMPARE(stops, 1);
        QVERIFY(hasDefaultAction(signal));
    }

    // nohup and background jobs: the caller asked for the signal to be ignored.
    void signalIgnoredAtStartStaysIgnored()
    {
        std::signal(SIGHUP, SIG_IGN);
        int stops = 0;
        {
            StopSignals stopSignals([&stops] { ++stops; });
            QCOMPARE(std::raise(SIGHUP), 0);
            QTest::qWait(200);
        }
        QCOMPARE(stops, 0);
    }
};

QTEST_GUILESS_MAIN(TstSignals)
#include "tst_signals.moc"
