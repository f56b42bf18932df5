// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// Where file dialogs start: the home folder, then the folder of the last
// choice of this run, whatever the working directory. Which folder the
// folder picker chooses.

#include "browsing/filedialogfolder.h"
#include "browsing/folderchoice.h"

#include <QDir>
#include <QTest>

using namespace halvorn;
using namespace Qt::StringLiterals;

using Choices = QList<QList<QUrl>>; // one dialog's files each; a folder dialog's choice as one URL ending in "/"

// Replays a user's choices on FileDialogFolder and on FolderChoice without opening a dialog. Each
// slot ending in _data fills a table, and Qt Test runs the slot of the same name once for each
// row. That slot makes a fresh object, feeds it the row's actions in order and compares only the
// state at the end, so no choice carries over from row to row. The working directory does: once
// start() has changed it, it stays changed for the process.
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
        // The trailing slash makes start() report this as a folder's choice. The expected URL has
        // it too, since URLs with and without it compare unequal.
        QTest::newRow("a folder itself") << Choices {{file(u"/srv/photos/"_s)}} << file(u"/srv/photos/"_s);
        // The empty inner list is the cancelled dialog. It reaches filesChosen() with no URL in
        // it, and /srv/a from the choice before must survive.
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
            // The size is tested first because first() must not be called on the empty list of a
            // cancelled dialog.
            if (choice.size() == 1 && choice.first().path().endsWith(u'/'))
                folder.folderChosen(choice.first());
            else
                folder.filesChosen(choice);
        }
        QCOMPARE(folder.start(), start);
    }

    // Steps in the picker from /srv/photos: "select NAME" a subfolder of the
    // folder shown, "enter" the selected one, "up", "show PATH".
    void folderChoice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("canGoUp");
        QTest::newRow("nothing selected: the folder shown") << QStringList {} << u"/srv/photos"_s << true;
        QTest::newRow("a subfolder selected") << QStringList {u"select 2024"_s} << u"/srv/photos/2024"_s << true;
        QTest::newRow("selected, then not") << QStringList {u"select 2024"_s, u"select"_s} << u"/srv/photos"_s << true;
        // A folder without subfolders is chosen as it is shown.
        QTest::newRow("gone into a subfolder")
            << QStringList {u"select 2024"_s, u"enter"_s} << u"/srv/photos/2024"_s << true;
        QTest::newRow("up: the folder above, not the one come from")
            << QStringList {u"select 2024"_s, u"enter"_s, u"up"_s} << u"/srv/photos"_s << true;
        // Up starts from the folder shown, not from the selection: /srv/photos gives /srv, though
        // 2024 was selected below it.
        QTest::newRow("up from a selection") << QStringList {u"select 2024"_s, u"up"_s} << u"/srv"_s << true;
        QTest::newRow("enter with nothing selected stays") << QStringList {u"enter"_s} << u"/srv/photos"_s << true;
        QTest::newRow("up to the root") << QStringList {u"up"_s, u"up"_s} << u"/"_s << false;
        QTest::newRow("up from the root stays") << QStringList {u"up"_s, u"up"_s, u"up"_s} << u"/"_s << false;
        // Merely cutting the path at its last slash would turn /srv/music/ into /srv/music and go
        // nowhere.
        QTest::newRow("shown with a trailing slash")
            << QStringList {u"show /srv/music/"_s, u"up"_s} << u"/srv"_s << true;
        QTest::newRow("showing another folder drops the selection")
            << QStringList {u"select 2024"_s, u"show /srv/music"_s} << u"/srv/music"_s << true;
    }

    void folderChoice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, chosen);
        QFETCH(bool, canGoUp);
        FolderChoice choice;
        choice.show(QUrl::fromLocalFile(u"/srv/photos"_s));
        for (const QString &step : steps) {
            // Everything after the first space, so "select 2024" gives "2024" and a bare "select"
            // gives an empty string.
            const QString argument = step.section(u' ', 1);
            // A name is joined to the folder shown at that moment, so the same step means another
            // path after "enter" or "up". Without a name the empty URL clears the selection.
            if (step.startsWith(u"select"))
                choice.select(
                    argument.isEmpty() ? QUrl() : QUrl::fromLocalFile(choice.shown().toLocalFile() + u'/' + argument));
            else if (step == u"enter")
                choice.enterSelected();
            else if (step == u"up")
                choice.goUp();
            else if (step.startsWith(u"show"))
                choice.show(QUrl::fromLocalFile(argument));
            else
                QFAIL("unknown step");
        }
        // Compared as URLs, so a slash left at the end of the chosen folder would fail the row.
        QCOMPARE(choice.chosen(), QUrl::fromLocalFile(chosen));
        QCOMPARE(choice.canGoUp(), canGoUp);
    }
};

QTEST_GUILESS_MAIN(TstFileDialogFolder)
#include "tst_filedialogfolder.moc"
