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

    // What the first instance makes of what has come over the socket so far.
    void activationMessages_data()
    {
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("token"); // "wait": no whole message yet; "none": no message

        const QByteArray longest(1024, 'x');
        QTest::newRow("a launch without a token") << QByteArray("activate\n") << true << QString();
        QTest::newRow("its first line, more to come") << QByteArray("activate\n") << false << u"wait"_s;
        QTest::newRow("a token") << QByteArray("activate\ntoken abc_123-X\n") << false << u"abc_123-X"_s;
        QTest::newRow("a token cut short, more to come") << QByteArray("activate\ntoken abc") << false << u"wait"_s;
        QTest::newRow("a token cut short, no more") << QByteArray("activate\ntoken abc") << true << QString();
        QTest::newRow("the longest token")
            << QByteArray("activate\ntoken " + longest + '\n') << false << QString::fromLatin1(longest);
        QTest::newRow("a longer one, its end not yet come")
            << QByteArray("activate\ntoken " + longest + 'x') << false << QString();
        QTest::newRow("a token with a space") << QByteArray("activate\ntoken a b\n") << false << QString();
        QTest::newRow("a token with a control character")
            << QByteArray("activate\ntoken a\x1b[b\n") << false << QString();
        QTest::newRow("an empty token") << QByteArray("activate\ntoken \n") << false << QString();
        QTest::newRow("a line Halvorn does not know") << QByteArray("activate\nfocus x\n") << false << QString();
        QTest::newRow("half the first line, more to come") << QByteArray("acti") << false << u"none"_s;
        QTest::newRow("something else") << QByteArray("hello\n") << true << u"none"_s;
    }

    void activationMessages()
    {
        QFETCH(QByteArray, received);
        QFETCH(bool, complete);
        QFETCH(QString, token);

        const std::optional<QString> read = readActivation(received, complete);
        QCOMPARE(read, token == u"wait" || token == u"none" ? std::nullopt : std::optional(token));
    }

    // What a launch sends is read back as its token, and one that no desktop
    // gives is not sent.
    void activationMessagesRoundTrip_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("read");

        QTest::newRow("none") << QString() << QString();
        QTest::newRow("a token") << u"sway/1234_5"_s << u"sway/1234_5"_s;
        QTest::newRow("not ASCII") << u"t\u00f6ken"_s << QString();
        QTest::newRow("a line break") << u"a\nactivate"_s << QString();
    }

    void activationMessagesRoundTrip()
    {
        QFETCH(QString, given);
        QFETCH(QString, read);

        QCOMPARE(readActivation(activationMessage(given), true), std::optional(read));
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
        std::unique_ptr<QThread> thread(QThread::create([&] { turn = second.claim(u"desktop-token-1"_s); }));
        thread->start();
        QTRY_VERIFY(thread->isFinished());
        QCOMPARE(turn, SingleInstance::Turn::handedOver);
        QTRY_COMPARE(activations.size(), 1);
        QCOMPARE(activations.constFirst().constFirst().toString(), u"desktop-token-1"_s);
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
