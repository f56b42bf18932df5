// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Where file dialogs start: the home folder, then the folder of the last
// choice of this run, whatever the working directory.

#include "browsing/filedialogfolder.h"

#include <QDir>
#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

using Choices = QList<QList<QUrl>>; // one dialog's files each; a folder dialog's choice as one URL ending in "/"

class TstFileDialogFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void start_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QUrl>("start");
        const QUrl home = QUrl::fromLocalFile(QDir::homePath());
        const auto file = [](const QString &path) { return QUrl::fromLocalFile(path); };
        QTest::newRow("nothing chosen yet") << Choices {} << home;
        QTest::newRow("a file") << Choices {{file(u"/srv/notes/a.txt"_s)}} << file(u"/srv/notes"_s);
        QTest::newRow("several files: the first one's folder")
            << Choices {{file(u"/srv/a/1.txt"_s), file(u"/srv/b/2.txt"_s)}} << file(u"/srv/a"_s);
        QTest::newRow("the last choice counts")
            << Choices {{file(u"/srv/a/1.txt"_s)}, {file(u"/tmp/2.txt"_s)}} << file(u"/tmp"_s);
        QTest::newRow("a folder itself") << Choices {{file(u"/srv/photos/"_s)}} << file(u"/srv/photos/"_s);
        QTest::newRow("cancelled: nothing changes") << Choices {{file(u"/srv/a/1.txt"_s)}, {}} << file(u"/srv/a"_s);
        QTest::newRow("not a local file") << Choices {{QUrl(u"https://example.com/a.txt"_s)}} << home;
    }

    void start()
    {
        QFETCH(Choices, choices);
        QFETCH(QUrl, start);
        // The process's working directory is never where dialogs start.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        FileDialogFolder folder;
        for (const QList<QUrl> &choice : choices) {
            if (choice.size() == 1 && choice.first().path().endsWith(u'/'))
                folder.folderChosen(choice.first());
            else
                folder.filesChosen(choice);
        }
        QCOMPARE(folder.start(), start);
    }
};

QTEST_GUILESS_MAIN(TstFileDialogFolder)
#include "tst_filedialogfolder.moc"
