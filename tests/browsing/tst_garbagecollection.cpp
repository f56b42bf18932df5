// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// When a page is told to collect its garbage, reading by reading of its
// renderer's memory; and which renderers collect when frames of other sites
// run in renderers of their own.

#include "browsing/garbagecollection.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

class TstGarbageCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each reading is "renderer:MiB", or "renderer:MiB:seconds" with the CPU
    // time the renderer has used (0 when not given); `collects` has one
    // letter a reading, C where the page collects, . where it does not.
    void schedule_data()
    {
        QTest::addColumn<QString>("readings");
        QTest::addColumn<QString>("collects");

        QTest::newRow("the first reading never collects, however big") << u"1:4000"_s << u"."_s;
        QTest::newRow("growth under 64 MiB waits") << u"1:200 1:230 1:263"_s << u"..."_s;
        QTest::newRow("64 MiB over the low collects") << u"1:200 1:230 1:264"_s << u"..C"_s;
        QTest::newRow("a big renderer's step is a quarter of its low") << u"1:800 1:990 1:999 1:1000"_s << u"...C"_s;
        QTest::newRow("the reading after a collection is the new low, however high")
            << u"1:200 1:300 1:350 1:400 1:438"_s << u".C..C"_s;
        QTest::newRow("memory that is freed lowers the low") << u"1:300 1:200 1:250 1:264"_s << u"...C"_s;
        QTest::newRow("a steady page never collects") << u"1:300 1:330 1:310 1:340 1:320 1:350"_s << u"......"_s;
        QTest::newRow("a new renderer starts over") << u"1:200 2:500 2:600 2:625 3:900"_s << u"...C."_s;
        QTest::newRow("2 s of the renderer's time collects, whatever its memory")
            << u"1:200:0 1:200:1 1:200:1.9 1:200:2 1:150:3 1:150:3.9 1:150:4"_s << u"...C..C"_s;
        QTest::newRow("a collection for growth restarts the time")
            << u"1:200:0 1:230:1.5 1:264:1.5 1:264:3 1:264:3.5"_s << u"..C.C"_s;
        QTest::newRow("time counts from a new renderer's first reading")
            << u"1:200:0 1:200:1.5 2:200:9 2:200:10.9 2:200:11"_s << u"....C"_s;
        QTest::newRow("growth from a new renderer's first reading") << u"1:200 1:250 2:250 2:300 2:314"_s << u"....C"_s;
    }

    void schedule()
    {
        QFETCH(QString, readings);
        QFETCH(QString, collects);

        const QStringList steps = readings.split(u' ');
        QCOMPARE(steps.size(), collects.size());
        CollectionSchedule schedule;
        QString seen;
        for (const QString &step : steps) {
            const QStringList parts = step.split(u':');
            const RendererReading reading {parts.at(0).toLongLong(), parts.at(1).toLongLong() * 1024 * 1024,
                std::chrono::milliseconds(qRound64(parts.value(2, u"0"_s).toDouble() * 1000))};
            seen += schedule.shouldCollect(reading) ? u'C' : u'.';
        }
        QCOMPARE(seen, collects);
    }

    // Checks are separated by spaces, readings in a check by commas, each
    // "renderer:MiB:seconds", with "p" after the renderer when it runs a
    // view's page. Each check's outcome in `due`: the pages that collect,
    // then F when the frames of other sites do, or "." for none.
    void renderers_data()
    {
        QTest::addColumn<QString>("checks");
        QTest::addColumn<QString>("due");

        QTest::newRow("a page on its own schedule") << u"1p:200:0 1p:200:1 1p:200:2"_s << u". . 1"_s;
        QTest::newRow("two pages apart") << u"1p:200:0,2p:200:0 1p:200:2,2p:200:1 1p:200:3,2p:200:2"_s << u". 1 2"_s;
        QTest::newRow("a renderer without a page: the frames of other sites")
            << u"1p:200:0,2:100:0 1p:200:1,2:100:2 1p:200:1.5,2:300:2 1p:200:1.5,2:375:2"_s << u". F . F"_s;
        QTest::newRow("frame renderers collect together")
            << u"2:100:0,3:100:0 2:100:2,3:100:1.5 2:100:3,3:100:3 2:100:4,3:100:3.5"_s << u". F . F"_s;
        QTest::newRow("a page and frames at once") << u"1p:200:0,2:100:0 1p:200:2,2:100:2"_s << u". 1F"_s;
        QTest::newRow("a renderer gone and back starts over")
            << u"2:100:0 2:100:1.5 3:100:9 2:100:9 2:100:10.9 2:100:11"_s << u". . . . . F"_s;
        QTest::newRow("a page's renderer left to frames keeps its schedule")
            << u"1p:200:0 1:200:1 1:200:2"_s << u". . F"_s;
    }

    void renderers()
    {
        QFETCH(QString, checks);
        QFETCH(QString, due);

        RendererCollections collections;
        QStringList seen;
        for (const QString &check : checks.split(u' ')) {
            QList<RendererReading> readings;
            QList<qint64> pages;
            for (const QString &reading : check.split(u',')) {
                QStringList parts = reading.split(u':');
                if (parts.first().endsWith(u'p')) {
                    parts.first().chop(1);
                    pages.append(parts.first().toLongLong());
                }
                readings.append({parts.at(0).toLongLong(), parts.at(1).toLongLong() * 1024 * 1024,
                    std::chrono::milliseconds(qRound64(parts.at(2).toDouble() * 1000))});
            }
            const RendererCollections::Due now = collections.check(readings, pages);
            QString outcome;
            for (qint64 page : now.pages)
                outcome += QString::number(page);
            if (now.otherSitesFrames)
                outcome += u'F';
            seen.append(outcome.isEmpty() ? u"."_s : outcome);
        }
        QCOMPARE(seen.join(u' '), due);
    }
};

QTEST_GUILESS_MAIN(TstGarbageCollection)
#include "tst_garbagecollection.moc"
