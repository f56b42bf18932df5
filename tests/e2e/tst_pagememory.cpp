// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// A page that keeps making elements and dropping them: its renderer's memory
// stays bounded while the page runs, whichever engine runs it (one engine
// collects a page's garbage only when Halvorn tells it to), and so does a
// frame of another site, in a renderer of its own.

#include "e2e/support/e2e.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

// What the renderers hold, shared pages counted in part.
qint64 renderersMemory(const AppRun &app)
{
    qint64 total = 0;
    for (qint64 pid : app.rendererProcesses()) {
        QFile rollup(u"/proc/%1/smaps_rollup"_s.arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Pss:"))
                total += line.mid(4).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return total;
}

int batchesMade(TestServer &server)
{
    const QList<QJsonObject> reports = server.reports(u"garbage"_s);
    return reports.isEmpty() ? 0 : reports.last()[u"batches"].toInt();
}

} // namespace

class TstPageMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void droppedElementsAreCollected_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("in the page") << u"garbage"_s;
        QTest::newRow("in a frame of another site") << u"garbage-in-frame-of-other-site"_s;
    }

    // garbage.html drops some 15 MiB a second; left to grow, the renderer
    // would hold 450 MiB more after the half minute.
    void droppedElementsAreCollected()
    {
        QFETCH(QString, page);
        PageRun run(page);
        QTRY_VERIFY_WITH_TIMEOUT(batchesMade(run.server) > 0, pageTimeoutMs);
        QTest::qWait(5000);

        const qint64 start = renderersMemory(run.app);
        QVERIFY(start > 0);
        const int batchesAtStart = batchesMade(run.server);
        qint64 highest = start;
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 30000) {
            QTest::qWait(1000);
            highest = std::max(highest, renderersMemory(run.app));
        }

        const int batches = batchesMade(run.server) - batchesAtStart;
        qInfo(
            "renderers: %lld MiB, at most %lld MiB in 30 s; %d batches", start / mebibyte, highest / mebibyte, batches);
        // The page ran at full pace, near ten batches a second, all along.
        QVERIFY2(batches >= 200, qPrintable(u"%1 batches in 30 s"_s.arg(batches)));
        QVERIFY2(highest - start < 192 * mebibyte,
            qPrintable(u"the renderers grew from %1 to %2 MiB"_s.arg(start / mebibyte).arg(highest / mebibyte)));
    }
};

QTEST_GUILESS_MAIN(TstPageMemory)
#include "tst_pagememory.moc"
