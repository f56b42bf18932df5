// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/downloadname.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks how freeDownloadName() turns a suggested name into one that is free both in the folder
// and among the downloads still running. freeName() builds every case in a fresh temporary folder:
// `existing` is created on disk, while `reserved` is only passed along as paths. The result is
// compared as a bare name without its folder. A separate test covers a symbolic link that points
// at nothing.
class TstDownloadName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freeName_data()
    {
        QTest::addColumn<QStringList>("existing"); // in the folder already; "name/" is a folder
        QTest::addColumn<QStringList>("reserved"); // running downloads not on disk yet
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("expected");
        const QStringList none;
        QTest::newRow("free") << none << none << u"report.pdf"_s << u"report.pdf"_s;
        QTest::newRow("taken") << QStringList {u"report.pdf"_s} << none << u"report.pdf"_s << u"report (1).pdf"_s;
        QTest::newRow("taken twice") << QStringList {u"report.pdf"_s, u"report (1).pdf"_s} << none << u"report.pdf"_s
                                     << u"report (2).pdf"_s;
        // The lowest free number wins, not the one after the highest: (2) is taken but (1) is not.
        QTest::newRow("a gap is filled") << QStringList {u"report.pdf"_s, u"report (2).pdf"_s} << none
                                         << u"report.pdf"_s << u"report (1).pdf"_s;
        QTest::newRow("taken by a running download")
            << none << QStringList {u"report.pdf"_s} << u"report.pdf"_s << u"report (1).pdf"_s;
        QTest::newRow("taken by a folder")
            << QStringList {u"report.pdf/"_s} << none << u"report.pdf"_s << u"report (1).pdf"_s;
        // The number goes before the whole of ".tar.gz"; splitting at the last dot would give
        // "backup.tar (1).gz".
        QTest::newRow("double suffix") << QStringList {u"backup.tar.gz"_s} << none << u"backup.tar.gz"_s
                                       << u"backup (1).tar.gz"_s;
        QTest::newRow("unknown suffix") << QStringList {u"data.qqq"_s} << none << u"data.qqq"_s << u"data (1).qqq"_s;
        QTest::newRow("no suffix") << QStringList {u"README"_s} << none << u"README"_s << u"README (1)"_s;
        // A leading dot starts no suffix, so the number goes at the end.
        QTest::newRow("dot file") << QStringList {u".profile"_s} << none << u".profile"_s << u".profile (1)"_s;
        // Of the three dots only the last starts the suffix.
        QTest::newRow("dots in the name")
            << QStringList {u"v1.2.notes.txt"_s} << none << u"v1.2.notes.txt"_s << u"v1.2.notes (1).txt"_s;
        QTest::newRow("empty") << none << none << QString() << u"download"_s;
        // Directories are dropped, so a suggested name cannot lead out of the download folder.
        QTest::newRow("a path keeps its last part") << none << none << u"../../.bashrc"_s << u".bashrc"_s;
        // The last part here is no file name, so the same fallback applies as for an empty
        // suggestion.
        QTest::newRow("dot dot") << none << none << u".."_s << u"download"_s;
    }

    void freeName()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, reserved);
        QFETCH(QString, suggested);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const QString &name : existing) {
            if (name.endsWith(u'/')) {
                // Drops the slash that marks a folder: "report.pdf/" becomes a folder named
                // "report.pdf".
                QVERIFY(QDir(folder.path()).mkdir(name.chopped(1)));
            } else {
                QFile file(folder.filePath(name));
                // Opening for writing is what creates the file; it stays empty.
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        // Full paths, unlike the bare names in the table, since that is how the function takes its
        // reservations.
        QSet<QString> reservedPaths;
        for (const QString &name : reserved)
            reservedPaths.insert(QDir(folder.path()).filePath(name));
        QCOMPARE(freeDownloadName(folder.path(), suggested, reservedPaths), expected);
    }

    // QFile::exists() follows links and answers false for this one, so that check alone would hand
    // out "notes.txt" and the download would be written through the link.
    void danglingLinkIsNotOverwritten()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::link(folder.filePath(u"nowhere"_s), folder.filePath(u"notes.txt"_s)));
        QCOMPARE(freeDownloadName(folder.path(), u"notes.txt"_s), u"notes (1).txt"_s);
    }
};

QTEST_GUILESS_MAIN(TstDownloadName)
#include "tst_downloadname.moc"
