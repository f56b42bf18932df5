// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "browsing/profilefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace halvorn;
using namespace Qt::StringLiterals;

// Checks that a profile folder is created when nothing prevents it, and that otherwise the message
// names the path in the way. Each row sets up at most one obstacle in a fresh scratch folder, then
// profileFolderProblem runs on a path three levels below it.
class TstProfileFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void problems_data()
    {
        QTest::addColumn<QString>("blocker"); // made before the check: "file:<path>" or "read-only:<path>"
        QTest::addColumn<QString>("expected"); // with %1 for the scratch folder; empty: no problem

        QTest::newRow("made where nothing is") << QString() << QString();
        QTest::newRow("a file in its place")
            << u"file:Halvorn/QtWebEngine/Halvorn"_s << u"%1/Halvorn/QtWebEngine/Halvorn is a file, not a folder"_s;
        QTest::newRow("a file on its path") << u"file:Halvorn"_s << u"%1/Halvorn is a file, not a folder"_s;
        QTest::newRow("read-only parent")
            << u"read-only:."_s << u"%1/Halvorn/QtWebEngine/Halvorn cannot be created in %1"_s;
    }

    void problems()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, expected);
        QTemporaryDir scratch;
        const QString folder = scratch.filePath(u"Halvorn/QtWebEngine/Halvorn"_s);
        // Takes all after the first colon; "read-only:." gives the scratch folder itself once
        // cleanPath drops the dot.
        const QString blocked = QDir::cleanPath(scratch.filePath(blocker.section(u':', 1)));
        if (blocker.startsWith(u"file:")) {
            QVERIFY(QDir().mkpath(QFileInfo(blocked).absolutePath()));
            QFile file(blocked);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (blocker.startsWith(u"read-only:")) {
            // Root can write despite the mode bits, so the obstacle would not exist.
            if (::geteuid() == 0)
                QSKIP("permissions do not hold for root");
            QVERIFY(QFile::setPermissions(blocked, QFile::ReadOwner | QFile::ExeOwner));
        }

        const std::optional<QString> problem = profileFolderProblem(folder);
        // Comes before the checks because a failed QCOMPARE returns at once, and the scratch
        // folder should be writable again when its destructor removes it.
        QFile::setPermissions(scratch.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(problem.value_or(QString()), expected.isEmpty() ? expected : expected.arg(scratch.path()));
        // The test never makes this folder, so it can only come from the call.
        if (!problem)
            QVERIFY(QFileInfo(folder).isDir());
    }
};

QTEST_GUILESS_MAIN(TstProfileFolder)
#include "tst_profilefolder.moc"
