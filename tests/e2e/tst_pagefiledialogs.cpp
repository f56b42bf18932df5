// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

// A page's file dialogs through the real engine: the page opens one with a
// click, the user answers it with the keyboard, and the page gets the answer
// while the application carries on. Answering the engine's own dialog for a
// File System Access picker crashed the application, open or cancel alike.

#include "e2e/support/devtools.h"
#include "e2e/support/e2e.h"
#include "e2e/support/x11window.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace halvorn::e2e;
using namespace Qt::StringLiterals;

namespace {

// Where file-dialogs.html puts the zone that opens each dialog.
constexpr QPoint openFilePicker {200, 50};
constexpr QPoint directoryPicker {200, 150};
constexpr QPoint fileInput {200, 250};

} // namespace

class TstPageFileDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answerReachesThePage_data()
    {
        QTest::addColumn<QPoint>("zone");
        QTest::addColumn<QByteArrayList>("keys");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("detail");
        // The dialog opens in the user's home folder, where the note is the
        // only entry shown. Qt 6.4's dialog makes it the current entry, later
        // ones make none current: Down goes to it on both, and Return opens it.
        const QByteArrayList open {"Down"_ba, "Return"_ba};
        QTest::newRow("showOpenFilePicker, open") << openFilePicker << open << u"picked"_s << u"note.txt"_s;
        QTest::newRow("showOpenFilePicker, cancel")
            << openFilePicker << QByteArrayList {"Escape"_ba} << u"AbortError"_s << QString();
        QTest::newRow("showDirectoryPicker, cancel")
            << directoryPicker << QByteArrayList {"Escape"_ba} << u"AbortError"_s << QString();
        QTest::newRow("input type=file, open") << fileInput << open << u"picked"_s << u"note.txt: as it was"_s;
    }

    void answerReachesThePage()
    {
        QFETCH(QPoint, zone);
        QFETCH(QByteArrayList, keys);
        QFETCH(QString, outcome);
        QFETCH(QString, detail);
        TestServer server(testCertificates().trusted(), u"file-dialogs"_s);
        TestHome home(testCertificates());
        QFile note(QDir(home.path()).filePath(u"note.txt"_s));
        QVERIFY(note.open(QIODevice::WriteOnly) && note.write("as it was") == 9);
        note.close();
        // Never the working directory: a dialog that opened there would
        // find another file first.
        QTemporaryDir workingDirectory;
        QFile other(workingDirectory.filePath(u"a-wrong-file.txt"_s));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("wrong") == 5);
        other.close();
        AppRun app(home.path(), {devToolsEnvironment()}, workingDirectory.path());

        QTRY_COMPARE_WITH_TIMEOUT(server.reports(u"file-dialogs"_s).size(), 1, pageTimeoutMs);
        clickOnPage(zone);
        // The dialog opens a while after the click; until then the keys go
        // to the page, which ignores them.
        QDeadlineTimer deadline(pageTimeoutMs);
        while (server.reports(u"file-dialogs"_s).size() < 2) {
            QVERIFY2(app.process().state() == QProcess::Running, "the application ended");
            QVERIFY2(!deadline.hasExpired(), "the page got no answer");
            for (const QByteArray &key : keys) {
                QVERIFY(pressKey(app.process().processId(), key.constData()));
                QTest::qWait(200);
            }
            QTest::qWait(300);
        }
        const QJsonObject answer = server.reports(u"file-dialogs"_s).last();
        QVERIFY2(answer[u"outcome"] == outcome,
            qPrintable(answer[u"outcome"].toString() + u": " + answer[u"detail"].toString()));
        if (!detail.isEmpty())
            QCOMPARE(answer[u"detail"].toString(), detail);
        // Still whole: it closes as a user closes it, and exits cleanly.
        QVERIFY(app.closeWindowAndWait(pageTimeoutMs));
        QCOMPARE(app.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.process().exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TstPageFileDialogs)
#include "tst_pagefiledialogs.moc"
