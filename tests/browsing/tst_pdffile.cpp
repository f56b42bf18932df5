// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/pdffile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks how a PDF's file name is proposed from a page title, and how a typed name becomes a path
// in a chosen folder. Qt Test runs each test once per row of the _data function named after it.
// The first test needs a real folder, since files already there change the proposal; the second
// only compares strings, so its folder is never created.
class TstPdfFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suggestedName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        QTest::newRow("title") << u"Monthly report"_s << none << u"Monthly report.pdf"_s;
        QTest::newRow("no title") << QString() << none << u"page.pdf"_s;
        QTest::newRow("only refused characters") << u"//??"_s << none << u"page.pdf"_s;
        // A run of refused characters becomes one space: the ?" between e and f leaves "e f".
        QTest::newRow("separators and controls")
            << u"a/b\\c:d*e?\"f<g>h|i\tj\nk"_s << none << u"a b c d e f g h i j k.pdf"_s;
        // Only the slashes go; the dots stay as ordinary characters of a single file name.
        QTest::newRow("parent folder") << u"../../secret"_s << none << u".. .. secret.pdf"_s;
        QTest::newRow("ends in .pdf") << u"scan.pdf"_s << none << u"scan.pdf"_s;
        QTest::newRow("taken") << u"Report"_s << QStringList {u"Report.pdf"_s} << u"Report (1).pdf"_s;
    }

    void suggestedName()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString &name : existing) {
            QFile file(folder.filePath(name));
            // Opening for writing creates the file; its name alone matters, so it stays empty.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(PdfFile::suggestedName(QUrl::fromLocalFile(folder.path()), title), expected);
    }

    void path_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // in the folder; empty for none
        QTest::newRow("adds .pdf") << u"notes"_s << u"notes.pdf"_s;
        QTest::newRow("keeps .pdf") << u"notes.pdf"_s << u"notes.pdf"_s;
        QTest::newRow("keeps .PDF") << u"NOTES.PDF"_s << u"NOTES.PDF"_s;
        QTest::newRow("other suffix") << u"notes.txt"_s << u"notes.txt.pdf"_s;
        QTest::newRow("spaces around") << u"  notes  "_s << u"notes.pdf"_s;
        // The folders are dropped first, then .pdf is added, because .bashrc does not end in it.
        QTest::newRow("a path keeps its last part") << u"../../.bashrc"_s << u".bashrc.pdf"_s;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank") << u"   "_s << QString();
        // Nothing follows the last slash, so no name is left and the result is empty.
        QTest::newRow("ends with a slash") << u"notes/"_s << QString();
        QTest::newRow("dot dot") << u".."_s << QString();
    }

    void path()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString folder = u"/home/someone/Documents"_s;
        QCOMPARE(PdfFile::path(QUrl::fromLocalFile(folder), name),
            expected.isEmpty() ? QString() : folder + u'/' + expected);
    }
};

QTEST_GUILESS_MAIN(TstPdfFile)
#include "tst_pdffile.moc"
