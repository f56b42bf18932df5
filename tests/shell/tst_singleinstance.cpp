// SPDX-FileCopyrightText: 2026 Halvorn contributors
// SPDX-License-Identifier: Apache-2.0

#include "shell/singleinstance.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace halvorn;

Q_DECLARE_METATYPE(halvorn::ProcessLock::Outcome)
using namespace Qt::StringLiterals;

class TstSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void socketNames_data()
    {
        QTest::addColumn<QString>("userA");
        QTest::addColumn<QString>("profileA");
        QTest::addColumn<QString>("userB");
        QTest::addColumn<QString>("profileB");
        QTest::addColumn<bool>("same");

        QTest::newRow("same user, same profile")
            << u"1000"_s << u"/home/a/.local/share/Halvorn"_s << u"1000"_s << u"/home/a/.local/share/Halvorn"_s << true;
        QTest::newRow("same profile, spelt otherwise") << u"1000"_s << u"/home/a/.local/share/Halvorn"_s << u"1000"_s
                                                       << u"/home/a/./.local//share/Halvorn/"_s << true;
        QTest::newRow("another profile") << u"1000"_s << u"/home/a/.local/share/Halvorn"_s << u"1000"_s
                                         << u"/home/b/.local/share/Halvorn"_s << false;
        QTest::newRow("another user") << u"1000"_s << u"/srv/Halvorn"_s << u"1001"_s << u"/srv/Halvorn"_s << false;
        QTest::newRow("no run-together of user and path")
            << u"10"_s << u"0/srv/Halvorn"_s << u"100"_s << u"/srv/Halvorn"_s << false;
    }

    void socketNames()
    {
        QFETCH(QString, userA);
        QFETCH(QString, profileA);
        QFETCH(QString, userB);
        QFETCH(QString, profileB);
        QFETCH(bool, same);
        const QString a = instanceSocketName(userA, profileA), b = instanceSocketName(userB, profileB);
        QCOMPARE(a == b, same);
        // Fits a Unix socket path under any temporary folder, and a pipe name.
        static const QRegularExpression plain(u"^halvorn-[0-9a-f]{24}$"_s);
        QVERIFY2(plain.match(a).hasMatch(), qPrintable(a));
    }

    // The lock on the profile, whatever a crash or another user left at its
    // name; it goes with the process that held it.
    void processLock_data()
    {
        QTest::addColumn<QString>("before"); // what is at the lock's name
        QTest::addColumn<ProcessLock::Outcome>("outcome");
        QTest::newRow("nothing") << QString() << ProcessLock::Outcome::taken;
        QTest::newRow("a file left by an ended process") << u"file"_s << ProcessLock::Outcome::taken;
        QTest::newRow("held by another") << u"held"_s << ProcessLock::Outcome::heldElsewhere;
        QTest::newRow("a link to another file") << u"link"_s << ProcessLock::Outcome::failed;
    }

    void processLock()
    {
        QFETCH(QString, before);
        QFETCH(ProcessLock::Outcome, outcome);
        const QTemporaryDir folder;
        const QString name = folder.filePath(u"halvorn.lock"_s);
        const QString target = folder.filePath(u"elsewhere"_s);
        std::optional<ProcessLock> holder;
        if (before == u"file") {
            QFile left(name);
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("4711\nhalvorn\n");
        } else if (before == u"held") {
            holder.emplace(name);
            QCOMPARE(holder->tryLock(), ProcessLock::Outcome::taken);
        } else if (before == u"link") {
            QVERIFY(QFile::link(target, name));
        }

        ProcessLock lock(name);
        QCOMPARE(lock.tryLock(), outcome);
        QVERIFY2(!QFileInfo::exists(target), "the lock followed a link");
        if (holder) {
            // Let go with its holder, as when a process ends.
            holder.reset();
            QCOMPARE(lock.tryLock(), ProcessLock::Outcome::taken);
        }
    }

    void secondClaimHandsOverToTheFirst()
    {
        const QTemporaryDir profile;
        SingleInstance first(currentUserId(), profile.path());
        QCOMPARE(first.claim(), SingleInstance::Turn::first);
        QSignalSpy activations(&first, &SingleInstance::activationRequested);

        // Answered from another thread: the claim blocks, as it does in a
        // second process.
        SingleInstance second(currentUserId(), profile.path());
        std::optional<SingleInstance::Turn> turn;
        std::unique_ptr<QThread> thread(QThread::create([&] { turn = second.claim(); }));
        thread->start();
        QTRY_VERIFY(thread->isFinished());
        QCOMPARE(turn, SingleInstance::Turn::handedOver);
        QTRY_COMPARE(activations.size(), 1);
    }

    // What a first instance killed outright leaves: a socket nobody listens
    // on. Its lock file goes with its process.
    void staleSocketDoesNotBlock()
    {
        const QTemporaryDir profile;
        const QString path = QDir::temp().filePath(instanceSocketName(currentUserId(), profile.path()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
        QVERIFY(QFileInfo::exists(path));

        SingleInstance next(currentUserId(), profile.path());
        QCOMPARE(next.claim(), SingleInstance::Turn::first);
    }
};

QTEST_GUILESS_MAIN(TstSingleInstance)
#include "tst_singleinstance.moc"
