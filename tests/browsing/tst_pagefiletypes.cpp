// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// The name filters of a page's file dialog, from the file types the page
// accepts: extensions as they are, MIME types through the system's MIME
// database, whole or by kind.

#include "browsing/pagefiletypes.h"

#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks that a page's accepted types become either no filters at all or exactly two, the accepted
// files and then all files. The patterns are tested by what must and must not be among them, not
// as an exact list, because the system's MIME database may know more patterns for a type.
class TstPageFileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameFilters_data()
    {
        // An empty "included" column means that no filters are expected; "excluded" is then not
        // looked at.
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QStringList>("included");
        QTest::addColumn<QStringList>("excluded");

        QTest::newRow("anything") << QStringList() << QStringList() << QStringList();
        QTest::newRow("extensions") << QStringList {u".txt"_s, u".md"_s} << QStringList {u"*.txt"_s, u"*.md"_s}
                                    << QStringList {u"*.png"_s};
        // Excluding "*.jpg" shows that a single type is not widened to its whole kind.
        QTest::newRow("MIME type") << QStringList {u"image/png"_s} << QStringList {u"*.png"_s}
                                   << QStringList {u"*.jpg"_s};
        QTest::newRow("MIME types of a kind")
            << QStringList {u"image/*"_s} << QStringList {u"*.png"_s, u"*.jpg"_s, u"*.gif"_s}
            << QStringList {u"*.txt"_s, u"*.pdf"_s};
        // "*.txt" comes from both; the filter names it once.
        QTest::newRow("extensions and MIME types together")
            << QStringList {u".txt"_s, u".pdf"_s, u"text/plain"_s} << QStringList {u"*.pdf"_s, u"*.txt"_s}
            << QStringList {u"*.png"_s};
        // A kind that matches nothing gives no filters, rather than an accepted-files filter
        // without patterns.
        QTest::newRow("kind of no known type") << QStringList {u"nothing/*"_s} << QStringList() << QStringList();
        QTest::newRow("any type") << QStringList {u"*/*"_s} << QStringList() << QStringList();
        QTest::newRow("unknown MIME type")
            << QStringList {u"application/x-halvorn-none"_s} << QStringList() << QStringList();
    }

    void nameFilters()
    {
        QFETCH(QStringList, accepted);
        QFETCH(QStringList, included);
        QFETCH(QStringList, excluded);
        const QStringList filters = PageFileTypes::nameFilters(accepted);
        if (included.isEmpty()) {
            QCOMPARE(filters, QStringList());
            return;
        }
        // QCOMPARE leaves the function when it fails, so the first() and last() below are reached
        // only with two filters.
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters.last(), u"All files (*)"_s);
        const QString &first = filters.first();
        QVERIFY2(first.startsWith(u"Accepted files (") && first.endsWith(u')'), qPrintable(first));
        // 16 is the length of "Accepted files (", whose presence was just checked. "Accepted files
        // (*.txt *.md)" is cut to "*.txt *.md" and split into two patterns.
        const QStringList patterns = first.sliced(16).chopped(1).split(u' ');
        QCOMPARE(QSet<QString>(patterns.begin(), patterns.end()).size(), patterns.size()); // each once
        // Patterns beyond the listed ones are allowed, as long as none of them is excluded.
        for (const QString &pattern : included)
            QVERIFY2(patterns.contains(pattern), qPrintable(pattern + u" missing from " + first));
        for (const QString &pattern : excluded)
            QVERIFY2(!patterns.contains(pattern), qPrintable(pattern + u" in " + first));
    }
};

QTEST_GUILESS_MAIN(TstPageFileTypes)
#include "tst_pagefiletypes.moc"
